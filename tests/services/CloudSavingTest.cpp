// The cloud copy of the save: which save goes on after the start's sign-in
// (the cloud's progress taken over, the local one kept, an empty or
// unreachable cloud ignored), how the sign-in counts the launch, the copy's
// name and bytes, one cloud save in flight whatever happens to it, and each
// open doing what it was opened for.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "game/core/Command.h"
#include "game/core/Session.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveWriter.h"
#include "game/persistence/SavedData.h"
#include "game/scene/MainScene.h"
#include "game/scene/StateReport.h"
#include "game/services/CloudSaving.h"
#include "game/services/GamePlatform.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace game {
namespace {

using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;
using Status = GamePlatform::Status;

constexpr const char* kPlayer = "p-17";

// A platform whose every cloud answer waits until the test gives it, so
// that a test can hold a save in flight and answer in any order.
class HeldPlatform final : public GamePlatform {
 public:
  struct Open {
    std::string name;
    OpenDone done;
  };
  struct Commit {
    Bytes bytes;
    CommitDone done;
  };

  Status signIn = Status::Success;
  bool loginCompletedWhenOpened = true;  // what the game said while the cloud open began
  std::deque<Open> opens;
  std::deque<ReadDone> reads;
  std::deque<Commit> commits;
  std::function<bool()> loginCompleted;

  void Authenticate(bool, const std::function<void(Status)>& done) override {
    signedIn_ = signIn == Status::Success;
    done(signIn);
  }
  void SignOut() override { signedIn_ = false; }
  std::optional<std::string> SignedInPlayerId() const override {
    return signedIn_ ? std::optional<std::string>(kPlayer) : std::nullopt;
  }
  void ReportAchievement(const std::string&) override {}
  void ReportScore(const std::string&, std::int64_t) override {}
  void OpenCloudGame(const std::string& name, OpenDone done) override {
    if (loginCompleted) loginCompletedWhenOpened = loginCompleted();
    opens.push_back({name, std::move(done)});
  }
  void ReadCloudGame(const CloudGame&, ReadDone done) override { reads.push_back(std::move(done)); }
  void CommitCloudGame(const CloudGame&, Bytes bytes, CommitDone done) override {
    commits.push_back({std::move(bytes), std::move(done)});
  }

  void AnswerOpen(std::size_t i, Status status) {
    Open open = std::move(opens.at(i));
    opens.erase(opens.begin() + static_cast<std::ptrdiff_t>(i));
    open.done(status, CloudGame{open.name});
  }
  void AnswerRead(Status status, const Bytes& bytes) {
    ReadDone done = std::move(reads.front());
    reads.pop_front();
    done(status, bytes);
  }
  void AnswerCommit(Status status) {
    Commit commit = std::move(commits.front());
    commits.pop_front();
    commit.done(status);
  }

 private:
  bool signedIn_ = false;
};

// A save record as another run would have left it.
SavedData SaveOf(double stars, std::optional<std::string> owner, std::int64_t logins) {
  SavedData saved;
  saved.contractStars = stars;
  saved.userId = std::move(owner);
  saved.logins = logins;
  saved.canCloudSave = true;
  return saved;
}

Bytes Encoded(const SavedData& saved) {
  persistence::EncodedSave encoded = persistence::EncodeSave(saved);
  EXPECT_EQ(encoded.error, "");
  return encoded.bytes;
}

Bytes FileBytes(const std::filesystem::path& file) { return engine::Storage::ReadFile(file).value_or(Bytes{}); }

void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(file, bytes)) << file;
}

