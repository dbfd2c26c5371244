/*
 * Checks the code that finds content files, turns layout text into nodes and writes files to disk.
 * The store and storage tests build real files in a temporary folder of their own, then look at
 * both the returned values and what is left in the folder. Layout tests need no disk: they parse
 * JSON text and read either the node tree or the error. Failures are expected to come back as a
 * false or null result with a message.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ContentStore.h"
#include "engine/Layout.h"
#include "engine/Storage.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Makes the parent folders first, since opening a stream does not create them. Binary mode keeps
// the bytes as given.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(ContentStore, ListsAFolderInNameOrder) {
  testing_support::TempDir dir;
  for (const char* name : {"b.json", "a 2.json", "a.json", "C.json", ".hidden.json"}) Write(dir.Path() / "Items" / name, name);
  Write(dir.Path() / "Items" / "Sub" / "z.json", "nested");
  ContentStore store(dir.Path());
  std::vector<std::string> names;
  // Listed paths have no extension, and the order follows those shortened names: "a" comes before
  // "a 2", although "a 2.json" would sort before "a.json" because a space is lower than a dot. The
  // dot file is left out.
  for (const auto& a : store.ListFolder("Items")) names.push_back(a.path);
  // Byte order: capitals first; nested folders are not listed.
  EXPECT_EQ(names, (std::vector<std::string>{"Items/C", "Items/a", "Items/a 2", "Items/b"}));
  EXPECT_TRUE(store.ListFolder("Missing").empty());
}

TEST(ContentStore, FindsAssetsWithOrWithoutExtension) {
  testing_support::TempDir dir;
  Write(dir.Path() / "Tiles" / "Tile1.png", "png");
  ContentStore store(dir.Path());
  const struct {
    const char* path;
    bool found;
  } cases[] = {{"Tiles/Tile1", true}, {"Tiles/Tile1.png", true}, {"Tiles/Tile2", false},
               {"../Tiles/Tile1", false}, {"/etc/passwd", false}, {"Tiles/../../x", false}, {"", false}};
  // Paths that climb with "..", absolute paths and the empty path are simply not found, even where
  // such a file exists on the machine.
  for (auto c : cases) EXPECT_EQ(store.Exists(c.path), c.found) << c.path;
  EXPECT_EQ(store.LoadText("Tiles/Tile1"), "png");
}

TEST(Layout, BuildsNodesWithPartsAndTriggers) {
  // The "at" and "size" pair, the colour string and the short "button": true are compact forms;
  // the checks below read the full parts they become.
  auto result = ParseLayoutText(R"({
    "name": "Menu", "active": false,
    "triggers": { "Open": [ { "show": "" } ], "SMOpen": [ { "show": "Sub", "tween": 0 } ] },
    "children": [
      { "name": "Sub", "rect": { "at": [1, 0], "size": [100, 40] }, "button": true, "image": "#ff000080" },
      { "name": "Title", "text": { "text": "Hi <sprite=0>", "size": 20, "align": "left" } },
      { "name": "List", "scroll": {}, "layout": { "kind": "grid", "cell": [60, 60], "spacing": 4 } },
      { "name": "Map", "scroll": { "horizontal": true, "zoom": [0.25, 2] } }
    ]})");
  ASSERT_NE(result.root, nullptr) << result.error;
  Node& menu = *result.root;
  EXPECT_FALSE(menu.IsActiveSelf());
  EXPECT_EQ(menu.animator->triggers.at("SMOpen")[0].path, "Sub");
  Node* sub = menu.FindChild("Sub");
  EXPECT_TRUE(sub->button.has_value());
  // The last pair of hex digits is alpha: 80 is 128.
  EXPECT_EQ(sub->image->color, (Color{255, 0, 0, 128}));
  // Anchored at x = 1, the node hangs by its right edge, so its left edge lies its whole width of
  // 100 back.
  EXPECT_FLOAT_EQ(sub->rect.offsetMinX, -100);  // pivot follows the anchor point
  EXPECT_EQ(menu.FindChild("Title")->text->align, TextAlign::Left);
  EXPECT_EQ(menu.FindChild("List")->layoutGroup->kind, LayoutGroupPart::Kind::Grid);
  const engine::ScrollPart& map = *menu.FindChild("Map")->scroll;
  // Giving a zoom range is what turns zooming on; the List's empty scroll part leaves it off.
  EXPECT_TRUE(map.zoomable);
  EXPECT_FLOAT_EQ(map.minZoom, 0.25f);
  EXPECT_FLOAT_EQ(map.maxZoom, 2);
  EXPECT_FALSE(menu.FindChild("List")->scroll->zoomable);
}

TEST(Layout, RefusesBrokenFilesNamingNodeAndField) {
  // The second string is a fragment the message must contain, so the rest of the wording may
  // change. Nested nodes are named by path, as in A/B, and a zoom range must include 1, which [2,
  // 3] does not.
  const struct {
    const char* json;
    const char* mustMention;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"name": "A", "children": [{"name": "B", "colour": 1}]})", "A/B\": unknown field \"colour\""},
      {R"({"name": "A", "image": {"color": "red"}})", "image.color"},
      {R"({"name": "A", "rect": {"anchor": [0, 0, 1]}})", "rect.anchor"},
      {R"({"name": "A", "active": "yes"})", "\"active\" must be true or false"},
      {R"({"name": "A", "triggers": {"Open": [{"tween": 1}]}})", "needs show or hide"},
      {R"({"name": "A", "children": {}})", "\"children\" must be an array"},
      {R"({"name": "A", "scroll": {"zoom": 2}})", "\"scroll.zoom\" must be [least, most]"},
      {R"({"name": "A", "scroll": {"zoom": [2, 3]}})", "must hold 1"},
      {R"([1, 2])", "a node must be an object"},
  };
  for (auto c : cases) {
    auto result = ParseLayoutText(c.json, "Test.json");
    // One bad node anywhere gives no tree at all, never a partial one.
    EXPECT_EQ(result.root, nullptr) << c.json;
    EXPECT_NE(result.error.find(c.mustMention), std::string::npos) << c.json << " gave: " << result.error;
    EXPECT_NE(result.error.find("Test.json"), std::string::npos) << result.error;
  }
}

TEST(Storage, AtomicWriteReplacesWholeFiles) {
  testing_support::TempDir dir;
  auto file = dir.Path() / "save.bin";
  // The second content is much shorter than the first: overwriting in place would leave 990 old
  // bytes behind it.
  std::vector<std::uint8_t> first(1000, 1), second(10, 2);
  std::string error;
  ASSERT_TRUE(Storage::WriteFileAtomic(file, first, &error)) << error;
  ASSERT_TRUE(Storage::WriteFileAtomic(file, second, &error)) << error;
  EXPECT_EQ(Storage::ReadFile(file), second);
  // No temporary is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Storage, FailedWriteLeavesTheOldFileAndSaysWhy) {
  testing_support::TempDir dir;
  std::string error;
  // The missing parent folder is not created for the caller; the write fails and the message names
  // the path.
  EXPECT_FALSE(Storage::WriteFileAtomic(dir.Path() / "missing" / "save.bin", std::vector<std::uint8_t>{1}, &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  // A folder standing where the file should go cannot be replaced.
  std::filesystem::create_directories(dir.Path() / "save.bin");
  EXPECT_FALSE(Storage::WriteFileAtomic(dir.Path() / "save.bin", std::vector<std::uint8_t>{1}, &error));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "save.bin"));
  // The one entry is the save.bin folder itself, so neither failed write left a temporary or a new
  // folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Storage, DefaultDataFolderFollowsXdg) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Storage::DefaultDataDir("quillspark"), std::filesystem::path("/tmp/xdg-test/quillspark"));
  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // XDG asks for absolute paths only
  EXPECT_NE(Storage::DefaultDataDir("quillspark").string().find(".local/share/quillspark"), std::string::npos);
  // The environment belongs to the whole process, so it is put back for the tests that follow. The
  // checks above do not stop the test on failure, so this still runs.
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
