#pragma once
#include <optional>

namespace tools {

// The app keeps its LUT textures in 61 slots: look 0 in slot 0 and every
// other look n in slot n + 1 (so look 12 in slot 13). Slot 1 belongs to no
// look; it holds a neutral LUT so every slot is a valid texture.
constexpr int kLookCount = 60;
constexpr int kLutSlotCount = 61;
constexpr int kUnusedLutSlot = 1;

int lutSlotOfLook(int look);
// The look shown from a slot; none for the unused slot.
std::optional<int> lookInLutSlot(int slot);

}  // namespace tools
