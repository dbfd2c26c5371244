#pragma once
#include <cstdint>
#include <string>

namespace game {

class Session;

// Tells the player, on the error pop-up, when their progress stops being
// kept (a full disk, a folder that cannot be written, a browser whose
// storage refuses), in the game's own words. Once when the trouble starts,
// then again at most once a minute while it goes on; the game plays on and
// the save in force stays. A write that lands ends the trouble.
class SaveTroubleNotice {
 public:
  static constexpr double kRepeatSeconds = 60;

  // Looks at the saves once a frame.
  void Update(Session& session, float dt);
  // What the browser's storage said of the syncs after the saves, as
  // counts so far (the platform's report); `full`: the last refusal was for
  // want of room.
  void WatchBrowserStorage(Session& session, std::uint64_t refused, std::uint64_t stored, bool full);

  // The text for a failed save's errno.
  static std::string MessageFor(int errorCode);
  static std::string BrowserMessage(bool full);

 private:
  // One source of failures and successes, counted so far.
  struct Streak {
    std::uint64_t failedSeen = 0, succeededSeen = 0;
    bool troubled = false;
    // Whether new failures are to be told now.
    bool Tell(std::uint64_t failed, std::uint64_t succeeded, double now);
    double shownAt = 0;
  };

  double time_ = 0;
  Streak saves_, browser_;
};

void SetUpSaveTroubleNotice(Session& session);

}  // namespace game
