// Draws every picture of the content pack from the records and writes the
// PNGs under the assets folder, plus a contact sheet of all of them. The
// output is the same on every run, so it is committed.
//
//   quillspark_make_pictures <assets folder> <contact sheet.png>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/content/BuildingInfo.h"
#include "game/content/CategoryInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/TechNodeInfo.h"
#include "game/content/TileSpriteLoader.h"
#include "game/core/Session.h"
#include "game/content/ResearchEffectTable.h"
#include "pictures/Canvas.h"
#include "pictures/ContactSheet.h"
#include "pictures/Emblems.h"
#include "pictures/Footprint.h"

namespace fs = std::filesystem;
using namespace pictures;

namespace {

// Side of one tile picture in output pixels. Slicing, belts and badges all build on it, and Badge
// and WriteNode also place shapes with literal numbers that fit a 64 pixel square, so a new size
// means changing those too.
constexpr int kTile = 64;
const Rgba kInk = Hex(0xf8f6ee);
const Rgba kFloor1 = Hex(0x5d6773), kFloor2 = Hex(0x56606b);

struct Family {
  const char* emblem;
  std::uint32_t body;
};

// Keyed by building name. DrawBody looks names up with at(), so a building that is not a conveyor
// and has no row here ends the run with an exception, while WriteNode checks with count() first
// and keeps its default. The emblem must be a key of the drawing table in Emblems.cpp; DrawBody
// ignores a failed lookup there, which would leave a bare body.
const std::map<std::string, Family>& Families() {
  static const std::map<std::string, Family> f = {
      {"Drill", {"drill", 0xc8803a}},        {"Quarry", {"quarry", 0x968c7e}},
      {"Lumber Camp", {"lumber", 0x5f9a3c}}, {"Water Pump", {"pump", 0x3a88c8}},
      {"Oil Well", {"oil", 0x5a4e70}},       {"Supply Hatch", {"hatch", 0x8a6bc8}},
      {"Smelter", {"smelter", 0xc84a34}},    {"Workshop", {"workshop", 0x6e8094}},
      {"Kiln", {"kiln", 0xb0643a}},          {"Sawmill", {"sawmill", 0x9a7244}},
      {"Mixer", {"mixer", 0x3f9a90}},        {"Assembler", {"assembler", 0xd8a030}},
      {"Chemical Plant", {"chemical", 0x4aa85e}}, {"Refinery", {"refinery", 0x6a5a8a}},
      {"Electronics Lab", {"electronics", 0x2f70b0}}, {"Wind Turbine", {"wind", 0x58a8d8}},
      {"Solar Array", {"solar", 0x2c4a88}},  {"Geothermal Plant", {"geothermal", 0xb85030}},
      {"Warehouse", {"warehouse", 0x8a6a48}},
  };
  return f;
}

// Keyed by the stem that GetRecipeCategoryStem gives. An emblem that begins with a capital is an
// item drawing, such as "Motor", and shows in its own colours; a lower case one is drawn in inks
// made from the colour. main() uses at() and so needs a row for each stem, while WriteNode
// tolerates a gap.
const std::map<std::string, std::pair<const char*, std::uint32_t>>& Groups() {
  static const std::map<std::string, std::pair<const char*, std::uint32_t>> g = {
      {"Smelting", {"smelter", 0xc84a34}}, {"Sawing", {"saw", 0x9a7244}},
      {"Machining", {"workshop", 0x6e8094}}, {"Firing", {"kiln", 0xb0643a}},
      {"Assembly", {"assembler", 0xd8a030}}, {"Refining", {"refinery", 0x6a5a8a}},
      {"Mixing", {"mixer", 0x3f9a90}}, {"Alloying", {"Steel Ingot", 0xd6dde4}},
      {"Engineering", {"Motor", 0xe2e6ea}}, {"Construction", {"Steel Beam", 0xe8dcc4}},
      {"Electronics", {"Circuit Board", 0xcfe6f4}}, {"HighTech", {"Robot", 0x3a3f5a}},
      {"Chemistry", {"chemical", 0x4aa85e}}, {"Forging", {"hammer", 0x5a6270}},
  };
  return g;
}

const std::map<std::string, std::pair<const char*, std::uint32_t>>& MenuCategories() {
  static const std::map<std::string, std::pair<const char*, std::uint32_t>> m = {
      {"Logistics", {"belt", 0xe0a020}}, {"Extraction", {"drill", 0xc8803a}},
      {"Production", {"workshop", 0x6e8094}}, {"Power", {"bolt", 0x3a88c8}},
      {"Storage", {"warehouse", 0x8a6a48}},
  };
  return m;
}

// Indexed by the tier itself, not tier minus one. Slot 0 repeats tier 1, and the callers that take
// a tier from a record clamp it to 1..3, so a tier of 5 is drawn in the last colour and does not
// read past the array.
const Rgba kTierColours[4] = {Hex(0xe8c030), Hex(0xe8c030), Hex(0xf07838), Hex(0x38b8f0)};

struct Written {
  std::string section, path;
  Canvas picture;
};
// Filled by Write() in drawing order. main() later takes addresses of the pictures in it, so
// nothing may be added once that has begun: a push_back could move the elements and leave those
// pointers dangling.
std::vector<Written> g_written;
fs::path g_root;

// `path` comes without the extension and is stored that way, since main() finds building tiles
// again by comparing this exact string. Missing folders are made on the way, and a failed save
// ends the program with status 1 and no contact sheet.
void Write(const std::string& section, const std::string& path, const Canvas& c) {
  fs::path file = g_root / (path + ".png");
  fs::create_directories(file.parent_path());
  if (!c.Save(file.string())) {
    std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
    std::exit(1);
  }
  g_written.push_back({section, path, c});
}

// Both ends are inclusive, hence the + 1: minX -1 and maxX 1 span three tiles.
struct Bounds {
  int minX, maxX, minY, maxY;
  int W() const { return maxX - minX + 1; }
  int H() const { return maxY - minY + 1; }
};

// Starts from the origin tile, so (0, 0) is counted even if the offsets leave it out, and an empty
// list gives a box of 1 x 1.
Bounds BoundsOf(const std::vector<Offset>& offsets) {
  Bounds b{0, 0, 0, 0};
  for (auto o : offsets) {
    b.minX = std::min(b.minX, o.dx), b.maxX = std::max(b.maxX, o.dx);
    b.minY = std::min(b.minY, o.dy), b.maxY = std::max(b.maxY, o.dy);
  }
  return b;
}

void TierPips(Canvas& c, float x, float y, float t, int tier) {
  for (int i = 0; i < tier; ++i) c.RoundRect(x + i * t * 0.13f, y, t * 0.09f, t * 0.2f, t * 0.03f, kInk);
}

// The status light in the building's top-right corner; state 0 is off.
void StatusLight(Canvas& c, float cx, float cy, float t, int state) {
  const float r = t * 0.13f;
  c.Circle(cx, cy, r, Hex(0x24262b));
  switch (state) {
    case 1:  // not working: red square
      c.RoundRect(cx - r * 0.55f, cy - r * 0.55f, r * 1.1f, r * 1.1f, r * 0.15f, Hex(0xf04438));
      break;
    case 2:  // working: green circle
      c.Circle(cx, cy, r * 0.68f, Hex(0x4ce060));
      break;
    case 3:  // lacking input: amber triangle
      c.Polygon({{cx, cy - r * 0.72f}, {cx + r * 0.7f, cy + r * 0.55f}, {cx - r * 0.7f, cy + r * 0.55f}}, Hex(0xf8b820));
      break;
    case 4:  // no room in output: a hollow blue diamond, apart from the
             // solid red square by its shape where the colours are not
      c.Polygon({{cx, cy - r * 0.8f}, {cx + r * 0.8f, cy}, {cx, cy + r * 0.8f}, {cx - r * 0.8f, cy}}, Hex(0x48a0ff));
      c.Polygon({{cx, cy - r * 0.38f}, {cx + r * 0.38f, cy}, {cx, cy + r * 0.38f}, {cx - r * 0.38f, cy}}, Hex(0x24262b));
      break;
    default:
      c.Circle(cx, cy, r * 0.55f, Hex(0x55585f));
  }
}

// A whole building of w x h tiles of size t at (x, y).
void DrawBody(Canvas& c, float x, float y, int w, int h, float t, const std::string& family, int tier, int light) {
  const auto& f = Families().at(family);
  const Rgba body = Hex(f.body);
  const float W = w * t, H = h * t, in = t * 0.04f;
  c.RoundRect(x + in, y + in, W - 2 * in, H - 2 * in, t * 0.16f, Shade(body, 0.55f));
  c.RoundRect(x + in + t * 0.05f, y + in + t * 0.05f, W - 2 * in - t * 0.1f, H - 2 * in - t * 0.1f, t * 0.12f, body);
  c.RoundRect(x + in + t * 0.05f, y + in + t * 0.05f, W - 2 * in - t * 0.1f, t * 0.16f, t * 0.08f, Shade(body, 1.18f));
  // Places the two dots by distance from the nearest side, not by share of the width, so that they
  // stay in the corners of wide buildings. For w = 3 and t = 64 they land at x = 10.88 and at 192
  // - 10.88 = 181.12.
  for (auto [u, v] : {std::pair{0.17f, 0.83f}, std::pair{0.83f, 0.83f}}) {
    c.Circle(x + (u < 0.5f ? t * u : W - t * (1 - u)), y + H - t * (1 - v), t * 0.035f, Shade(body, 0.5f));
  }
  // The emblem is sized by the shorter side so that it fits a long building, with a larger share
  // when that side is one tile: 1 x 1 at t = 64 gives 39.7 pixels, 2 x 3 gives 128 * 0.56 = 71.7.
  const float s = std::min(W, H) * (std::min(w, h) == 1 ? 0.62f : 0.56f);
  DrawEmblemWithShadow(c, f.emblem, Box{x + (W - s) / 2, y + (H - s) / 2 + t * 0.04f, s},
                       Inks{kInk, Shade(body, 1.45f), Shade(body, 0.45f)});
  if (tier > 0) TierPips(c, x + t * 0.16f, y + t * 0.1f, t, tier);
  if (light >= 0) StatusLight(c, x + W - t * 0.22f, y + t * 0.22f, t, light);
}

// A belt tile facing up, chevrons moved on by `frame` thirds of a step.
Canvas DrawConveyor(int tier, int frame) {
  Canvas c(kTile, kTile);
  const float t = kTile;
  c.Rect(0, 0, t, t, Hex(0x3c4148));
  c.Rect(t * 0.12f, 0, t * 0.76f, t, Hex(0x2a2d33));
  const Rgba rail = Shade(kTierColours[tier], 0.8f);
  c.Rect(t * 0.06f, 0, t * 0.08f, t, rail);
  c.Rect(t * 0.86f, 0, t * 0.08f, t, rail);
  // A full step is 21.3 pixels and a frame moves the chevrons up by a third of that, 7.1. Frame 3
  // would match frame 0, so frames 0 to 2 loop without a jump.
  const float step = t / 3, shift = frame * step / 3;
  // Runs one chevron past the tile at each end. The one for i = 3 starts at y = 69.3 in frame 0,
  // out of sight, and comes in at 62.2 in frame 1 to fill the space that opens below.
  for (int i = -1; i <= 3; ++i) {
    const float y = i * step - shift + step * 0.25f;
    c.Polygon({{t * 0.5f, y}, {t * 0.78f, y + step * 0.45f}, {t * 0.78f, y + step * 0.75f}, {t * 0.5f, y + step * 0.3f},
               {t * 0.22f, y + step * 0.75f}, {t * 0.22f, y + step * 0.45f}},
              kTierColours[tier]);
  }
  TierPips(c, t * 0.17f, t * 0.04f, t * 0.55f, tier);
  return c;
}

// The loading screen's belt: three tiles of the first tier running left to
// right, chevrons moved on by `frame` thirds of a step, as the tiles are.
Canvas DrawSideBelt(int frame) {
  constexpr int kTiles = 3;
  Canvas c(kTile * kTiles, kTile);
  const float t = kTile, w = t * kTiles;
  c.Rect(0, 0, w, t, Hex(0x3c4148));
  c.Rect(0, t * 0.12f, w, t * 0.76f, Hex(0x2a2d33));
  const Rgba rail = Shade(kTierColours[1], 0.8f);
  c.Rect(0, t * 0.06f, w, t * 0.08f, rail);
  c.Rect(0, t * 0.86f, w, t * 0.08f, rail);
  const float step = t / 3, shift = frame * step / 3;
  for (int i = -1; i <= 3 * kTiles; ++i) {
    const float x = w - (i * step - shift + step * 0.25f);
    c.Polygon({{x, t * 0.5f}, {x - step * 0.45f, t * 0.78f}, {x - step * 0.75f, t * 0.78f}, {x - step * 0.3f, t * 0.5f},
               {x - step * 0.75f, t * 0.22f}, {x - step * 0.45f, t * 0.22f}},
              kTierColours[1]);
  }
  return c;
}

Canvas DrawSplitter() {
  Canvas c(kTile, kTile);
  const float t = kTile;
  c.Rect(0, 0, t, t, Hex(0x3c4148));
  c.Rect(t * 0.3f, t * 0.5f, t * 0.4f, t * 0.5f, Hex(0x2a2d33));
  c.RoundRect(t * 0.08f, t * 0.08f, t * 0.84f, t * 0.6f, t * 0.14f, Hex(0x8a6a20));
  c.RoundRect(t * 0.12f, t * 0.12f, t * 0.76f, t * 0.52f, t * 0.12f, Hex(0xe0a820));
  const Inks ink{Hex(0x2a2d33), Hex(0x2a2d33), Hex(0x2a2d33)};
  DrawEmblem(c, "arrow0", Box{t * 0.34f, t * 0.08f, t * 0.32f}, ink);
  DrawEmblem(c, "arrow3", Box{t * 0.1f, t * 0.26f, t * 0.32f}, ink);
  DrawEmblem(c, "arrow1", Box{t * 0.58f, t * 0.26f, t * 0.32f}, ink);
  return c;
}

void WriteBuilding(const game::BuildingSO& b) {
  const std::string& name = b.GetSpriteName();
  // The position in this list becomes the picture's file name, and main() calls the same function
  // again to pair each number with its offset, so both must see the same order.
  const auto offsets = FootprintOffsets(b.GetTileSize());
  const Bounds box = BoundsOf(offsets);
  // Cuts a whole drawing into tile pictures. Offsets count y upwards and pixels downwards, so the
  // row is flipped: with maxY = 1, the tile at dy = 1 is cut from py = 0 and the one at dy = 0
  // from py = 64.
  auto slice = [&](const Canvas& whole, const std::string& folder) {
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      const int px = (offsets[i].dx - box.minX) * kTile, py = (box.maxY - offsets[i].dy) * kTile;
      Write("tiles", folder + name + "/" + std::to_string(i), whole.Crop(px, py, kTile, kTile));
    }
  };
  const std::string entire = game::SpritePaths::EntireBuildings + name;
  if (b.GetBuildingType() == game::BuildingKind::Conveyor) {
    Canvas tile = b.IsSplitter() ? DrawSplitter() : DrawConveyor(std::clamp(b.GetTierNum(), 1, 3), 0);
    slice(tile, game::SpritePaths::BuildingTiles);
    Write("buildings", entire, tile);
    if (b.HasAlternateConveyor()) {
      for (int f = 0; f < 3; ++f) {
        Write("frames", game::SpritePaths::StateFolders[4] + name + "/" + std::to_string(f),
              DrawConveyor(std::clamp(b.GetTierNum(), 1, 3), f));
      }
    }
    return;
  }
  // A building with at least one state picture shows the unlit lamp in its plain tiles; one with
  // none gets no lamp at all.
  const bool hasStates = b.HasNotWorkingSprite() || b.HasWorkingSprite() || b.HasLackingInputSprite() || b.HasNoOutputRoomSprite();
  auto draw = [&](int light) {
    Canvas whole(box.W() * kTile, box.H() * kTile);
    DrawBody(whole, 0, 0, box.W(), box.H(), kTile, b.GetBuildingName(), b.GetTierNum(), light);
    return whole;
  };
  slice(draw(hasStates ? 0 : -1), game::SpritePaths::BuildingTiles);
  // The order here must match StateFolders, the cases of StatusLight and the stateNames in main().
  // Index s is drawn with light s + 1, because 0 means off: the working flag at index 1 gives the
  // green light of case 2.
  const bool flags[4] = {b.HasNotWorkingSprite(), b.HasWorkingSprite(), b.HasLackingInputSprite(), b.HasNoOutputRoomSprite()};
  for (int s = 0; s < 4; ++s) {
    if (flags[s]) slice(draw(s + 1), game::SpritePaths::StateFolders[s]);
  }
  // The menu picture: the whole building in a square of 128 pixels.
  const int side = 128;
  // The longer side fills the square and the other is centred. A 3 x 2 building gets t = 42.7, a
  // height of 85.3 and a margin of 21.3 above and below.
  const float t = static_cast<float>(side) / std::max(box.W(), box.H());
  Canvas menu(side, side);
  DrawBody(menu, (side - box.W() * t) / 2, (side - box.H() * t) / 2, box.W(), box.H(), t, b.GetBuildingName(),
           b.GetTierNum(), -1);
  Write("buildings", entire, menu);
}

