#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/UiParts.h"

namespace engine {

// One object of the scene tree. A node has a name, an active flag, children
// it owns, a placement (an anchored rectangle for screens, a world position
// for grid objects) and optional parts (image, text, button, ...). Screens
// find their nodes by name or path and bind handlers to them.
class Node {
 public:
  explicit Node(std::string name = {});
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Active flag of this node alone, and whether it and all its ancestors
  // are active (only then is it drawn and can it be pressed).
  bool IsActiveSelf() const { return active_; }
  bool IsActiveInHierarchy() const;
  // A node shown with no tween running is drawn at full opacity, however it
  // was hidden before (loaded hidden, hidden at once by a trigger); a
  // trigger's show tween sets its own fade afterwards.
  void SetActive(bool active) {
    if (active && fadeRate == 0) fade = 1;
    active_ = active;
  }
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }

  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

  // Adds a child at the end (or at `index`) and returns it.
  Node* AddChild(std::unique_ptr<Node> child, int index = -1);
  Node* CreateChild(std::string name);
  // Takes this node out of its parent and hands it to the caller.
  std::unique_ptr<Node> Detach();
  // Moves this node under another parent (at the end, or at `index`).
  void SetParent(Node& newParent, int index = -1);
  void DestroyChildren();

  // Direct child by name; the first of equal names.
  Node* FindChild(std::string_view name) const;
  // Path of child names separated by '/', relative to this node
  // ("RewardBG/Amount").
  Node* FindPath(std::string_view path) const;
  // Depth-first search of this node's descendants (not itself) by name.
  Node* FindDescendant(std::string_view name) const;
  // Names from the root's child down to this node, joined by '/'.
  std::string PathFromRoot() const;

  // Deep copy of this node and its subtree (the instantiation of a
  // template). Handlers bound to parts are copied too.
  std::unique_ptr<Node> Clone() const;

  // Placement.
  RectTransform rect;
  WorldTransform world;

  // Optional parts.
  std::optional<ImagePart> image;
  std::optional<TextPart> text;
  std::optional<ButtonPart> button;
  std::optional<SliderPart> slider;
  std::optional<TextInputPart> textInput;
  std::optional<ScrollPart> scroll;
  std::optional<LayoutGroupPart> layoutGroup;
  std::optional<AnimatorPart> animator;

  // How visible the node is drawn, 0..1: show and hide tweens move it,
  // while the active flag changes at once so game logic never waits.
  float fade = 1.0f;
  float fadeRate = 0.0f;  // per second; 0 while no tween runs
  // Free-form tag for game code (for example an entry's id).
  std::string tag;

  // Text of the text part (empty when there is none); sets it, creating
  // the part if needed.
  const std::string& GetText() const;
  void SetText(std::string value);

 private:
  std::string name_;
  bool active_ = true;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace engine