class CloudSavingTest : public testing::Test {
 protected:
  std::string LocalSettings(const std::filesystem::path& cloud) const {
    return json{{"gameServices", {{"backend", "local"}, {"playerId", kPlayer}, {"cloudFolder", cloud.string()}}}}.dump();
  }
  std::string LocalSettings() const { return LocalSettings(cloudDir.Path()); }
  std::string NoneSettings() const {
    return json{{"gameServices", {{"backend", "none"}, {"playerId", kPlayer}, {"cloudFolder", cloudDir.Path().string()}}}}
        .dump();
  }
  Session& Start(const std::string& settings, const std::filesystem::path& dir) {
    std::ofstream(dir / GameSettings::kFileName) << settings;
    session.reset();
    session = std::make_unique<Session>(testing_support::TestOptions(dir));
    EXPECT_EQ(StartGame(*session), "");
    return *session;
  }
  Session& Start(const std::string& settings) { return Start(settings, dataDir.Path()); }
  // A platform held by the test in place of the settings' one.
  HeldPlatform& Hold() {
    auto platform = std::make_unique<HeldPlatform>();
    HeldPlatform& held = *platform;
    GameServices::UsePlatform(*session, std::move(platform));
    return held;
  }
  DataHandler& Data() { return *DataHandler::Instance(); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) session->RunFrame(dt);
  }
  // Lets the writer finish, then the frames in which the cloud copy is
  // collected, opened and committed.
  void SettleCloud() {
    Data().WaitForSaves();
    Frames(4);
  }
  // An autosave: a minute of play in whole-second frames.
  void PlayAMinute() { Frames(60, 1.0f); }
  std::filesystem::path CloudFile() const { return cloudDir.Path() / (std::string(kPlayer) + "KPX.Quillspark"); }
  std::filesystem::path LocalFile() const { return persistence::SaveFilePath(dataDir.Path()); }
  std::optional<SavedData> LocalSave() {
    Data().WaitForSaves();
    return DataHandler::GetDataFromSave(FileBytes(LocalFile()));
  }
  const CloudSaving::Report& Cloud() { return CloudSaving::GetReport(*session); }
  void Do(const std::string& action, const json& fields = json::object()) {
    CommandResult done = session->Find<CommandBook>()->Do(*session, action, fields);
    ASSERT_TRUE(done) << action << ": " << done.reason;
  }
  // What the player's other device leaves in the cloud: a run of its own
  // on another data folder, saved while the player was signed in there.
  Bytes PlayedElsewhere() {
    Start(NoneSettings(), elsewhere.Path());
    GameServices::SetSignedInPlayer(kPlayer);
    Data().contractStars = 5000;
    Do("buyFactory");
    Do("activateFactory", {{"factory", 1}});
    Do("openFactory", {{"factory", 1}});
    Data().Save(false);
    Data().WaitForSaves();
    Bytes bytes = FileBytes(persistence::SaveFilePath(elsewhere.Path()));
    session.reset();
    return bytes;
  }

  testing_support::TempDir dataDir, cloudDir, elsewhere;
  std::unique_ptr<Session> session;
};

