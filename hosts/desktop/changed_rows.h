#pragma once
#include "engine/core/image.h"

namespace hosts {

// Rows [first, end) of a picture; empty when first == end.
struct RowBand {
  int first = 0;
  int end = 0;
  bool empty() const { return first >= end; }
};

// Makes `shown` equal to `picture`, copying only the rows that differ, and
// answers the band that holds every changed row: the window then uploads that
// band alone. Parts of a frame that stay put (bars, buttons, the strip) cost a
// compare instead of two copies. Only the rows in `candidates` are compared:
// the caller knows the others to be equal already (the engine did not draw
// them). A picture of another size is copied whole.
RowBand copyChangedRows(const engine::Image& picture, engine::Image& shown, RowBand candidates);

}  // namespace hosts
