#pragma once
// The trigger world of a full factory with one closed belt through all of
// its tiles and items spread evenly along it, each moved a fixed distance
// per step: the load the animated belts put on the trigger physics. Used
// by the allocation test and the benchmarks.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/physics/TriggerWorld.h"

namespace testing_support {

// Tiles in belt order: along row 0 to the right, then back and forth over
// rows 1 to size - 1 in columns 1 to size - 1, then down column 0 home.
inline std::vector<std::pair<int, int>> BeltLoopTiles(int size) {
  std::vector<std::pair<int, int>> tiles;
  for (int x = 0; x < size; ++x) tiles.push_back({x, 0});
  for (int y = 1; y < size; ++y) {
    for (int i = 1; i < size; ++i) tiles.push_back({y % 2 ? size - i : i, y});
  }
  for (int y = size - 1; y >= 1; --y) tiles.push_back({0, y});
  return tiles;
}

struct TriggerBeltLoop {
  static constexpr float kItemSize = 0.3f;
  static constexpr float kCenterSize = 0.4f;

  engine::physics::TriggerWorld world;
  std::vector<std::pair<int, int>> tiles = BeltLoopTiles(64);
  std::vector<engine::physics::VolumeHandle> items;
  std::vector<double> along;  // each item's distance along the loop, in tiles
  double stepLength;

  // `stepLength` in tiles per step: 0.112 is the fastest belt (5.6 a second)
  // at 50 steps a second.
  TriggerBeltLoop(int itemCount, double stepLength) : stepLength(stepLength) {
    using engine::physics::Bounds;
    using engine::physics::Layer;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        world.AddStatic(Layer::Tile, Bounds::Around(float(x), float(y), 1, 1), 2 * (y * 64 + x));
        world.AddStatic(Layer::Center, Bounds::Around(float(x), float(y), kCenterSize, kCenterSize), 2 * (y * 64 + x) + 1);
      }
    }
    for (int i = 0; i < itemCount; ++i) {
      along.push_back(static_cast<double>(i) * static_cast<double>(tiles.size()) / itemCount);
      const auto [x, y] = PointAt(along.back());
      items.push_back(world.AddMoving(Layer::Item, Bounds::Around(x, y, kItemSize, kItemSize), i));
    }
    world.Step();
  }

  // Tile centres lie at whole distances; between them the item is on the
  // straight line from one centre to the next.
  std::pair<float, float> PointAt(double s) const {
    const auto k = static_cast<std::size_t>(s);
    const double f = s - static_cast<double>(k);
    const auto [x0, y0] = tiles[k];
    const auto [x1, y1] = tiles[k + 1 == tiles.size() ? 0 : k + 1];
    return {static_cast<float>(x0 + (x1 - x0) * f), static_cast<float>(y0 + (y1 - y0) * f)};
  }

  void MoveItems() {
    const double length = static_cast<double>(tiles.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      double& s = along[i];
      s += stepLength;
      if (s >= length) s -= length;
      const auto [x, y] = PointAt(s);
      world.MoveTo(items[i], x, y);
    }
  }
};

}  // namespace testing_support