// The start's sign-in on the play-testing platform, each row a local save
// and a cloud game as they stand before the launch. Every row counts the
// launch once, whichever way the check went.
TEST_F(CloudSavingTest, TheStartsCloudCheckDecidesWhichSaveGoesOnAndLosesNothing) {
  struct Case {
    const char* name;
    std::optional<SavedData> local;
    std::optional<Bytes> cloud;  // none: no cloud game at all
    bool cloudUnreachable;
    double stars;
    std::int64_t logins;
    const char* lastLoad;
  } cases[] = {
      {"a fresh install takes over the cloud progress, one launch more", std::nullopt,
       Encoded(SaveOf(500, kPlayer, 4)), false, 500, 5, "tookCloud"},
      {"the device that wrote the cloud copy keeps its own", SaveOf(100, kPlayer, 4), Encoded(SaveOf(500, kPlayer, 4)),
       false, 100, 5, "keptLocal"},
      {"another player's local save gives way", SaveOf(100, "p-99", 4), Encoded(SaveOf(500, kPlayer, 4)), false, 500, 5,
       "tookCloud"},
      {"a save of nobody's on this device gives way", SaveOf(100, std::nullopt, 4), Encoded(SaveOf(500, kPlayer, 4)),
       false, 500, 5, "tookCloud"},
      {"a cloud game that exists but is empty is ignored", SaveOf(100, kPlayer, 4), Bytes{}, false, 100, 5, "empty"},
      {"a cloud game that cannot be read is ignored", SaveOf(100, kPlayer, 4), Bytes{'n', 'o', 't', ' ', 'g', 'z'}, false,
       100, 5, "empty"},
      {"a cloud copy of nobody's never replaces a save", SaveOf(100, kPlayer, 4), Encoded(SaveOf(500, std::nullopt, 4)),
       false, 100, 5, "keptLocal"},
      {"no cloud game yet", SaveOf(100, kPlayer, 4), std::nullopt, false, 100, 5, "empty"},
      {"an unreachable cloud leaves a save of nobody's in force", SaveOf(100, std::nullopt, 4), std::nullopt, true, 100, 5,
       "unreachable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.reset();
    std::filesystem::remove_all(dataDir.Path());
    std::filesystem::remove_all(cloudDir.Path());
    std::filesystem::create_directories(dataDir.Path());
    if (c.local) WriteBytes(LocalFile(), Encoded(*c.local));
    std::filesystem::path cloud = cloudDir.Path();
    if (c.cloudUnreachable) {
      // A file where the cloud's folder should be: the folder cannot be made.
      cloud = dataDir.Path() / "not-a-folder";
      WriteBytes(cloud, Bytes{'x'});
    } else if (c.cloud) {
      std::filesystem::create_directories(cloud);
      WriteBytes(CloudFile(), *c.cloud);
    }

    Session& s = Start(LocalSettings(cloud));
    EXPECT_TRUE(GameServices::LoginCompleted(s));
    EXPECT_TRUE(CloudSaving::IsInitiallyLoaded(s));
    EXPECT_EQ(Cloud().lastLoad, c.lastLoad);
    EXPECT_EQ(Data().contractStars, c.stars);
    EXPECT_EQ(Data().logins, c.logins);
    // The save the game went on with is the one in the file.
    std::optional<SavedData> file = LocalSave();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->contractStars, c.stars);
    EXPECT_EQ(file->logins, c.logins);
  }
}

