#pragma once
#include <cstdint>
#include <string>

namespace game {

class Session;

// Tells the player, on the error pop-up, when their progress stops being
// saved (a full disk, a folder that cannot be written), in the game's own
// words. Once when the trouble starts, then again at most once a minute
// while saves go on failing; the game plays on and the save in force stays.
class SaveTroubleNotice {
 public:
  static constexpr double kRepeatSeconds = 60;

  // Looks at the saves once a frame.
  void Update(Session& session, float dt);

  // The text for a failed save's errno.
  static std::string MessageFor(int errorCode);

 private:
  std::uint64_t failedSeen_ = 0;
  std::uint64_t writtenSeen_ = 0;
  bool troubled_ = false;
  double sinceShown_ = 0;
};

void SetUpSaveTroubleNotice(Session& session);

}  // namespace game
