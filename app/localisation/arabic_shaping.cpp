/*
 * Turns logical-order UTF-8 into the shaped text that the meshes show: it decodes to code points,
 * filters them, lets FriBidi join and reorder each line, and encodes again. Its output must not be
 * passed in a second time, as it would be reordered again.
 */
#include "app/localisation/arabic_shaping.h"

#include <fribidi.h>

#include <vector>

namespace {

// U+0660, the first Arabic-Indic digit, lies just past the range, so digits already in that form
// are kept.
bool isHaraka(FriBidiChar c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

}  // namespace

std::string shapeArabic(std::string_view text) {
  std::vector<FriBidiChar> logical(text.size() + 1);
  FriBidiStrIndex length = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.data(),
                                                      static_cast<FriBidiStrIndex>(text.size()), logical.data());
  logical.resize(static_cast<std::size_t>(length));
  std::vector<FriBidiChar> kept;
  for (FriBidiChar c : logical) {
    if (isHaraka(c)) continue;
    kept.push_back(c >= '0' && c <= '9' ? 0x0660 + (c - '0') : c);
  }
  std::string out;
  // Each line on its own: the layout stacks lines top to bottom.
  std::size_t start = 0;
  // With <= an empty last line still gets its newline: "a\n" leads to a second pass with n = 0,
  // while empty text gives one pass and no newline.
  while (start <= kept.size()) {
    std::size_t end = start;
    while (end < kept.size() && kept[end] != '\n') ++end;
    auto n = static_cast<FriBidiStrIndex>(end - start);
    std::vector<FriBidiChar> visual(static_cast<std::size_t>(n) + 1);
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (n > 0) fribidi_log2vis(kept.data() + start, n, &direction, visual.data(), nullptr, nullptr, nullptr);
    std::vector<FriBidiChar> line;
    // FriBidi leaves U+FEFF as filler where two letters become one ligature, such as lam and alef;
    // it must not reach the font as a character.
    for (FriBidiStrIndex i = 0; i < n; ++i)
      if (visual[static_cast<std::size_t>(i)] != 0xFEFF) line.push_back(visual[static_cast<std::size_t>(i)]);
    std::vector<char> bytes(line.size() * 4 + 1);
    FriBidiStrIndex written = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                         static_cast<FriBidiStrIndex>(line.size()), bytes.data());
    if (!out.empty() || start > 0) out += '\n';
    out.append(bytes.data(), static_cast<std::size_t>(written));
    start = end + 1;
  }
  return out;
}
