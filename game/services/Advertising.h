#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/services/GameSettings.h"

namespace game {

// The advertising service the game asks for rewarded videos. The game
// relies on: initialising it with the application key, telling it of
// pauses, asking whether a video is available, asking it to show one, and
// its events: the reward (the only one that pays, after a video watched to
// the end), a failed show (ignored) and availability changes.
class AdvertisingService {
 public:
  struct Events {
    std::function<void()> rewardGranted;
    std::function<void()> showFailed;
    std::function<void(bool available)> availabilityChanged;
  };

  virtual ~AdvertisingService() = default;
  virtual void Initialise(const std::string& applicationKey) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;
  void SetEvents(Events events) { events_ = std::move(events); }

 protected:
  Events events_;
};

// A build without an advertising service: no video is ever available and
// asking for one fails.
class NoAdvertising final : public AdvertisingService {
 public:
  void Initialise(const std::string&) override {}
  void SetPaused(bool) override {}
  bool IsRewardedVideoAvailable() const override { return false; }
  void ShowRewardedVideo() override {
    if (events_.showFailed) events_.showFailed();
  }
};

// A simulated rewarded video for play-testing: a video is available while
// none is playing and the game is not paused; one asked for plays until
// the player watches it to the end (the reward) or skips it (no event at
// all, as a video closed early sends none). After a video the next one
// loads: the first question after it answers no, the ones after yes.
class LocalAdvertising final : public AdvertisingService {
 public:
  void Initialise(const std::string& applicationKey) override;
  void SetPaused(bool paused) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;

  bool Playing() const { return playing_; }
  void WatchToEnd();
  void Skip();
  const std::string& ApplicationKey() const { return key_; }

 private:
  bool Ready() const { return initialised_ && !paused_ && !playing_; }
  void Tell(bool wasAvailable);
  bool initialised_ = false, paused_ = false, playing_ = false;
  mutable bool loading_ = false;  // a video just ended; the next is not in yet
  std::string key_;
};

// The backend the settings name, initialised with their key.
std::unique_ptr<AdvertisingService> MakeAdvertisingService(const GameSettings& settings);

}  // namespace game
