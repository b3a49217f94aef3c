/*
 * Hands messages from posting threads to the draining one; drain() swaps in an empty list, so each
 * is delivered once.
 */
#include "engine/devices/native_message_queue.h"

#include <utility>

namespace engine {

void NativeMessageQueue::post(NativeMessage message) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(message));
}

std::vector<NativeMessage> NativeMessageQueue::drain() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, {});
}

}  // namespace engine
