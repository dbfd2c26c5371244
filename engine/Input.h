#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen as the game sees it during one frame. Positions
// are in points from the top-left corner of the screen, y down.
struct Touch {
  int fingerId = 0;           // small number, reused once the finger is lifted
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;
  float deltaX = 0, deltaY = 0;  // movement since the previous frame
  float deltaTime = 0;           // seconds since the position last changed
};

// One step of typing into a text field.
struct TextEdit {
  enum class Kind { Type, Backspace, Enter } kind = Kind::Type;
  std::string text;  // the characters of a Type
};

// Touch input between the platform and the game. The platform reports raw
// finger events as they arrive (with its own finger keys); once per frame,
// BeginFrame turns them into the frame's touches with Unity-like phases:
// a finger is Began in the frame it lands, Moved or Stationary while it is
// down, Ended or Cancelled in the frame it lifts, and gone the frame after.
// A finger that lands and lifts between two frames is still seen: Began in
// one frame and Ended in the next.
class Input {
 public:
  Input();

  // Raw events, in points, with the platform's time in seconds.
  void FingerDown(std::int64_t key, float x, float y, double time);
  void FingerMove(std::int64_t key, float x, float y, double time);
  void FingerUp(std::int64_t key, float x, float y, double time);
  void FingerCancel(std::int64_t key, double time);
  // The mouse wheel as a pinch about (x, y): positive steps spread two
  // virtual fingers (zoom in), negative ones close them. The gesture plays
  // out over the next frames and is dropped while a real finger is down.
  void Wheel(float x, float y, float steps, double time);

  // Typing into the focused text field: characters (UTF-8), one character
  // deleted, the end of editing. Kept until the next BeginFrame, which
  // hands them to that frame.
  void TypeText(std::string_view utf8);
  void Backspace();
  void Enter();

  void BeginFrame(double now);

  std::span<const Touch> Touches() const { return touches_; }
  std::span<const TextEdit> TextEdits() const { return edits_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }

  // Pixels of the screen per point, so that code tuned in pixels can scale.
  float PixelsPerPoint() const { return pixelsPerPoint_; }
  void SetPixelsPerPoint(float ratio) { pixelsPerPoint_ = ratio; }

  // Spread of the virtual fingers for one wheel step, in points.
  static constexpr float kWheelStepPoints = 40;

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    std::int64_t key;
    float x, y;
    double time;
  };
  struct Finger {
    std::int64_t key;
    Touch touch;
    double lastChange;
    bool lifted;
  };
  struct WheelGesture {
    float x = 0, y = 0, steps = 0;
    int stage = -1;  // -1 idle; 0 land, 1 spread, 2 lift
  };

  Finger* FindFinger(std::int64_t key);
  int FreeFingerId() const;
  // Applies one event; false when it must wait for the next frame (the
  // finger already began or ended in this one).
  bool Apply(const Event& e);
  void AdvanceWheel(double now);

  std::vector<Event> pending_, deferred_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<TextEdit> pendingEdits_, edits_;
  WheelGesture wheel_;
  float queuedWheelSteps_ = 0;  // notches that came while a gesture was lifting
  float pixelsPerPoint_ = 1;
};

}  // namespace engine