Canvas Badge(const std::string& emblem, Rgba colour, bool naturalColours) {
  Canvas c(kTile, kTile);
  c.RoundRect(2, 2, 60, 60, 12, Shade(colour, 0.6f));
  c.RoundRect(5, 5, 54, 54, 10, colour);
  c.RoundRect(5, 5, 54, 14, 7, Shade(colour, 1.15f));
  const Inks ink = naturalColours ? Inks{colour, colour, colour} : Inks{kInk, Shade(colour, 1.45f), Shade(colour, 0.45f)};
  DrawEmblemWithShadow(c, emblem, Box{12, 12, 40}, ink);
  return c;
}

void WriteNode(const game::TechSO& node) {
  // These defaults remain for a node that unlocks nothing, or whose single unlock has no record or
  // no row in the tables.
  std::string emblem = "foundation";
  Rgba colour = Hex(0x6a7a8a);
  int tier = 0;
  const auto& unlocks = game::GetResearchUnlocks(node.GetId());
  if (!unlocks.empty()) {
    if (unlocks[0].kind == game::ResearchUnlock::Kind::Building) {
      auto b = game::BuildingInfo::GetBuildingInfo(unlocks[0].id);
      if (b && b->GetBuildingType() == game::BuildingKind::Conveyor) {
        emblem = "belt", colour = kTierColours[std::clamp(b->GetTierNum(), 1, 3)];
      } else if (b && Families().count(b->GetBuildingName())) {
        emblem = Families().at(b->GetBuildingName()).emblem, colour = Hex(Families().at(b->GetBuildingName()).body);
      }
      // Pips are shown only when the node unlocks one building; with several, the tier of the
      // first would say nothing about the rest, and the next line swaps in a shared emblem.
      tier = unlocks.size() == 1 && b ? b->GetTierNum() : 0;
      if (unlocks.size() > 1) emblem = "chemical", colour = Hex(0x4aa85e);
    } else {
      auto c = game::RecipeCategoryInfo::GetRecipeCategoryInfo(unlocks[0].id);
      const std::string stem = c ? game::TileSpriteLoader::GetRecipeCategoryStem(c->GetCategoryName()) : "";
      if (Groups().count(stem)) emblem = Groups().at(stem).first, colour = Hex(Groups().at(stem).second);
    }
  }
  Canvas c(kTile, kTile);
  c.Circle(32, 32, 29, Shade(colour, 0.6f));
  c.Circle(32, 32, 26, colour);
  const bool natural = emblem[0] >= 'A' && emblem[0] <= 'Z';
  DrawEmblemWithShadow(c, emblem, Box{15, 14, 34},
                       natural ? Inks{colour, colour, colour} : Inks{kInk, Shade(colour, 1.45f), Shade(colour, 0.45f)});
  if (tier > 0) {
    c.RoundRect(38, 44, 22, 16, 6, Hex(0x24262b));
    // Pips sit 5 pixels apart on a plate whose centre is x = 49. Three land at 44, 49 and 54, and
    // two are moved by 2.5 to 46.5 and 51.5 to stay centred.
    for (int i = 0; i < tier; ++i) c.Circle(44 + i * 5 + (tier == 2 ? 2.5f : 0), 52, 2.2f, kInk);
  }
  Write("research", game::SpritePaths::TechNodes + node.GetTechName(), c);
}

