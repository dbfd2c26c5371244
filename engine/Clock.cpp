#include "engine/Clock.h"

#include <algorithm>

namespace engine {

Clock::Handle Clock::OnFrame(std::function<void(float)> callback) {
  frame_.push_back({next_, std::move(callback)});
  return next_++;
}

Clock::Handle Clock::OnFixedStep(std::function<void(float)> callback) {
  fixed_.push_back({next_, std::move(callback)});
  return next_++;
}

Clock::Handle Clock::After(double seconds, std::function<void()> callback) {
  waits_.push_back({next_, now_ + std::max(0.0, seconds), std::move(callback)});
  return next_++;
}

void Clock::Cancel(Handle handle) {
  auto byHandle = [handle](const auto& entry) { return entry.handle == handle; };
  // Callbacks are blanked rather than erased, so that a callback may cancel
  // itself or another while the list is being walked.
  for (auto& c : frame_) if (byHandle(c)) c.fn = nullptr;
  for (auto& c : fixed_) if (byHandle(c)) c.fn = nullptr;
  for (auto& w : waits_) if (byHandle(w)) w.fn = nullptr;
}

bool Clock::IsPending(Handle handle) const {
  for (const auto& w : waits_) if (w.handle == handle && w.fn) return true;
  for (const auto& c : frame_) if (c.handle == handle && c.fn) return true;
  for (const auto& c : fixed_) if (c.handle == handle && c.fn) return true;
  return false;
}

namespace {
template <typename List>
void RunAll(List& list, float arg) {
  // Index loop: callbacks may add callbacks while we walk.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].fn) {
      auto fn = list[i].fn;  // keep it alive even if it cancels itself
      fn(arg);
    }
  }
  std::erase_if(list, [](const auto& c) { return !c.fn; });
}
}  // namespace

void Clock::Advance(float dt) {
  if (!(dt >= 0)) dt = 0;  // a negative or NaN frame time counts as none
  ++frames_;
  accumulator_ += dt;
  while (accumulator_ >= kFixedStep) {
    accumulator_ -= kFixedStep;
    ++fixedSteps_;
    RunAll(fixed_, kFixedStep);
  }
  now_ += dt;
  RunAll(frame_, dt);

  // Due waits run in due order; a wait made by a wait's callback that is
  // already due runs in the next frame, so a zero-second loop cannot spin.
  std::vector<std::pair<double, Handle>> due;
  for (const auto& w : waits_) {
    if (w.fn && w.due <= now_) due.emplace_back(w.due, w.handle);
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [when, handle] : due) {
    for (auto& w : waits_) {
      if (w.handle != handle) continue;
      if (w.fn) {  // an earlier callback of this frame may have cancelled it
        auto fn = std::move(w.fn);
        w.fn = nullptr;
        fn();
      }
      break;
    }
  }
  std::erase_if(waits_, [](const Wait& w) { return !w.fn; });
}

}  // namespace engine
