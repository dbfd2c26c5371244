#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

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
  // How many times its authored size a node is drawn: the product of the
  // zooms of the zoomable scroll areas it lies in.
  static float ContentScale(const Node& node);

  // The topmost shown node that takes taps at the point (an image that is
  // a raycast target, or a control), or null.
  Node* HitTest(float x, float y) const;
  bool IsOverUi(float x, float y) const { return HitTest(x, y) != nullptr; }
  // Presses the control under the point, if any; returns it.
  Node* Tap(float x, float y);
  // Presses a button: only a shown, interactable button whose enabled
  // check agrees reacts.
  bool Press(Node& node);
  // Whether the button would react to a press (the last frame's answer of
  // its enabled check, and its interactable flag); false for a non-button.
  static bool IsEnabled(const Node& node);
  // Called for every press before the button's own handler (the game
  // plays its click sound here).
  std::function<void(Node&)> onAnyPress;

  // Fires an animation trigger on a controller: records it and shows or
  // hides the nodes the trigger names. A trigger "XForceY" with no actions
  // of its own does what "XY" does, at once.
  void FireTrigger(Node& controller, std::string_view trigger);

  // Advances show and hide tweens and asks the shown buttons whether they
  // are enabled.
  void Update(float dt);

  // Takes a node out of the tree now and frees it at the end of the frame,
  // so that a handler may destroy the node that is calling it.
  void DestroyLater(Node& node);
  void FlushDestroyed() { graveyard_.clear(); }

 private:
  Node* HitTestNode(const Node& node, float x, float y) const;
  void UpdateNode(Node& node, float dt, bool shown);

  std::unique_ptr<Node> root_;
  float width_, height_;
  std::vector<std::unique_ptr<Node>> graveyard_;
};

}  // namespace engine
