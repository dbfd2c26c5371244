// The settings file: the defaults written where there is none, every
// value read where the file has it, a broken file or a wrong value kept as
// the tester left it with the default in force and a line saying why, and
// the player's switches written back without losing the rest.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/core/Session.h"
#include "game/scene/MainScene.h"
#include "game/services/GameSettings.h"
#include "game/simulation/StartNotice.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace game {
namespace {

using Backend = GameSettings::Backend;

// The helpers read and write the file on disk without going through GameSettings, so a test can
// set up any text and compare what is left byte for byte. The directory is a member, so it is
// built with each test's fixture and lives until that test ends.
class GameSettingsTest : public testing::Test {
 protected:
  std::filesystem::path File() const { return dir.Path() / GameSettings::kFileName; }
  // Opening the stream truncates, so a second Write replaces the earlier text rather than adding
  // to it. The temporary stream is closed at the end of the statement, so the text is in the file
  // before the next Load reads it.
  void Write(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  testing_support::TempDir dir;
};

TEST_F(GameSettingsTest, AMissingFileIsWrittenWithTheDefaultsWhichReadBackTheSame) {
  // Starts with text in it, so the check below shows that a good load empties the string and
  // doesn't merely leave it alone.
  std::string problem = "stale";
  const GameSettings first = GameSettings::Load(dir.Path(), &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(first.advertising, Backend::None);
  EXPECT_EQ(first.gameServices, Backend::None);
  EXPECT_TRUE(first.sound);
  EXPECT_FALSE(first.fpsCounter);
  // Has to hold before the second load: without a file that one would get the defaults the same
  // way, and would show nothing about reading them back.
  ASSERT_TRUE(std::filesystem::exists(File()));
  const GameSettings again = GameSettings::Load(dir.Path(), &problem);
  EXPECT_EQ(problem, "");
  // Compared with the first load rather than with literal links, so a changed default link needs
  // no change here.
  EXPECT_EQ(again.chatLink, first.chatLink);
  EXPECT_EQ(again.termsLink, first.termsLink);
  // The default folder is relative to the directory passed in; the next test gives an absolute
  // one, which comes back without that directory in front.
  EXPECT_EQ(again.CloudFolder(dir.Path()), dir.Path() / "cloud");
}

TEST_F(GameSettingsTest, EveryValueTheFileGivesIsRead) {
  // The switches here are the opposite of the defaults, so a value that was skipped would show.
  // The unknown "somethingNew" must not be reported as a problem.
  Write(R"({"advertising": {"backend": "local", "key": "1a2b3c4d5"},
            "gameServices": {"backend": "local", "playerId": "p-17", "playerName": "Ada",
                             "cloudFolder": "/tmp/shared-cloud",
                             "ids": {"achievement_expansion": "CgkI-expansion"}},
            "links": {"chat": "https://chat.example/q", "privacy": "https://p.example", "terms": "https://t.example"},
            "sound": false, "fpsCounter": true, "somethingNew": 3})");
  std::string problem;
  const GameSettings s = GameSettings::Load(dir.Path(), &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(s.advertising, Backend::Local);
  EXPECT_EQ(s.advertKey, "1a2b3c4d5");
  EXPECT_EQ(s.gameServices, Backend::Local);
  EXPECT_EQ(s.playerId, "p-17");
  EXPECT_EQ(s.playerName, "Ada");
  EXPECT_EQ(s.CloudFolder(dir.Path()), "/tmp/shared-cloud");
  EXPECT_EQ(s.ServiceId("achievement_expansion"), "CgkI-expansion");
  EXPECT_EQ(s.ServiceId("leaderboard_contracts_completed"), "leaderboard_contracts_completed") << "unlisted: its own name";
  EXPECT_EQ(s.chatLink, "https://chat.example/q");
  EXPECT_EQ(s.privacyLink, "https://p.example");
  EXPECT_EQ(s.termsLink, "https://t.example");
  EXPECT_FALSE(s.sound);
  EXPECT_TRUE(s.fpsCounter);
}

TEST_F(GameSettingsTest, ABrokenFileOrAWrongValueKeepsTheDefaultAndSaysWhy) {
  // The first two rows cannot be used at all and give the defaults throughout. The other three
  // parse, and only the wrong value falls back: in the third the backend is refused while "sound":
  // false still counts. The last row has two wrong values, so the line names the first and adds
  // "(and 1 more)"; its fpsCounter is valid and is not counted.
  struct Case {
    const char* file;
    const char* problem;  // the line the start shows
    Backend advertising;
    bool sound;
  } cases[] = {
      {"{not json", "settings.json cannot be read (it is not JSON); the default settings are used.", Backend::None, true},
      {"[1, 2]", "settings.json cannot be read (it is not a JSON object); the default settings are used.", Backend::None,
       true},
      {R"({"advertising": {"backend": "cloud"}, "sound": false})",
       "In settings.json: advertising.backend \"cloud\" is none or local; none is used.", Backend::None, false},
      {R"({"advertising": {"backend": "local"}, "sound": "yes"})",
       "In settings.json: sound should be true or false; the default is used.", Backend::Local, true},
      {R"({"advertising": "local", "sound": 0, "fpsCounter": false})",
       "In settings.json: advertising should be an object; the default is used (and 1 more).", Backend::None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file);
    std::string problem;
    const GameSettings s = GameSettings::Load(dir.Path(), &problem);
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(s.advertising, c.advertising);
    EXPECT_EQ(s.sound, c.sound);
    // Compared as raw text, so even a rewrite that only changed the spacing would fail.
    EXPECT_EQ(Read(), c.file) << "the tester's file is left as it is";
  }
}

TEST_F(GameSettingsTest, TheSwitchesAreWrittenBackKeepingTheRestAndNeverOverABrokenFile) {
  // Holds a value that GameSettings knows but SaveSwitches is not asked to change, and one it
  // doesn't know; both must come through the save.
  Write(R"({"gameServices": {"backend": "local", "playerId": "p-17"}, "sound": true, "somethingNew": [1]})");
  GameSettings s = GameSettings::Load(dir.Path());
  s.sound = false;
  s.fpsCounter = true;
  std::string error;
  ASSERT_TRUE(s.SaveSwitches(dir.Path(), &error)) << error;
  // Parsed rather than compared as text, since the order of the keys and the spacing may differ
  // after a save.
  const nlohmann::json written = nlohmann::json::parse(Read());
  EXPECT_EQ(written["sound"], false);
  EXPECT_EQ(written["fpsCounter"], true);
  EXPECT_EQ(written["gameServices"]["playerId"], "p-17");
  EXPECT_EQ(written["somethingNew"], nlohmann::json::array({1}));
  const GameSettings reread = GameSettings::Load(dir.Path());
  EXPECT_FALSE(reread.sound);
  EXPECT_EQ(reread.gameServices, Backend::Local);

  // The settings in memory are still good, but the file has broken since they were loaded. The
  // save has to look at the file again and refuse, because writing would wipe out what the tester
  // was editing.
  Write("{broken");
  EXPECT_FALSE(s.SaveSwitches(dir.Path(), &error));
  EXPECT_EQ(error, "settings.json cannot be read (it is not JSON); it is left as it is.");
  EXPECT_EQ(Read(), "{broken");
}

// A start reads the settings first; a broken file does not stop the game,
// and the start's notice says what was wrong.
TEST_F(GameSettingsTest, AStartToldOfABrokenFilePlaysOnWithTheDefaults) {
  // Has to be written before StartGame, which reads it. The JSON is valid and only the backend is
  // wrong.
  Write(R"({"gameServices": {"backend": "cloud"}})");
  Session session(testing_support::TestOptions(dir.Path()));
  // An empty result means the game started. The settings problem is not returned as an error here;
  // it reaches the player through StartNotice.
  ASSERT_EQ(StartGame(session), "");
  EXPECT_EQ(session.Get<GameSettings>().gameServices, Backend::None);
  EXPECT_EQ(session.Get<StartNotice>().Text(),
            "In settings.json: gameServices.backend \"cloud\" is none or local; none is used.");
}

TEST_F(GameSettingsTest, TheHighContrastSwitchIsOffInAnOlderFileAndKeptWhereGiven) {
  // A missing key is an older file and no problem, while a key of the wrong type is reported. Both
  // end with the switch off, so only the problem text tells them apart.
  const struct {
    const char* file;
    bool highContrast;
    const char* problem;
  } cases[] = {
      {R"({"sound": false, "fpsCounter": true})", false, ""},  // written before the switch existed
      {R"({"highContrast": true})", true, ""},
      {R"({"highContrast": "on"})", false, "In settings.json: highContrast should be true or false; the default is used."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file);
    std::string problem;
    EXPECT_EQ(GameSettings::Load(dir.Path(), &problem).highContrast, c.highContrast);
    EXPECT_EQ(problem, c.problem);
  }
  // This file has no highContrast key, so the save has to add it, not just change one that is
  // there.
  Write(R"({"sound": false, "somethingNew": 1})");
  GameSettings s = GameSettings::Load(dir.Path());
  s.highContrast = true;
  ASSERT_TRUE(s.SaveSwitches(dir.Path()));
  const nlohmann::json written = nlohmann::json::parse(Read());
  EXPECT_EQ(written["highContrast"], true);
  // False is not the default for sound, so this shows that the value loaded from the file was
  // written back.
  EXPECT_EQ(written["sound"], false);
  EXPECT_EQ(written["somethingNew"], 1);
  EXPECT_TRUE(GameSettings::Load(dir.Path()).highContrast);
}

}  // namespace
}  // namespace game
