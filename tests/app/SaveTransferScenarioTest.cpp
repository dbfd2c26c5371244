// Exporting the save to a file and bringing one back, through the driver
// as the options menu posts it and through `quillspark save`.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessDriver.h"
#include "app/SaveTool.h"
#include "bench/FullFactoryState.h"
#include "engine/Storage.h"
#include "game/persistence/CompressedGraph.h"
#include "game/persistence/Gzip.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveImport.h"
#include "game/scene/MainScene.h"
#include "game/scene/StateReport.h"
#include "game/simulation/DataHandler.h"
#include "persistence/support/SmallSave.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace app {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
constexpr std::int64_t kStart = 639000000000000000LL;
using Bytes = std::vector<std::uint8_t>;

// A game on a data folder of its own, started, with the driver on it.
struct RunningGame {
  explicit RunningGame(const fs::path& dir) : session(std::make_unique<game::Session>(testing_support::TestOptions(dir))) {
    session->utcNowTicks = [] { return kStart; };
    EXPECT_EQ(game::StartGame(*session), "");
    driver = std::make_unique<HeadlessDriver>(*session);
  }
  ~RunningGame() {
    driver.reset();
    session.reset();
  }
  json Ask(const json& line) {
    bool quit = false;
    return json::parse(driver->HandleLine(line.dump(), quit));
  }
  json Do(const std::string& action, json fields = json::object()) {
    fields["cmd"] = "do";
    fields["action"] = action;
    return Ask(fields);
  }
  std::unique_ptr<game::Session> session;
  std::unique_ptr<HeadlessDriver> driver;
};

std::string Dump(const fs::path& file) {
  std::string path = file.string();
  char* argv[] = {const_cast<char*>("quillspark"), const_cast<char*>("save"), const_cast<char*>("dump"), path.data()};
  std::ostringstream out, err;
  EXPECT_EQ(RunSaveTool(4, argv, out, err), 0) << err.str();
  return out.str();
}

int SaveTool(std::vector<std::string> args, std::string* err = nullptr) {
  args.insert(args.begin(), {"quillspark", "save"});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream out, errors;
  const int code = RunSaveTool(static_cast<int>(argv.size()), argv.data(), out, errors);
  if (err) *err = errors.str();
  return code;
}

void WriteBytes(const fs::path& file, const Bytes& bytes) { ASSERT_TRUE(engine::Storage::WriteFileAtomic(file, bytes)); }

Bytes SmallSaveBytes() {
  auto bytes = game::persistence::EncodeCompressedGraph(game::persistence::BuildSaveGraph(testing_support::SmallSave()));
  EXPECT_TRUE(bytes) << bytes.error();
  return bytes ? *bytes : Bytes{};
}

// The small save as a later game might write it: its root carries one
// member more than this game knows.
Bytes NewerGameSave() {
  game::nrbf::Graph graph = game::persistence::BuildSaveGraph(testing_support::SmallSave());
  const auto* root = game::nrbf::AsClass(game::nrbf::Value::Ref(graph.root));
  game::nrbf::ClassInfo info = *root->info;
  info.memberNames.push_back("saveVersion");
  info.memberTypes.push_back(game::nrbf::MemberType::Primitive(game::nrbf::PrimitiveType::Int32));
  game::nrbf::ClassObject* later = graph.NewObject(graph.AddClass(std::move(info)));
  for (std::size_t i = 0; i < root->values.size(); ++i) later->values[i] = root->values[i];
  later->values[root->values.size()] = game::nrbf::Value::Int32(2);
  graph.root = later;
  auto bytes = game::persistence::EncodeCompressedGraph(graph);
  EXPECT_TRUE(bytes) << bytes.error();
  return bytes ? *bytes : Bytes{};
}

