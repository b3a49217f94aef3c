#pragma once
#include <string>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Code points of UTF-8 text; every malformed sequence (stray continuation
// bytes, overlong forms, surrogates, values past U+10FFFF, cut-off ends)
// becomes one U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
