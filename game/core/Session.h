#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/ContentStore.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"

namespace game {

struct SessionOptions {
  std::filesystem::path assetsDir = "assets";
  std::filesystem::path dataDir;  // empty: the platform's default data folder
  std::optional<std::uint64_t> seed;
  float screenWidth = 390, screenHeight = 844;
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

  // The current UTC time in .NET ticks (100 ns since 0001-01-01). Tests
  // and the driver may replace the source.
  std::function<std::int64_t()> utcNowTicks;

  // The state of one subsystem, made on first use and destroyed with the
  // session, newest first.
  template <typename T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    return Emplace<T>();
  }
  template <typename T>
  T* Find() {
    for (auto& slot : slots_) {
      if (slot.type == &typeid(T)) return static_cast<T*>(slot.object.get());
    }
    return nullptr;
  }
  // Makes (or remakes) the subsystem state with constructor arguments.
  template <typename T, typename... Args>
  T& Emplace(Args&&... args) {
    Remove<T>();
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    slots_.push_back({&typeid(T), std::move(object)});
    return *raw;
  }
  template <typename T>
  void Remove() {
    std::erase_if(slots_, [](const Slot& s) { return s.type == &typeid(T); });
  }

  // One frame of the game: fixed physics steps, frame callbacks, timed
  // waits, tweens; nodes destroyed during the frame are freed at its end.
  void RunFrame(float dt);

 private:
  struct Slot {
    const std::type_info* type;
    std::shared_ptr<void> object;
  };
  SessionOptions options_;
  Session* previous_ = nullptr;
  std::vector<Slot> slots_;
};

std::int64_t SystemUtcNowTicks();

}  // namespace game
