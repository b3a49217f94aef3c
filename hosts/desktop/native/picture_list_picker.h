#pragma once
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/log.h"

namespace hosts {

// The in-app picker for desktops without a file chooser: the newest pictures
// of the user's pictures folder as a grid of thumbnails over the app, chosen
// with a click or the arrow keys and Enter. Pixel positions are those of the
// app's frame, top left first.
class PictureListPicker {
 public:
  struct Entry {
    std::string path;
    engine::Image thumbnail;
  };
  static constexpr int kColumns = 3;
  static constexpr std::size_t kMostEntries = 12;

  // The newest of `paths` that decode, with thumbnails; pictures that do not
  // decode are left out with a log line.
  static PictureListPicker load(const std::vector<std::string>& paths, engine::Log& log);
  explicit PictureListPicker(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  int selected() const { return selected_; }
  // By whole cells, kept inside the grid.
  void moveSelection(int columns, int rows);
  // The entry under a pixel of a frame of that size, or -1.
  int entryAt(int x, int y, int frameWidth, int frameHeight) const;
  void paint(engine::Image& frame) const;

 private:
  struct Cell {
    int x, y, size;
  };
  Cell cellOf(int index, int frameWidth, int frameHeight) const;

  std::vector<Entry> entries_;
  int selected_ = 0;
};

}  // namespace hosts
