#include "engine/Input.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Keys of the two virtual fingers of a wheel pinch; no platform uses them.
constexpr std::int64_t kWheelKeyA = std::numeric_limits<std::int64_t>::min() + 1;
constexpr std::int64_t kWheelKeyB = std::numeric_limits<std::int64_t>::min() + 2;
constexpr float kWheelRestSpread = 120;  // points between the virtual fingers at rest
constexpr float kWheelMinSpread = 20;

bool IsLiftPhase(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }
}  // namespace

Input::Input() {
  pending_.reserve(64);
  deferred_.reserve(64);
  fingers_.reserve(10);
  touches_.reserve(10);
}

void Input::FingerDown(std::int64_t key, float x, float y, double time) { pending_.push_back({Kind::Down, key, x, y, time}); }
void Input::FingerMove(std::int64_t key, float x, float y, double time) { pending_.push_back({Kind::Move, key, x, y, time}); }
void Input::FingerUp(std::int64_t key, float x, float y, double time) { pending_.push_back({Kind::Up, key, x, y, time}); }
void Input::FingerCancel(std::int64_t key, double time) { pending_.push_back({Kind::Cancel, key, 0, 0, time}); }

void Input::Wheel(float x, float y, float steps, double) {
  if (steps == 0) return;
  if (wheel_.stage < 0) wheel_ = {x, y, steps, 0};
  else if (wheel_.stage <= 1) wheel_.steps += steps;  // joins the spread still to come
  else queuedWheelSteps_ += steps;                    // starts the next gesture
}

Input::Finger* Input::FindFinger(std::int64_t key) {
  for (Finger& f : fingers_) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

int Input::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.touch.fingerId == id; });
    if (!used) return id;
  }
}

bool Input::Apply(const Event& e) {
  Finger* f = FindFinger(e.key);
  if (e.kind == Kind::Down && f != nullptr) {
    if (IsLiftPhase(f->touch.phase)) return false;  // lifted this frame: land again in the next
    return Apply({Kind::Move, e.key, e.x, e.y, e.time});  // landing twice without a lift: a move
  }
  if (e.kind == Kind::Down) {
    Finger nf{e.key, {}, e.time, false};
    nf.touch.fingerId = FreeFingerId();
    nf.touch.phase = TouchPhase::Began;
    nf.touch.x = e.x;
    nf.touch.y = e.y;
    fingers_.push_back(nf);
    return true;
  }
  if (f == nullptr) return true;  // an event of a finger we never saw land: dropped
  Touch& t = f->touch;
  if (IsLiftPhase(t.phase)) return true;  // nothing follows a lift
  if (e.kind == Kind::Move) {
    if (e.x == t.x && e.y == t.y) return true;
    if (t.phase == TouchPhase::Began) {
      // Landed this frame: the game sees it land first, then move.
      return false;
    }
    t.deltaX += e.x - t.x;
    t.deltaY += e.y - t.y;
    t.x = e.x;
    t.y = e.y;
    t.deltaTime = static_cast<float>(e.time - f->lastChange);
    f->lastChange = e.time;
    t.phase = TouchPhase::Moved;
    return true;
  }
  if (t.phase == TouchPhase::Began) return false;  // lift it in the next frame
  if (e.kind == Kind::Up) {
    t.deltaX += e.x - t.x;
    t.deltaY += e.y - t.y;
    t.x = e.x;
    t.y = e.y;
  }
  t.deltaTime = static_cast<float>(e.time - f->lastChange);
  f->lastChange = e.time;
  t.phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
  return true;
}

void Input::AdvanceWheel(double now) {
  if (wheel_.stage < 0) return;
  bool realFinger = std::any_of(fingers_.begin(), fingers_.end(),
                                [](const Finger& f) { return f.key != kWheelKeyA && f.key != kWheelKeyB; });
  if (realFinger && wheel_.stage == 0) {
    wheel_.stage = -1;
    return;
  }
  // Spreading starts close together, closing starts wide apart, so that a
  // step always has room to act.
  float start = wheel_.steps > 0 ? kWheelRestSpread : kWheelRestSpread + 4 * kWheelStepPoints;
  float half = start / 2;
  switch (wheel_.stage) {
    case 0:
      pending_.insert(pending_.begin(), {Kind::Down, kWheelKeyB, wheel_.x + half, wheel_.y, now});
      pending_.insert(pending_.begin(), {Kind::Down, kWheelKeyA, wheel_.x - half, wheel_.y, now});
      wheel_.stage = 1;
      break;
    case 1: {
      float spread = std::max(kWheelMinSpread, start + wheel_.steps * kWheelStepPoints) / 2;
      FingerMove(kWheelKeyA, wheel_.x - spread, wheel_.y, now);
      FingerMove(kWheelKeyB, wheel_.x + spread, wheel_.y, now);
      wheel_.stage = 2;
      break;
    }
    default:
      if (Finger* a = FindFinger(kWheelKeyA)) FingerUp(kWheelKeyA, a->touch.x, a->touch.y, now);
      if (Finger* b = FindFinger(kWheelKeyB)) FingerUp(kWheelKeyB, b->touch.x, b->touch.y, now);
      wheel_.stage = -1;
      if (queuedWheelSteps_ != 0) {
        wheel_ = {wheel_.x, wheel_.y, queuedWheelSteps_, 0};
        queuedWheelSteps_ = 0;
      }
      break;
  }
}

void Input::TypeText(std::string_view utf8) {
  if (!utf8.empty()) pendingEdits_.push_back({TextEdit::Kind::Type, std::string(utf8)});
}
void Input::Backspace() { pendingEdits_.push_back({TextEdit::Kind::Backspace, {}}); }
void Input::Enter() { pendingEdits_.push_back({TextEdit::Kind::Enter, {}}); }

void Input::BeginFrame(double now) {
  edits_.swap(pendingEdits_);
  pendingEdits_.clear();
  std::erase_if(fingers_, [](const Finger& f) { return IsLiftPhase(f.touch.phase); });
  for (Finger& f : fingers_) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaX = f.touch.deltaY = 0;
  }
  AdvanceWheel(now);

  // Events that cannot happen in this frame wait for the next, and so does
  // every later event of the same finger, to keep each finger's order.
  deferred_.clear();
  for (const Event& e : pending_) {
    bool blocked = std::any_of(deferred_.begin(), deferred_.end(), [&](const Event& d) { return d.key == e.key; });
    if (blocked || !Apply(e)) deferred_.push_back(e);
  }
  std::swap(pending_, deferred_);

  touches_.clear();
  for (Finger& f : fingers_) {
    if (f.touch.phase == TouchPhase::Stationary) f.touch.deltaTime = static_cast<float>(now - f.lastChange);
    if (f.touch.phase == TouchPhase::Began) f.touch.deltaTime = 0;
    touches_.push_back(f.touch);
  }
}

}  // namespace engine
