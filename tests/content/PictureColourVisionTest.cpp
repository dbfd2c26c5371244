// The content pictures as players with the common dichromacies see them:
// a building's status light must tell its states apart by shape as well
// as colour, and any two items (they may sit side by side on a belt) must
// stay apart in greyscale. The figures are printed for the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/ContentStore.h"
#include "engine/render/Image.h"
#include "support/ColourVision.h"

namespace {

namespace fs = std::filesystem;
using testing_support::EncodedRgb;
using testing_support::kVisions;
using testing_support::MeanDeltaE;
using testing_support::NameOf;
using testing_support::PixelBox;
using testing_support::Vision;

constexpr EncodedRgb kFloor{0x5d / 255.0, 0x67 / 255.0, 0x73 / 255.0};
constexpr EncodedRgb kBelt{0x2a / 255.0, 0x2d / 255.0, 0x33 / 255.0};

engine::Image Load(const fs::path& file) {
  auto bytes = engine::ReadWholeFile(file);
  if (!bytes) return {};
  auto image = engine::DecodeImage(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
  return image ? *image : engine::Image{};
}

// The box round the pixels where two pictures of one size differ at all.
PixelBox Differing(const engine::Image& a, const engine::Image& b) {
  int minX = a.width, minY = a.height, maxX = -1, maxY = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
      if (std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i])) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {0, 0, 0, 0};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Each pair of status pictures of every building, over the light that
// tells them apart: the least figure over all buildings, by vision.
TEST(PictureColourVision, EveryPairOfBuildingStatesDiffersForEveryone) {
  const fs::path root = fs::path(QS_ASSETS_DIR) / "Buildings/AlternateSprites";
  const char* states[] = {"NotWorking", "Working", "LackingInput", "NoRoomInOutput"};
  constexpr double kLeastDifference = 10;
  int compared = 0;
  for (int s = 0; s < 4; ++s) {
    for (int t = s + 1; t < 4; ++t) {
      std::map<Vision, double> least;
      std::map<Vision, std::string> where;
      for (const auto& building : fs::directory_iterator(root / states[s])) {
        const fs::path other = root / states[t] / building.path().filename();
        if (!fs::exists(other)) continue;
        for (const auto& tile : fs::directory_iterator(building.path())) {
          const engine::Image a = Load(tile.path()), b = Load(other / tile.path().filename());
          ASSERT_FALSE(a.Empty() || b.Empty()) << tile.path();
          ASSERT_EQ(a.width, b.width);
          const PixelBox box = Differing(a, b);
          if (box.w == 0) continue;  // the light is on another tile
          ++compared;
          for (Vision vision : kVisions) {
            const double d = MeanDeltaE(a, box, b, box, vision, kFloor);
            if (!least.count(vision) || d < least[vision]) {
              least[vision] = d;
              where[vision] = building.path().filename().string();
            }
          }
        }
      }
      std::string line = std::string(states[s]) + "/" + states[t] + " least:";
      for (Vision vision : kVisions) {
        char figure[96];
        std::snprintf(figure, sizeof figure, " %s %.1f", NameOf(vision), least[vision]);
        line += figure;
        EXPECT_GE(least[vision], kLeastDifference)
            << states[s] << " against " << states[t] << " under " << NameOf(vision) << " on " << where[vision];
      }
      std::printf("colour-vision building light %s\n", line.c_str());
    }
  }
  EXPECT_GT(compared, 0) << "no status pictures found under " << root;
}

struct ItemPicture {
  std::string name;
  engine::Image image;
};

// Two items too alike in greyscale are told apart by nothing but hue,
// which a player who sees little colour cannot do. Every pair is measured
// over the belt they ride on; the closest are printed.
TEST(PictureColourVision, EveryPairOfItemsDiffersInGreyscale) {
  constexpr double kLeastDifference = 10;
  std::vector<ItemPicture> items;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(QS_ASSETS_DIR) / "Items/ItemSprites")) {
    if (entry.path().extension() != ".png") continue;
    items.push_back({entry.path().stem().string(), Load(entry.path())});
    ASSERT_FALSE(items.back().image.Empty()) << entry.path();
  }
  ASSERT_GE(items.size(), 2u);
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  struct Pair {
    double difference;
    std::string a, b;
  };
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const engine::Image& a = items[i].image;
      const engine::Image& b = items[j].image;
      ASSERT_EQ(a.width, b.width);
      ASSERT_EQ(a.height, b.height);
      pairs.push_back({testing_support::MeanDeltaEWhereShown(a, b, Vision::Greyscale, kBelt), items[i].name, items[j].name});
    }
  }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& p, const Pair& q) { return p.difference < q.difference; });
  for (std::size_t k = 0; k < std::min<std::size_t>(12, pairs.size()); ++k) {
    std::printf("colour-vision items in greyscale: %s/%s %.1f\n", pairs[k].a.c_str(), pairs[k].b.c_str(), pairs[k].difference);
  }
  for (const Pair& p : pairs) {
    EXPECT_GE(p.difference, kLeastDifference) << p.a << " and " << p.b << " are too alike in greyscale";
  }
}

}  // namespace
