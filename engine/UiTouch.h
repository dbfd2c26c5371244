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
// (so a list of buttons still takes taps). A button shows itself pressed
// while lifting the finger would press it. Touches that land elsewhere are
// left to the world (the camera, the grid), which asks IsCaptured.
class UiTouch {
 public:
  static constexpr float kTapSlop = 12;  // points

  void Update(Scene& scene, std::span<const Touch> touches, std::span<const TextEdit> edits = {});
  void Update(Scene& scene, const Input& input) { Update(scene, input.Touches(), input.TextEdits()); }

  // The text field being typed into (a tap on one focuses it; a touch
  // anywhere else, or Enter, ends the editing and tells the field), or null.
  Node* Focused() const { return focused_; }
  void EndEditing();
  // Whether a tap at this point would focus a text field: the nearest
  // control under it is one.
  static bool LandsOnTextField(const Scene& scene, float x, float y);
  // Characters of UTF-8 text (a field's limit counts these).
  static std::size_t CountCharacters(std::string_view utf8);
  // Whether the touch with this finger id belongs to a control.
  bool IsCaptured(int fingerId) const;

 private:
  struct Grab {
    int fingerId;
    Node* button;  // pressed on lift, if still a tap
    Node* slider;
    Node* scroll;
    Node* input;  // a text field: focused on lift, if still a tap
    float travelled;
    float x, y;  // where the finger is now
  };
  void MarkPressed(Scene& scene);
  void Type(const TextEdit& edit);
  static void SetSlider(Scene& scene, Node& node, float x);
  static void Scroll(Scene& scene, Node& node, float dx, float dy);
  struct Spot {
    float x, y;
  };
  // One finger of two on a zoomable area moved; the other stands still.
  static void Pinch(Scene& scene, Node& node, Spot movedFrom, Spot movedTo, Spot still);

  std::vector<Grab> grabs_;
  Node* focused_ = nullptr;
};

}  // namespace engine
