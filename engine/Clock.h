#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Game time: per-frame callbacks with the frame's elapsed seconds, a fixed
// physics step caught up from an accumulator, and timed waits ("wait one
// second, then ...") that run in game time. Everything runs on the thread
// that calls Advance.
class Clock {
 public:
  using Handle = std::uint64_t;
  static constexpr float kFixedStep = 0.02f;

  Handle OnFrame(std::function<void(float dt)> callback);
  Handle OnFixedStep(std::function<void(float step)> callback);
  // Runs `callback` once `seconds` of game time have passed.
  Handle After(double seconds, std::function<void()> callback);
  // Forgets a frame callback, fixed-step callback or pending wait.
  void Cancel(Handle handle);
  bool IsPending(Handle handle) const;

  // One frame: the fixed steps that fit into the accumulated time, then
  // the frame callbacks, then the waits that are due (in the order in
  // which they fall due, ties in the order they were made).
  void Advance(float dt);

  double Now() const { return now_; }
  std::uint64_t FrameCount() const { return frames_; }
  std::uint64_t FixedStepCount() const { return fixedSteps_; }
  // How far (0 to 1) the time gathered since the last fixed step has come
  // towards the next: what is drawn between two steps is drawn that far
  // between them.
  float StepFraction() const { return accumulator_ / kFixedStep; }

 private:
  struct Callback {
    Handle handle;
    std::function<void(float)> fn;
  };
  struct Wait {
    Handle handle;
    double due;
    std::function<void()> fn;
  };
  Handle next_ = 1;
  double now_ = 0;
  float accumulator_ = 0;
  std::uint64_t frames_ = 0, fixedSteps_ = 0;
  std::vector<Callback> frame_, fixed_;
  std::vector<Wait> waits_;
};

}  // namespace engine
