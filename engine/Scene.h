#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

// The tree of screen objects under one root that covers the screen, with
// what the tree needs as a whole: rectangles resolved from anchors and list
// layouts, the hit test of taps, animation triggers with their tweens, and
// destruction deferred to the end of the frame.
class Scene {
 public:
  Scene(float width = 390, float height = 844);

  Node& Root() { return *root_; }
  const Node& Root() const { return *root_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetScreenSize(float width, float height);

  // The node's rectangle on screen, in points, from the top-left corner.
  Rect RectOf(const Node& node) const;

  // The topmost shown node that takes taps at the point (an image that is
  // a raycast target, or a control), or null.
  Node* HitTest(float x, float y) const;
  bool IsOverUi(float x, float y) const { return HitTest(x, y) != nullptr; }
  // Presses the control under the point, if any; returns it.
  Node* Tap(float x, float y);
  // Presses a button: only a shown, interactable button reacts.
  bool Press(Node& node);
  // Called for every press before the button's own handler (the game
  // plays its click sound here).
  std::function<void(Node&)> onAnyPress;

  // Taps and drags of a frame's touches on the controls: a finger that
  // lands on a button and lifts over it presses it; a drag from a slider
  // moves the slider; a drag in a scroll area scrolls it (and is no tap).
  void HandleTouches(std::span<const Touch> touches);
  static constexpr float kTapSlop = 12;  // points a tap may wander

  // Fires an animation trigger on a controller: records it and shows or
  // hides the nodes the trigger names. A trigger "XForceY" with no actions
  // of its own does what "XY" does, at once.
  void FireTrigger(Node& controller, std::string_view trigger);

  // Advances show and hide tweens.
  void Update(float dt);

  // Takes a node out of the tree now and frees it at the end of the frame,
  // so that a handler may destroy the node that is calling it.
  void DestroyLater(Node& node);
  void FlushDestroyed() { graveyard_.clear(); }

 private:
  Node* HitTestNode(const Node& node, float x, float y) const;
  void UpdateFades(Node& node, float dt);

  std::unique_ptr<Node> root_;
  float width_, height_;
  std::vector<std::unique_ptr<Node>> graveyard_;

  struct Pointer {
    int fingerId;
    Node* control;  // the button, slider or input under the finger at first
    Node* scroller; // the scroll area around it, if any
    float startX, startY, lastX, lastY;
    bool dragging;
  };
  bool Contains(const Node* node) const;
  void SetSliderFromX(Node& slider, float x);
  std::vector<Pointer> pointers_;
};

}  // namespace engine