void WriteFixedPictures() {
  for (auto [path, colour] : {std::pair{game::SpritePaths::BlankTile1, kFloor1}, std::pair{game::SpritePaths::BlankTile2, kFloor2}}) {
    Canvas c(kTile, kTile);
    c.Rect(0, 0, kTile, kTile, colour);
    c.Rect(0, 0, kTile, 1, Shade(colour, 1.08f));
    c.Rect(0, 0, 1, kTile, Shade(colour, 1.08f));
    Write("fixed", path, c);
  }
  const std::pair<const char*, Rgba> backgrounds[] = {
      {"Research/NodeBGs/Unlocked", Hex(0x3aa860)}, {"Research/NodeBGs/Locked", Hex(0x4a4e58)},
      {"Research/NodeBGs/CanUnlock", Hex(0xe0a020)}};
  for (auto [path, colour] : backgrounds) {
    Canvas c(96, 96);
    c.RoundRect(2, 2, 92, 92, 18, Shade(colour, 0.6f));
    // The comparison minds case, so "Unlocked", which ends in a small "locked", does not match and
    // only the Locked picture gets this face and the padlock.
    c.RoundRect(7, 7, 82, 82, 14, std::string(path).ends_with("Locked") ? Hex(0x2e3138) : Hex(0x2a2e36));
    if (std::string(path).ends_with("/Locked")) DrawEmblem(c, "padlock", Box{66, 66, 24}, Inks{Hex(0x7a7e88), Hex(0x7a7e88), Hex(0x2e3138)});
    Write("fixed", path, c);
  }
  for (int f = 0; f < 3; ++f) Write("fixed", "UI/Loading/Belt" + std::to_string(f), DrawSideBelt(f));
  Canvas factory(kTile, kTile);
  DrawEmblemWithShadow(factory, "factory", Box{4, 4, 56}, Inks{Hex(0x8a98a8), Hex(0xf0d060), Hex(0x404850)});
  Write("fixed", game::SpritePaths::DefaultItemIcon, factory);
  // The HUD's main buttons: a light emblem each, on nothing.
  const std::pair<const char*, const char*> hudIcons[] = {
      {"Build", "hammer"},     {"Contracts", "star"}, {"Research", "chemical"}, {"Factories", "factory"},
      {"Storage", "box"},      {"Power", "bolt"},     {"Options", "workshop"}, {"Remove", "bin"},
      {"Move", "move"},        {"Undo", "undo"},      {"Redo", "redo"},        {"Turn", "turn"},
      {"Confirm", "tick"},     {"Clear", "cross"}};
  for (auto [name, emblem] : hudIcons) {
    Canvas c(kTile, kTile);
    DrawEmblem(c, emblem, Box{4, 4, 56}, Inks{Hex(0xeef2f6), Hex(0xc8d4e0), Hex(0x5a6878)});
    Write("hud", std::string("UI/Icons/") + name, c);
  }
  // Inline text glyphs: 0 star, 1 power, 2-5 facings up, right, down, left,
  // 6 a tick and 7 a cross (white, for the screen to tint: enough and not
  // enough, told apart by shape as well as colour).
  const char* glyphs[] = {"star", "bolt", "arrow0", "arrow1", "arrow2", "arrow3", "tick", "cross"};
  const Rgba glyphColours[] = {Hex(0xf8c830), Hex(0x58c8f8), kInk, kInk, kInk, kInk, Hex(0xffffff), Hex(0xffffff)};
  for (int i = 0; i < 8; ++i) {
    Canvas c(48, 48);
    // The tick and the cross are drawn bold: at badge size a thin stroke
    // leaves too little to tell the two apart.
    if (i >= 6) DrawEmblemOutline(c, glyphs[i], Box{4, 4, 40}, glyphColours[i], 3.5f);
    DrawEmblem(c, glyphs[i], i >= 6 ? Box{4, 4, 40} : Box{0, 0, 48},
               Inks{glyphColours[i], glyphColours[i], Shade(glyphColours[i], 0.5f)});
    Write("glyphs", "Icons/Glyphs/" + std::to_string(i), c);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <assets folder> <contact sheet.png>\n", argv[0]);
    return 2;
  }
  g_root = argv[1];
  game::SessionOptions options;
  options.assetsDir = g_root;
  options.dataDir = fs::temp_directory_path() / "quillspark-pictures";
  game::Session session(options);

  // Start clean so that renamed records leave no stale pictures behind.
  for (const char* folder : {"Tiles", "Buildings/BuildingSprites", "Buildings/EntireBuildingSprites", "Buildings/AlternateSprites",
                             "Buildings/CategorySprites", "Items/ItemSprites", "Items/RecipeCategorySprites",
                             "Research/NodeSprites", "Research/NodeBGs", "Icons"}) {
    // Deletes these folders with everything in them, so a file put there by hand is lost on the
    // next run. It has to happen before the first Write(), and a folder that does not exist yet is
    // no error.
    fs::remove_all(g_root / folder);
  }
  WriteFixedPictures();
  for (const auto& b : game::BuildingInfo::GetAllBuildings()) WriteBuilding(*b);
  // Items as dark as the belt they ride on get a light outline: without it
  // they are told apart from each other (and the belt) by hue alone.
  const std::set<std::string> outlined = {"Coal", "Crude Oil", "Frying Pan", "Bicycle"};
  for (const auto& item : game::ItemInfo::GetAllItems()) {
    Canvas c(kTile, kTile);
    if (outlined.count(item->GetName())) DrawEmblemOutline(c, item->GetName(), Box{2, 1, 60}, Hex(0xaab4c0), 1.5f);
    if (!DrawEmblemWithShadow(c, item->GetName(), Box{2, 1, 60}, Inks{kInk, kInk, kInk})) {
      std::fprintf(stderr, "no drawing for item %s\n", item->GetName().c_str());
      return 1;
    }
    Write("items", game::SpritePaths::Items + item->GetItemType() + "/" + item->GetName(), c);
  }
  for (const auto& category : game::CategoryInfo::GetAllCategories()) {
    auto [emblem, colour] = MenuCategories().at(category->GetName());
    Write("categories", game::SpritePaths::Categories + category->GetName(), Badge(emblem, Hex(colour), false));
  }
  std::map<std::string, bool> stems;
  for (const auto& rc : game::RecipeCategoryInfo::GetAllRecipeCategories()) {
    const std::string stem = game::TileSpriteLoader::GetRecipeCategoryStem(rc->GetCategoryName());
    // Several recipe categories can share a stem and so a picture; the first one writes it and the
    // rest are skipped. The lookup itself adds a false entry for a new stem.
    if (stems[stem]) continue;
    stems[stem] = true;
    auto [emblem, colour] = Groups().at(stem);
    const bool natural = emblem[0] >= 'A' && emblem[0] <= 'Z';
    Write("recipe categories", game::SpritePaths::RecipeCategories + stem, Badge(emblem, Hex(colour), natural));
  }
  for (const auto& node : game::TechNodeInfo::GetAllNodes()) WriteNode(*node);

  std::vector<SheetEntry> entries;
  // From here on g_written must stay as it is: the entries, and the tiles gathered below, point
  // into it until the sheet is written.
  for (const auto& w : g_written) entries.push_back({w.section, w.path, &w.picture});
  // Every building put together from its tiles, plain and in each state.
  std::vector<AssembledBuilding> assembled;
  const char* stateNames[4] = {" not working", " working", " lacking input", " no room"};
  for (const auto& b : game::BuildingInfo::GetAllBuildings()) {
    const auto offsets = FootprintOffsets(b->GetTileSize());
    const bool flags[4] = {b->HasNotWorkingSprite(), b->HasWorkingSprite(), b->HasLackingInputSprite(), b->HasNoOutputRoomSprite()};
    for (int s = -1; s < 4; ++s) {
      if (s >= 0 && !flags[s]) continue;
      AssembledBuilding a{b->GetSpriteName() + (s < 0 ? "" : stateNames[s]), {}, s < 0};
      const std::string folder = s < 0 ? game::SpritePaths::BuildingTiles : game::SpritePaths::StateFolders[s];
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::string path = folder + b->GetSpriteName() + "/" + std::to_string(i);
        for (const auto& w : g_written) {
          // A tile whose path does not match is left out of the assembly without a message, so the
          // path must be built just as the slice step in WriteBuilding builds it. The offset is
          // passed on with y still upwards.
          if (w.path == path) a.tiles.push_back({offsets[i].dx, offsets[i].dy, &w.picture});
        }
      }
      assembled.push_back(a);
    }
  }
  if (!WriteContactSheet(argv[2], entries, assembled, kFloor1, kFloor2)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%zu pictures written under %s\n", g_written.size(), g_root.string().c_str());
  return 0;
}
