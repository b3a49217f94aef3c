/*
 * Maps look numbers to LUT slots and back, stepping over the unused slot.
 */
#include "tools/looks/look_slots.h"

namespace tools {

int lutSlotOfLook(int look) { return look == 0 ? 0 : look + 1; }

std::optional<int> lookInLutSlot(int slot) {
  if (slot == kUnusedLutSlot) return std::nullopt;
  return slot == 0 ? 0 : slot - 1;
}

}  // namespace tools
