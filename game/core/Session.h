#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <atomic>
#include <span>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/ContentStore.h"
#include "engine/Input.h"
#include "engine/UiTouch.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"

namespace game {

struct SessionOptions {
  std::filesystem::path assetsDir = "assets";
  std::filesystem::path dataDir;  // empty: the platform's default data folder
  std::optional<std::uint64_t> seed;
  // For tests: the UTC clock stands still at these .NET ticks.
  std::optional<std::int64_t> utcTicks;
  // For play-testing: this run talks to the local advertising and
  // game-services backends, signed in as this player, whatever the
  // settings file says (the file is left as it is). Empty: as it says.
  std::string playTestingPlayer;
  float screenWidth = 390, screenHeight = 844;
};

// What the platform (or the driver) hands the game for one frame.
struct FrameInput {
  float dt = 1.0f / 60.0f;
  std::span<const engine::Touch> touches;  // in points
  std::span<const engine::TextEdit> textEdits;
  // The screen in points and its pixels per point; 0 keeps what it was.
  float screenWidth = 0, screenHeight = 0;
  float pixelsPerPoint = 0;
};

// Everything that lives for one run of the game: the engine services and
// the state of every subsystem. The game's process-wide holders
// (FactoryManager, DataHandler::Instance, the catalogues, ...) keep their
// static interfaces and reach the current session, so a test that makes a
// fresh session starts from a clean game.
class Session {
 public:
  explicit Session(SessionOptions options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static Session& Current();
  static bool HasCurrent();

  const SessionOptions& Options() const { return options_; }

  engine::Clock clock;
  engine::Random random;
  engine::ContentStore content;
  engine::Storage storage;
  engine::Scene scene;
  engine::Audio audio;
  // The touches of the frame about to run, in points (the platform or the
  // headless driver fills them in), and how many pixels a point has.
  std::vector<engine::Touch> touches;
  float pixelsPerPoint = 1;
  // Taps, slider drags and list scrolls of those touches on the controls.
  engine::UiTouch uiTouch;

  // The current UTC time in .NET ticks (100 ns since 0001-01-01). Tests
  // and the driver may replace the source.
  std::function<std::int64_t()> utcNowTicks;

  // While a scene runs before the main one (the loading screen), each
  // frame goes to it instead, and the main scene's clock stands still
  // until the main scene starts: its timers start at 0 there.
  std::function<void(float dt)> standInFrame;

  // The state of one subsystem, made on first use and destroyed with the
  // session, newest first. Each type has a fixed slot, so a look-up is an
  // index, not a search: the catalogues are asked thousands of times a frame.
  template <typename T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    return Emplace<T>();
  }
  template <typename T>
  T* Find() {
    const std::size_t slot = SlotOf<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot].get()) : nullptr;
  }
  // Makes (or remakes) the subsystem state with constructor arguments.
  template <typename T, typename... Args>
  T& Emplace(Args&&... args) {
    Remove<T>();
    const std::size_t slot = SlotOf<T>();
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    slots_[slot] = std::move(object);
    made_.push_back(slot);
    return *raw;
  }
  template <typename T>
  void Remove() {
    const std::size_t slot = SlotOf<T>();
    if (slot >= slots_.size() || !slots_[slot]) return;
    std::erase(made_, slot);
    slots_[slot].reset();
  }

  // One step of the game as every front end runs it (the desktop window,
  // the web page, the loop without a window, the driver): the screen's
  // size, the touches and typing on the controls, then the frame itself.
  void Step(const FrameInput& input);

  // One frame of the game without input: fixed physics steps, frame
  // callbacks, timed waits, tweens; nodes destroyed during the frame are
  // freed at its end.
  void RunFrame(float dt);

 private:
  static std::size_t NextSlot();
  template <typename T>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSlot();
    return slot;
  }

  SessionOptions options_;
  Session* previous_ = nullptr;
  std::vector<std::shared_ptr<void>> slots_;
  std::vector<std::size_t> made_;  // slots in the order they were filled
};

std::int64_t SystemUtcNowTicks();

}  // namespace game