TEST_F(CloudSavingTest, TheSignInOrElseTheCloudReadCountsTheLaunch) {
  // A fresh data folder each launch: a failed sign-in counts the launch and
  // ends the cloud check; a successful one leaves the count to the cloud
  // read, which finds no cloud game and counts it there.
  struct Case {
    const char* name;
    std::string settings;
    bool signedIn;
    std::int64_t logins;
    const char* lastLoad;
  } cases[] = {
      {"no platform", NoneSettings(), false, 1, "none"},
      {"the local platform without a player", R"({"gameServices": {"backend": "local"}})", false, 1, "none"},
      {"the local platform signs the player in", LocalSettings(), true, 1, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.reset();
    std::filesystem::remove_all(dataDir.Path());
    std::filesystem::create_directories(dataDir.Path());
    Session& s = Start(c.settings);
    EXPECT_EQ(GameServices::SignedInPlayerId(s).has_value(), c.signedIn);
    EXPECT_EQ(Data().logins, c.logins);
    EXPECT_TRUE(GameServices::LoginCompleted(s));
    EXPECT_TRUE(CloudSaving::IsInitiallyLoaded(s));
    EXPECT_EQ(ReportState()["cloud"]["lastLoad"], c.lastLoad);
  }
}

TEST_F(CloudSavingTest, ASuccessfulSignInStartsTheCloudReadBeforeTheLoginCountsAsComplete) {
  struct Case {
    Status signIn;
    std::size_t opens;
    std::int64_t addedLogins;
    bool initialLoadDone;  // right after the sign-in's answer
  } cases[] = {{Status::Success, 1, 0, false}, {Status::Failed, 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signIn == Status::Success ? "success" : "failure");
    Session& s = Start(NoneSettings());
    HeldPlatform& platform = Hold();
    platform.signIn = c.signIn;
    platform.loginCompleted = [&s] { return GameServices::LoginCompleted(s); };
    const std::int64_t logins = Data().logins;
    GameServices::SignIn(s, true);
    EXPECT_TRUE(GameServices::LoginCompleted(s));
    EXPECT_EQ(Data().logins, logins + c.addedLogins);
    ASSERT_EQ(platform.opens.size(), c.opens);
    if (c.opens == 0) continue;
    EXPECT_FALSE(platform.loginCompletedWhenOpened) << "the cloud read starts first";
    EXPECT_EQ(platform.opens.front().name, "p-17KPX.Quillspark");
    platform.AnswerOpen(0, Status::Success);
    ASSERT_EQ(platform.reads.size(), 1u);
    platform.AnswerRead(Status::Success, {});
    EXPECT_TRUE(CloudSaving::IsInitiallyLoaded(s));
    EXPECT_EQ(Data().logins, logins + 1) << "an empty cloud game counts the launch once";
  }
}

TEST_F(CloudSavingTest, TheStartsCloudCheckStaysOpenUntilTheCloudReadEnds) {
  // The start up to the main scene, on a platform that answers when told:
  // the loading screen waits for both flags.
  struct Case {
    const char* name;
    std::optional<Status> open;  // none: the open is not answered yet
    std::optional<Status> read;  // none: the read is not answered yet
    bool done;
    const char* lastLoad;
  } cases[] = {
      {"still opening", std::nullopt, std::nullopt, false, "none"},
      {"still reading", Status::Success, std::nullopt, false, "none"},
      {"the open failed", Status::Failed, std::nullopt, true, "unreachable"},
      {"the read failed", Status::Success, Status::Failed, true, "unreachable"},
      {"the read ended", Status::Success, Status::Success, true, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.reset();
    session = std::make_unique<Session>(testing_support::TestOptions(dataDir.Path()));
    DataHandler::Create();
    HeldPlatform& platform = Hold();
    GameServices::SignInAtStart();
    EXPECT_TRUE(GameServices::LoginCompleted(*session));
    if (c.open) platform.AnswerOpen(0, *c.open);
    if (c.read) platform.AnswerRead(*c.read, {});
    EXPECT_EQ(CloudSaving::IsInitiallyLoaded(*session), c.done);
    EXPECT_EQ(Cloud().lastLoad, c.lastLoad);
  }
}

TEST_F(CloudSavingTest, TheCloudCopyIsNamedForThePlayerAndHoldsTheLocalFileByteForByte) {
  // The start's save goes to the cloud on a first launch (cloud saving is
  // switched on then); a periodic save does only while cloud saving is on
  // and a player is signed in when the file is written.
  Session& s = Start(LocalSettings());
  SettleCloud();
  ASSERT_TRUE(std::filesystem::exists(CloudFile()));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(cloudDir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"p-17KPX.Quillspark"});
  EXPECT_EQ(FileBytes(CloudFile()), FileBytes(LocalFile()));
  EXPECT_EQ(Cloud().lastStatus, "committed");

  struct Case {
    const char* name;
    bool canCloudSave;
    bool signedIn;
    bool copied;
  } cases[] = {
      {"cloud saving on, signed in", true, true, true},
      {"cloud saving off", false, true, false},
      {"signed out", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data().canCloudSave = c.canCloudSave;
    if (!c.signedIn) GameServices::SignOut(s);
    const Bytes cloudBefore = FileBytes(CloudFile()), localBefore = FileBytes(LocalFile());
    session->utcNowTicks = [t = session->utcNowTicks() + 600000000] { return t; };  // a new stamp in the file
    PlayAMinute();
    SettleCloud();
    EXPECT_NE(FileBytes(LocalFile()), localBefore) << "the local file is written every time";
    EXPECT_EQ(FileBytes(CloudFile()), c.copied ? FileBytes(LocalFile()) : cloudBefore);
    if (!c.signedIn) GameServices::SignIn(s, true);
    SettleCloud();
  }
}

TEST_F(CloudSavingTest, OnlyASaveOfTheSignedInPlayersOwnGoesToTheirCloud) {
  // The start's save, taken signed out, is written while the player signs
  // in: its copy would put a save of nobody's over the player's progress.
  Session& s = Start(NoneSettings());
  HeldPlatform& platform = Hold();
  GameServices::SignIn(s, true);
  platform.AnswerOpen(0, Status::Success);
  platform.AnswerRead(Status::Success, {});
  SettleCloud();
  EXPECT_TRUE(platform.opens.empty());
  Data().Save(true);
  SettleCloud();
  EXPECT_EQ(platform.opens.size(), 1u) << "a save taken signed in goes";
}

TEST_F(CloudSavingTest, ASecondPeriodicSaveWhileTheFirstCommitIsPendingIsDroppedButWrittenLocally) {
  Session& s = Start(NoneSettings());
  SettleCloud();  // the start's save, taken signed out, stays local
  HeldPlatform& platform = Hold();
  GameServices::SignIn(s, true);
  platform.AnswerOpen(0, Status::Success);
  platform.AnswerRead(Status::Success, {});
  ASSERT_TRUE(Data().canCloudSave);
  const std::uint64_t written = Data().SavesWritten();

  PlayAMinute();
  SettleCloud();
  ASSERT_EQ(platform.opens.size(), 1u);
  platform.AnswerOpen(0, Status::Success);
  ASSERT_EQ(platform.commits.size(), 1u);
  const Bytes firstCopy = platform.commits.front().bytes;
  EXPECT_TRUE(CloudSaving::InSaveAction(s));

  PlayAMinute();
  SettleCloud();
  EXPECT_EQ(Data().SavesWritten(), written + 2) << "both saves reach the local file";
  EXPECT_TRUE(platform.opens.empty()) << "the second copy is dropped";
  EXPECT_EQ(platform.commits.size(), 1u);
  EXPECT_EQ(platform.commits.front().bytes, firstCopy);
  EXPECT_EQ(Cloud().savesDropped, 1u);
  EXPECT_EQ(Cloud().savesSent, 1u);

  platform.AnswerCommit(Status::Success);
  EXPECT_FALSE(CloudSaving::InSaveAction(s));
  PlayAMinute();
  SettleCloud();
  EXPECT_EQ(platform.opens.size(), 1u) << "the next save goes to the cloud again";
}

TEST_F(CloudSavingTest, EveryWayACloudSaveEndsClearsItsFlagSoTheNextOneGoes) {
  struct Case {
    const char* name;
    bool signedOutFirst;
    std::function<void(HeldPlatform&)> answer;
    std::uint64_t sent;
    const char* status;
  } cases[] = {
      {"the write open failed", false, [](HeldPlatform& p) { p.AnswerOpen(0, Status::Failed); }, 0, "writeOpenFailed"},
      {"the commit failed", false,
       [](HeldPlatform& p) {
         p.AnswerOpen(0, Status::Success);
         p.AnswerCommit(Status::Failed);
       },
       1, "commitFailed"},
      {"the commit went through", false,
       [](HeldPlatform& p) {
         p.AnswerOpen(0, Status::Success);
         p.AnswerCommit(Status::Success);
       },
       1, "committed"},
      {"signed out before it opened", true, [](HeldPlatform&) {}, 0, "notSignedIn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session& s = Start(NoneSettings());
    HeldPlatform& platform = Hold();
    GameServices::SetSignedInPlayer(kPlayer);
    if (c.signedOutFirst) GameServices::SignOut(s);
    CloudSaving::SaveData(s, {1, 2, 3});
    c.answer(platform);
    EXPECT_FALSE(CloudSaving::InSaveAction(s));
    EXPECT_EQ(Cloud().lastStatus, c.status);
    EXPECT_EQ(Cloud().savesSent, c.sent);
    GameServices::SetSignedInPlayer(kPlayer);
    CloudSaving::SaveData(s, {4, 5});
    EXPECT_EQ(platform.opens.size(), 1u) << "a later save is not blocked";
    EXPECT_EQ(Cloud().savesDropped, 0u);
  }
}

TEST_F(CloudSavingTest, EachOpenDoesWhatItWasOpenedForWhicheverIsAnsweredFirst) {
  // A read is opened, then a write before the read's open is answered.
  for (bool readAnsweredFirst : {true, false}) {
    SCOPED_TRACE(readAnsweredFirst ? "read answered first" : "write answered first");
    Session& s = Start(NoneSettings());
    HeldPlatform& platform = Hold();
    GameServices::SetSignedInPlayer(kPlayer);
    CloudSaving::OpenSave(s, false);
    CloudSaving::SaveData(s, {7, 7, 7});
    ASSERT_EQ(platform.opens.size(), 2u);
    if (readAnsweredFirst) {
      platform.AnswerOpen(0, Status::Success);
      platform.AnswerOpen(0, Status::Success);
    } else {
      platform.AnswerOpen(1, Status::Success);
      platform.AnswerOpen(0, Status::Success);
    }
    EXPECT_EQ(platform.reads.size(), 1u);
    ASSERT_EQ(platform.commits.size(), 1u);
    EXPECT_EQ(platform.commits.front().bytes, (Bytes{7, 7, 7}));
  }
}

TEST_F(CloudSavingTest, ASignInDuringPlayTakesOverThroughTheFullRebuildOrKeepsThePlayGoing) {
  // Taken over: the other device's two factories, both active, the second
  // open; only the rebuild brings the active list and the grid along.
  const Bytes cloud = PlayedElsewhere();
  const std::optional<SavedData> theirs = DataHandler::GetDataFromSave(cloud);
  ASSERT_TRUE(theirs.has_value());
  std::filesystem::create_directories(cloudDir.Path());
  WriteBytes(CloudFile(), cloud);

  Session& s = Start(NoneSettings());
  ASSERT_EQ(FactoryManager::GetAllActiveFactories(), std::vector<int>{0});
  GameServices::UsePlatform(s, std::make_unique<LocalGamePlatform>(kPlayer, dataDir.Path() / "records.json", cloudDir.Path()));
  GameServices::SignIn(s, true);
  EXPECT_EQ(Cloud().lastLoad, "none") << "the cloud answers on a later frame";
  Frames(3);
  EXPECT_EQ(Cloud().lastLoad, "tookCloud");
  EXPECT_EQ(Data().contractStars, theirs->contractStars);
  EXPECT_EQ(Data().logins, theirs->logins + 1);
  EXPECT_EQ(Data().factories.size(), 2u);
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{0, 1}));
  EXPECT_EQ(FactoryManager::GetActiveFactory(), 1);
  ASSERT_TRUE(LocalSave().has_value());
  EXPECT_EQ(LocalSave()->contractStars, theirs->contractStars);

  // Kept: the cloud copy is this device's own; what was played since the
  // last save is not rolled back to it.
  Data().Save(false);
  Data().WaitForSaves();
  WriteBytes(CloudFile(), FileBytes(LocalFile()));
  Data().contractStars += 250;
  const double playing = Data().contractStars;
  const std::int64_t logins = Data().logins;
  GameServices::SignIn(s, true);
  Frames(3);
  EXPECT_EQ(Cloud().lastLoad, "keptLocal");
  EXPECT_EQ(Data().contractStars, playing);
  EXPECT_EQ(Data().logins, logins + 1);
}

}  // namespace
}  // namespace game
