#pragma once
#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

namespace hosts {

// SDL names fingers with large ids per touch device; the app expects small
// numbers that stay put while a finger is down: the first finger down is 0
// and a new finger takes the lowest number free.
class FingerNumbers {
 public:
  // Nothing for a finger that is already down.
  std::optional<int> press(SDL_TouchID device, SDL_FingerID finger);
  // Nothing for a finger that is not down.
  std::optional<int> find(SDL_TouchID device, SDL_FingerID finger) const;
  // Frees the finger's number; nothing for a finger that is not down.
  std::optional<int> release(SDL_TouchID device, SDL_FingerID finger);

 private:
  using Key = std::pair<SDL_TouchID, SDL_FingerID>;
  std::map<Key, int> numbers_;
};

}  // namespace hosts
