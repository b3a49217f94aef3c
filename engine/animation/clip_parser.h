#pragma once
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"

namespace engine {

class AssetCache;

// Reads a clip in our text format (docs/animation.md). A malformed clip is
// refused whole: nullptr and one log line "SOURCE:LINE: reason". The clip's
// name defaults to the source's file name without folder and extension.
ClipPtr parseClip(std::string_view text, const std::string& source, Log& log);

// The clip file `name` (e.g. "Animations/naslov_s_desna.clip") from the
// shipped assets; nullptr, with a log line, when it is missing or malformed.
ClipPtr loadClip(AssetCache& assets, Log& log, const std::string& name);

}  // namespace engine
