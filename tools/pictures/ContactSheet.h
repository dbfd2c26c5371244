#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace pictures {

struct SheetEntry {
  std::string section, path;
  const Canvas* picture;
};

// A building put together from its tile pictures at their footprint
// offsets (y upwards), to show that the tiles make one building.
struct AssembledBuilding {
  struct Tile {
    int dx, dy;
    const Canvas* picture;
  };
  std::string label;
  std::vector<Tile> tiles;
  bool plain;  // the plain state, also shown at phone size
};

// One PNG with every picture, grouped by section, on the floor tones.
bool WriteContactSheet(const std::string& file, const std::vector<SheetEntry>& entries,
                       const std::vector<AssembledBuilding>& assembled, Rgba floor1, Rgba floor2);

}  // namespace pictures
