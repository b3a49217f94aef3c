#pragma once
#include <string>
#include <string_view>

namespace engine {

// `text` without the rich-text tags the app writes into log lines
// (<color=...>, <b>, <i>, <size=...> and their closing tags), for places that
// show plain text, such as a terminal. Anything else in angle brackets stays.
std::string withoutMarkup(std::string_view text);

}  // namespace engine
