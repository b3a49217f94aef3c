/*
 * Compares two pictures row by row, copies the rows that differ and keeps the first and last of
 * them as the band to answer.
 */
#include "hosts/desktop/changed_rows.h"

#include <algorithm>
#include <cstring>

namespace hosts {

RowBand copyChangedRows(const engine::Image& picture, engine::Image& shown, RowBand candidates) {
  if (picture.width != shown.width || picture.height != shown.height || picture.byteSize() != shown.byteSize()) {
    // Assigned, not made anew: the same memory serves every later frame.
    shown = picture;
    return {0, picture.height};
  }
  const std::size_t rowBytes = std::size_t(picture.width) * 4;
  // Starts inside out, so that the first changed row sets both ends: changes in rows 3 and 7 give
  // {3, 8}.
  RowBand band{picture.height, 0};
  for (int y = std::max(candidates.first, 0); y < std::min(candidates.end, picture.height); ++y) {
    if (std::memcmp(picture.row(y), shown.row(y), rowBytes) == 0) continue;
    std::memcpy(shown.row(y), picture.row(y), rowBytes);
    if (band.first > y) band.first = y;
    band.end = y + 1;
  }
  if (band.empty()) return {};
  return band;
}

}  // namespace hosts
