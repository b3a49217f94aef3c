/*
 * Keeps a map from device and finger to a small number: a press adds an entry, a release removes
 * it, and lookups in between give the same number.
 */
#include "hosts/desktop/finger_numbers.h"

#include <algorithm>

namespace hosts {

std::optional<int> FingerNumbers::press(SDL_TouchID device, SDL_FingerID finger) {
  if (numbers_.contains({device, finger})) return std::nullopt;
  // With 0 and 2 held, the search tries 0, then settles on 1.
  int number = 0;
  auto taken = [&](int n) {
    return std::any_of(numbers_.begin(), numbers_.end(), [n](const auto& entry) { return entry.second == n; });
  };
  while (taken(number)) ++number;
  numbers_[{device, finger}] = number;
  return number;
}

std::optional<int> FingerNumbers::find(SDL_TouchID device, SDL_FingerID finger) const {
  auto found = numbers_.find({device, finger});
  if (found == numbers_.end()) return std::nullopt;
  return found->second;
}

std::optional<int> FingerNumbers::release(SDL_TouchID device, SDL_FingerID finger) {
  auto number = find(device, finger);
  numbers_.erase({device, finger});
  return number;
}

}  // namespace hosts
