#include "hosts/desktop/changed_rows.h"

#include <gtest/gtest.h>

namespace hosts {
namespace {

engine::Image withRowsMarked(std::initializer_list<int> rows) {
  engine::Image picture(3, 6);
  for (int y : rows) picture.pixel(1, y)[2] = 200;
  return picture;
}

TEST(CopyChangedRows, CopiesTheDifferingRowsAndAnswersTheirBand) {
  struct Case {
    const char* name;
    engine::Image before, after;
    int first, end;
  };
  const Case cases[] = {
      {"nothing changed", withRowsMarked({2}), withRowsMarked({2}), 0, 0},
      {"one row", withRowsMarked({}), withRowsMarked({3}), 3, 4},
      {"rows apart: the band spans them", withRowsMarked({}), withRowsMarked({1, 4}), 1, 5},
      {"a row that went back", withRowsMarked({5}), withRowsMarked({}), 5, 6},
      {"first picture: everything", engine::Image{}, withRowsMarked({}), 0, 6},
      {"another size: everything", engine::Image(6, 3), withRowsMarked({}), 0, 6},
  };
  for (const Case& c : cases) {
    engine::Image shown = c.before;
    RowBand band = copyChangedRows(c.after, shown);
    EXPECT_EQ(band.first, c.first) << c.name;
    EXPECT_EQ(band.end, c.end) << c.name;
    EXPECT_EQ(shown.width, c.after.width) << c.name;
    EXPECT_EQ(shown.rgba, c.after.rgba) << c.name;
  }
}

}  // namespace
}  // namespace hosts
