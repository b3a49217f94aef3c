#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Log lines carry outside text (file contents, native answers, preference values). One
// line stays one short, readable line whatever that text holds.
constexpr std::size_t kMostLogLineBytes = 1000;

// The line with control characters, byte order marks and bytes that are not UTF-8
// written as escapes (\n, \t, \x00, \u0085, \uFEFF), cut after kMostLogLineBytes of the
// original text with a note of how much was left out.
std::string printableLogLine(std::string_view line);

}  // namespace engine
