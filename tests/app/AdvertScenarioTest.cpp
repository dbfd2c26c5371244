// A player and the standing star offer, by touch through the driver, on
// each advertising backend: without a service the offer never shows; on
// the play-testing one the offer's video watched to its end pays the
// stars it promised, and one skipped pays nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;
using namespace testing_support;

constexpr const char* kOffer = "Main/AdPopup/PopupButton";
constexpr const char* kWatch = "Main/AdPopup/Menu/Box/WatchButton";
constexpr const char* kVideo = "Main/AdVideo";
constexpr const char* kSkip = "Main/AdVideo/SkipButton";
constexpr const char* kReward = "Main/AdPopup/ClosureMenu";
constexpr const char* kRewardOk = "Main/AdPopup/ClosureMenu/Box/OkButton";

class AdvertScenario : public DriverScenario {
 protected:
  // The same player's game started again with the settings' advertising
  // backend.
  void RelaunchWith(const char* backend) {
    Ask({{"cmd", "quit"}});
    driver.reset();
    std::ofstream(DataDir() / "settings.json") << json{{"advertising", {{"backend", backend}}}}.dump();
    Restart();
    Launch();
  }
  double Stars() { return State()["stars"]; }
  // Seconds of play until the offer shows, or -1 after `most`.
  double WaitForTheOffer(double most) {
    for (double waited = 0; waited <= most; waited += 1) {
      if (Shown(kOffer)) return waited;
      Advance(1);
    }
    return -1;
  }
};

TEST_F(AdvertScenario, WithoutAServiceTheOfferNeverShows) {
  RelaunchWith("none");
  EXPECT_EQ(WaitForTheOffer(30), -1);
  EXPECT_FALSE(Shown(kVideo));
}

TEST_F(AdvertScenario, AVideoWatchedToItsEndPaysAndOneSkippedPaysNothing) {
  RelaunchWith("local");
  struct Case {
    const char* name;
    bool watched;
  } cases[] = {{"skipped", false}, {"watched", true}, {"skipped after a reward", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // After a video the service needs a while to have the next one in.
    ASSERT_GE(WaitForTheOffer(30), 0) << "the offer shows while a video is available";
    const double before = Stars();
    TapOn(kOffer);
    TapOn(kWatch);
    ASSERT_TRUE(Shown(kVideo)) << "the video plays";
    if (c.watched) {
      Advance(5.5);  // to its end
      EXPECT_FALSE(Shown(kVideo));
      ASSERT_TRUE(Shown(kReward)) << "the reward is told of";
      EXPECT_GT(Stars(), before) << "the stars are in before the message is closed";
      const double paid = Stars() - before;
      TapOn(kRewardOk);
      EXPECT_EQ(Stars(), before + paid) << "closing the message pays nothing more";
    } else {
      Advance(1);
      TapOn(kSkip);
      EXPECT_FALSE(Shown(kVideo));
      EXPECT_FALSE(Shown(kReward));
      Advance(6);  // past where its end would have been
      EXPECT_EQ(Stars(), before);
    }
  }
}

}  // namespace
}  // namespace app
