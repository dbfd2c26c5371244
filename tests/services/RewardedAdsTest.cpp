// Rewarded adverts: what each backend offers, the availability asked every
// five seconds and followed between, the reward cleared, handed to the
// screen that asked and saved, and a video skipped or failed paying nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene/MainScene.h"
#include "game/services/Advertising.h"
#include "game/services/RewardedAds.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"

namespace game {
namespace {

// The router in ads owns the service handed to it, and paid collects the origin number written by
// whichever handler runs. Both outlive a single case, so a test that loops has to rebuild the
// router and empty paid itself.
class RewardedAdsTest : public testing_support::GameTest {
 protected:
  // EXPECT is used because ASSERT returns from its function, which a constructor cannot do. The
  // game must be started first, as Saves reads the running DataHandler.
  RewardedAdsTest() { EXPECT_EQ(StartGame(session()), ""); }
  // A router over a local backend, each origin's handler writing its name.
  RewardedAdsButton& Local() {
    auto service = std::make_unique<LocalAdvertising>();
    service->Initialise("1a2b3c4d5");
    // Replaces the router of an earlier call, so a reference kept from that call is dead from here
    // on.
    ads = std::make_unique<RewardedAdsButton>(std::move(service));
    // Origins 0 to 3 get a handler; any other number, such as 7 or -1, has nothing to run.
    for (int origin = 0; origin < 4; ++origin) {
      ads->SetRewardHandler(origin, [this, origin] { paid.push_back(origin); });
    }
    return *ads;
  }
  // The cast holds only after Local, which puts a LocalAdvertising behind the router.
  LocalAdvertising& Video() { return static_cast<LocalAdvertising&>(ads->Service()); }
  void Poll() { ads->Update(RewardedAdsButton::kPollSeconds); }
  // The saves written, once those under way are done.
  std::uint64_t Saves() {
    // Waiting comes before counting, since a save still under way would be missing from the
    // number.
    EXPECT_TRUE(DataHandler::Instance()->WaitForSaves());
    return DataHandler::Instance()->SavesWritten();
  }

  std::unique_ptr<RewardedAdsButton> ads;
  std::vector<int> paid;
};

TEST_F(RewardedAdsTest, WithoutAServiceNoAdvertIsEverOfferedOrPaid) {
  ads = std::make_unique<RewardedAdsButton>(MakeAdvertisingService(GameSettings{}));
  ads->SetRewardHandler(RewardedAdsButton::kGetMore, [this] { paid.push_back(3); });
  for (int i = 0; i < 3; ++i) Poll();
  EXPECT_FALSE(ads->adAvailable);
  ads->Show(RewardedAdsButton::kGetMore);
  EXPECT_TRUE(paid.empty());
}

TEST_F(RewardedAdsTest, TheAvailabilityIsAskedEveryFiveSecondsAndFollowsTheServiceBetween) {
  RewardedAdsButton& router = Local();
  EXPECT_FALSE(router.adAvailable) << "not known before the first question";
  // 4.9 seconds stay short of the five-second question, and the next 0.1 completes it, so the time
  // must add up across updates.
  router.Update(4.9f);
  EXPECT_FALSE(router.adAvailable);
  router.Update(0.1f);
  EXPECT_TRUE(router.adAvailable);
  router.SetPaused(true);  // told at once by the service's event
  EXPECT_FALSE(router.adAvailable);
  router.SetPaused(false);
  EXPECT_TRUE(router.adAvailable);
}

TEST_F(RewardedAdsTest, ARewardGoesToTheOriginAskedLastAndIsSaved) {
  struct Case {
    int origin;
    std::vector<int> paid;
  } cases[] = {{0, {0}}, {1, {1}}, {2, {2}}, {3, {3}}, {7, {}}, {-1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    RewardedAdsButton& router = Local();
    paid.clear();
    Poll();
    ASSERT_TRUE(router.adAvailable);
    router.Show(c.origin);
    EXPECT_FALSE(router.adAvailable) << "none while one plays";
    // Counted after Show and before the video ends, so the difference of one belongs to the reward
    // alone. Origins 7 and -1 save too, though no handler is paid.
    const std::uint64_t saves = Saves();
    Video().WatchToEnd();
    EXPECT_EQ(paid, c.paid);
    EXPECT_FALSE(router.adAvailable) << "cleared at every reward";
    EXPECT_EQ(Saves(), saves + 1) << "saved after every reward";
  }
}

TEST_F(RewardedAdsTest, ASkippedVideoPaysNothingAndTheNextIsOfferedOnlyOnceTheServiceHasOne) {
  struct Case {
    const char* how;
    bool watched;
  } cases[] = {{"skipped", false}, {"watched", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    RewardedAdsButton& router = Local();
    paid.clear();
    Poll();
    router.Show(RewardedAdsButton::kPopup);
    const std::uint64_t saves = Saves();
    if (c.watched) Video().WatchToEnd();
    else Video().Skip();
    EXPECT_EQ(paid.size(), c.watched ? 1u : 0u);
    EXPECT_EQ(Saves(), saves + (c.watched ? 1 : 0));
    // The first question after the video finds the next one still loading; the second, five
    // seconds later, finds it ready.
    Poll();
    EXPECT_FALSE(router.adAvailable) << "the next video is still loading";
    Poll();
    EXPECT_TRUE(router.adAvailable);
  }
}

TEST_F(RewardedAdsTest, AVideoAskedForWhileNoneIsAvailableFailsAndPaysNothing) {
  RewardedAdsButton& router = Local();
  router.SetPaused(true);
  router.Show(RewardedAdsButton::kTurnIn);
  EXPECT_FALSE(Video().Playing());
  // Nothing is playing, so reaching the end has no video to reward.
  Video().WatchToEnd();
  EXPECT_TRUE(paid.empty());
}

}  // namespace
}  // namespace game
