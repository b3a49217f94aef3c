/*
 * Checks that copyChangedRows brings the shown picture up to date and answers the band of rows
 * that differed, its end exclusive. Each case starts from a before picture and also states whether
 * the two pictures are equal afterwards.
 */
#include "hosts/desktop/changed_rows.h"

#include <gtest/gtest.h>

namespace hosts {
namespace {

// Changes a single byte in each given row, so a comparison that misses any channel would show.
engine::Image withRowsMarked(std::initializer_list<int> rows) {
  engine::Image picture(3, 6);
  for (int y : rows) picture.pixel(1, y)[2] = 200;
  return picture;
}

TEST(CopyChangedRows, CopiesTheDifferingRowsAndAnswersTheirBand) {
  struct Case {
    const char* name;
    engine::Image before, after;
    RowBand candidates;
    int first, end;
    bool copiedWhole;
  };
  const RowBand all{0, 6};
  // With candidates 2 to 5, changed row 4 is copied as band 4 to 5 while row 1 stays stale, hence
  // the false. A 6 by 3 picture has as many bytes as a 3 by 6 one, so the sides must be compared.
  const Case cases[] = {
      {"nothing changed", withRowsMarked({2}), withRowsMarked({2}), all, 0, 0, true},
      {"one row", withRowsMarked({}), withRowsMarked({3}), all, 3, 4, true},
      {"rows apart: the band spans them", withRowsMarked({}), withRowsMarked({1, 4}), all, 1, 5, true},
      {"a row that went back", withRowsMarked({5}), withRowsMarked({}), all, 5, 6, true},
      {"first picture: everything", engine::Image{}, withRowsMarked({}), {}, 0, 6, true},
      {"another size: everything", engine::Image(6, 3), withRowsMarked({}), {}, 0, 6, true},
      {"rows beyond the candidates are not looked at", withRowsMarked({}), withRowsMarked({1, 4}), {2, 5}, 4, 5, false},
      {"candidates beyond the picture", withRowsMarked({}), withRowsMarked({0, 5}), {-3, 9}, 0, 6, true},
  };
  for (const Case& c : cases) {
    engine::Image shown = c.before;
    RowBand band = copyChangedRows(c.after, shown, c.candidates);
    EXPECT_EQ(band.first, c.first) << c.name;
    EXPECT_EQ(band.end, c.end) << c.name;
    EXPECT_EQ(shown.width, c.after.width) << c.name;
    EXPECT_EQ(shown.rgba == c.after.rgba, c.copiedWhole) << c.name;
  }
}

}  // namespace
}  // namespace hosts
