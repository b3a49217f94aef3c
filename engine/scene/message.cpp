/*
 * Turns a message argument into text: 7 stays bare, strings gain quotes, no argument gives an
 * empty string.
 */
#include "engine/scene/message.h"

namespace engine {

std::string describeMessageArg(const MessageArg& arg) {
  if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
  if (auto* s = std::get_if<std::string>(&arg)) return "\"" + *s + "\"";
  return {};
}

}  // namespace engine
