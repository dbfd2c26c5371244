#pragma once
#include <span>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"

namespace engine {

// Routes the frame's touches to the scene's controls. A touch that lands
// on a control belongs to it until it lifts: a button is pressed when the
// touch lifts over it having moved less than kTapSlop; a slider follows the
// finger; a scroll area follows the finger once it has moved past kTapSlop
// (so a list of buttons still takes taps). Touches that land elsewhere are
// left to the world (the camera, the grid), which asks IsCaptured.
class UiTouch {
 public:
  static constexpr float kTapSlop = 12;  // points

  void Update(Scene& scene, std::span<const Touch> touches);
  void Update(Scene& scene, const Input& input) { Update(scene, input.Touches()); }
  // Whether the touch with this finger id belongs to a control.
  bool IsCaptured(int fingerId) const;

 private:
  struct Grab {
    int fingerId;
    Node* button;  // pressed on lift, if still a tap
    Node* slider;
    Node* scroll;
    float travelled;
  };
  static void SetSlider(Scene& scene, Node& node, float x);
  static void Scroll(Scene& scene, Node& node, float dx, float dy);

  std::vector<Grab> grabs_;
};

}  // namespace engine
