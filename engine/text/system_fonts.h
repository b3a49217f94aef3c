#pragma once
#include <memory>

#include "engine/text/font_provider.h"

namespace engine {

// The fonts installed on this machine, the engine's default when a host
// supplies none: fontconfig's when the build has it (VISTORA_FONTCONFIG),
// else the font files in the XDG data folders' fonts/ (such as
// /usr/share/fonts and ~/.local/share/fonts).
std::unique_ptr<FontProvider> makeSystemFontProvider();

}  // namespace engine