// How many tiles of the first factory a building of that id covers in a save file.
int TilesOf(const fs::path& file, int building) {
  auto bytes = engine::Storage::ReadFile(file);
  std::optional<game::SavedData> saved = bytes ? game::DataHandler::GetDataFromSave(*bytes) : std::nullopt;
  EXPECT_TRUE(saved) << file;
  int tiles = 0;
  if (saved) {
    for (const auto& [pos, tile] : saved->factories.at(0).buildingData) tiles += tile.first.first == building;
  }
  return tiles;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct BadFile {
  const char* name;
  Bytes bytes;
  const char* refusal;
};

std::vector<BadFile> BadFiles() {
  const Bytes good = SmallSaveBytes();
  Bytes garbage(4000);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
  Bytes oversized(game::persistence::kMaxImportedSaveBytes + 1, 0);
  oversized[0] = 0x1f;
  oversized[1] = 0x8b;
  return {
      {"empty", {}, "This file is empty!"},
      {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2), "This save is damaged!"},
      {"last byte lost", Bytes(good.begin(), good.end() - 1), "This save is damaged!"},
      {"not gzip", Text("{\"contractStars\": 1e9}"), "This file is not a save!"},
      {"gzip of garbage", game::persistence::GzipCompress(garbage), "This file is not a save!"},
      {"gzip of text", game::persistence::GzipCompress(Text("contractStars=1000000")), "This file is not a save!"},
      {"newer format", NewerGameSave(), "This save needs a newer game!"},
      {"oversized", oversized, "This file is too big for a save!"},
  };
}

class SaveTransfer : public ::testing::Test {
 protected:
  testing_support::TempDir home, fresh, files;
};

TEST_F(SaveTransfer, BadFilesAreRefusedAndTheGameStaysAsItWas) {
  RunningGame game(home.Path());
  ASSERT_EQ(game.Do("place", {{"building", 20}, {"x", 30}, {"y", 30}}), (json{{"ok", true}}));
  ASSERT_EQ(game.Ask({{"cmd", "save"}})["ok"], true);
  const fs::path save = game::persistence::SaveFilePath(home.Path());
  const std::optional<Bytes> saveBefore = engine::Storage::ReadFile(save);
  const std::optional<Bytes> backupBefore = engine::Storage::ReadFile(game::persistence::BackupPath(home.Path(), 1));
  const json stateBefore = game::ReportState();
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    const fs::path file = files.Path() / "chosen.save";
    WriteBytes(file, bad.bytes);
    EXPECT_EQ(game.Do("importSave", {{"path", file.string()}}), (json{{"ok", false}, {"error", bad.refusal}}));
    EXPECT_TRUE(game::ReportState() == stateBefore);
    EXPECT_EQ(engine::Storage::ReadFile(save), saveBefore);
    EXPECT_EQ(engine::Storage::ReadFile(game::persistence::BackupPath(home.Path(), 1)), backupBefore);
    // The command line refuses the same file in the same words.
    std::string err;
    EXPECT_EQ(SaveTool({"import", file.string(), "--data-dir", home.Path().string()}, &err), 1);
    EXPECT_NE(err.find(bad.refusal), std::string::npos) << err;
    EXPECT_EQ(engine::Storage::ReadFile(save), saveBefore);
  }
}

// A file of many gigabytes (sparse, so it costs no disk) is refused by
// its size alone, in the game and on the command line: reading it into
// memory first would take the memory a phone does not have.
TEST_F(SaveTransfer, AFileFarLargerThanAnySaveIsRefusedWithoutBeingRead) {
  RunningGame game(home.Path());
  const fs::path huge = files.Path() / "huge.save";
  WriteBytes(huge, Text("x"));
  fs::resize_file(huge, std::uintmax_t{64} << 30);
  EXPECT_EQ(game.Do("importSave", {{"path", huge.string()}}), (json{{"ok", false}, {"error", "This file is too big for a save!"}}));
  std::string err;
  EXPECT_EQ(SaveTool({"import", huge.string(), "--data-dir", home.Path().string()}, &err), 1);
  EXPECT_NE(err.find("This file is too big for a save!"), std::string::npos) << err;
}

