#pragma once
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The argument shapes a native-side call can take.
struct NoNativeArgs {
  bool operator==(const NoNativeArgs&) const = default;
};
struct StringAndInt {
  std::string text;
  int number = 0;
  bool operator==(const StringAndInt&) const = default;
};
struct TwoStrings {
  std::string first;
  std::string second;
  bool operator==(const TwoStrings&) const = default;
};

using NativeArgs = std::variant<NoNativeArgs, std::string, int, StringAndInt, TwoStrings>;

// Each argument as plain text (numbers in decimal), e.g. for matching a script's
// expected call.
std::vector<std::string> nativeArgTexts(const NativeArgs& args);
// For logs and dumps: () ("text") (5) ("text", 5) ("a", "b"), with \ and " escaped.
std::string describeNativeArgs(const NativeArgs& args);

}  // namespace engine
