#pragma once
#include <optional>

#include "engine/core/image.h"

// The result screen's framing (CombineTextures): the frame image laid on the
// bottom rows of a photo, flush with its bottom edge, centred across its width. An opaque frame pixel
// replaces the photo's; any other brightens it by 0.3 in every channel,
// saturating, so the frame's clear parts show the photo lightened. Nothing
// when the frame is empty or larger than the photo.
std::optional<engine::Image> frameImage(const engine::Image& frame, const engine::Image& photo);