TEST_F(SaveTransfer, MissingPathsAndFilesAreRefused) {
  RunningGame game(home.Path());
  const json stateBefore = game::ReportState();
  struct Case {
    const char* action;
    json fields;
    const char* refusal;
  };
  const Case cases[] = {
      {"importSave", json::object(), "\"path\" must be a text"},
      {"importSave", {{"path", ""}}, "No file chosen!"},
      {"importSave", {{"path", (files.Path() / "nothing-here.save").string()}}, "That file could not be read!"},
      {"importSave", {{"path", files.Path().string()}}, "That file could not be read!"},
      {"exportSave", json::object(), "No file chosen!"},  // no download without a browser
      {"exportSave", {{"path", 7}}, "\"path\" must be a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.fields.dump());
    EXPECT_EQ(game.Do(c.action, c.fields), (json{{"ok", false}, {"error", c.refusal}}));
  }
  const json intoFolder = game.Do("exportSave", {{"path", (files.Path() / "no-such-folder" / "x.save").string()}});
  EXPECT_EQ(intoFolder["ok"], false);
  EXPECT_NE(intoFolder["error"].get<std::string>().find("The save could not be exported"), std::string::npos);
  EXPECT_TRUE(game::ReportState() == stateBefore);
}

TEST_F(SaveTransfer, AnExportImportedIntoAFreshFolderEqualsItFieldByField) {
  const fs::path exported = files.Path() / "exported.save";
  {
    RunningGame game(home.Path());
    full_factory::DefineContent();
    full_factory::FillState(*game::DataHandler::Instance(), 2);
    const json answer = game.Do("exportSave", {{"path", exported.string()}});
    ASSERT_EQ(answer, (json{{"ok", true}, {"text", exported.string()}}));
  }
  const std::string wanted = Dump(exported);
  ASSERT_NE(wanted.find("\"factories\""), std::string::npos);

  // In the game: the save in force after the import is the file's.
  {
    RunningGame game(fresh.Path());
    ASSERT_EQ(game.Do("importSave", {{"path", exported.string()}}), (json{{"ok", true}}));
    EXPECT_EQ(Dump(game::persistence::SaveFilePath(fresh.Path())), wanted);
    EXPECT_EQ(game::DataHandler::Instance()->factories.size(), 2u);
  }

  // From the command line, into another fresh folder.
  testing_support::TempDir other;
  ASSERT_EQ(SaveTool({"import", exported.string(), "--data-dir", other.Path().string()}), 0);
  EXPECT_EQ(Dump(game::persistence::SaveFilePath(other.Path())), wanted);
  const fs::path back = files.Path() / "back.save";
  ASSERT_EQ(SaveTool({"export", back.string(), "--data-dir", other.Path().string()}), 0);
  EXPECT_EQ(engine::Storage::ReadFile(back), engine::Storage::ReadFile(exported));

  // Over a save in force, the command line keeps that save as backup 1.
  const std::optional<Bytes> inForce = engine::Storage::ReadFile(game::persistence::SaveFilePath(home.Path()));
  ASSERT_TRUE(inForce);
  ASSERT_EQ(SaveTool({"import", exported.string(), "--data-dir", home.Path().string()}), 0);
  EXPECT_EQ(engine::Storage::ReadFile(game::persistence::BackupPath(home.Path(), 1)), inForce);
  EXPECT_EQ(Dump(game::persistence::SaveFilePath(home.Path())), wanted);
}

TEST_F(SaveTransfer, APlayerExportsBuildsOnThenGoesBackToTheExport) {
  RunningGame game(home.Path());
  const fs::path exported = files.Path() / "before-the-mill.save";
  ASSERT_EQ(game.Do("place", {{"building", 20}, {"x", 30}, {"y", 30}}), (json{{"ok", true}}));
  ASSERT_EQ(game.Do("exportSave", {{"path", exported.string()}})["ok"], true);
  json atExport = game::ReportState();

  ASSERT_EQ(game.Do("place", {{"building", 20}, {"x", 34}, {"y", 30}}), (json{{"ok", true}}));
  const json builtOn = game::ReportState();
  ASSERT_FALSE(builtOn == atExport);

  ASSERT_EQ(game.Do("importSave", {{"path", exported.string()}}), (json{{"ok", true}}));
  json imported = game::ReportState();
  // The export is stamped with the moment it was taken, as a save is, and
  // the edits made before it cannot be undone on the game brought back.
  EXPECT_EQ(imported["counters"]["logOutTime"], kStart);
  EXPECT_EQ(imported["editing"]["undo"], 0);
  for (json* state : {&imported, &atExport}) {
    (*state)["counters"].erase("logOutTime");
    (*state)["editing"].erase("undo");
  }
  EXPECT_TRUE(imported == atExport) << imported.dump() << "\n" << atExport.dump();
  // The game it replaced is kept as the backup before it (read before the
  // next edit's save moves it down).
  const fs::path backup = game::persistence::BackupPath(home.Path(), 1);
  EXPECT_EQ(TilesOf(backup, 20), 2 * TilesOf(exported, 20));
  // The grid shows the imported factory: its second building is gone.
  EXPECT_EQ(game.Do("remove", {{"x", 34}, {"y", 30}}), (json{{"ok", false}, {"error", "Nothing there!"}}));
  EXPECT_EQ(game.Do("remove", {{"x", 30}, {"y", 30}}), (json{{"ok", true}}));
}

}  // namespace
}  // namespace app
