/*
 * Resolves where nodes lie, which one a point hits, and how presses, triggers and fades change
 * them. RectOf works down from the screen rectangle and recomputes on each call, so hit tests see
 * the current tree. Tap chains HitTest to Press, which asks the button's check again before
 * running handlers. FireTrigger only sets the active flag, fade and fade rate; a tween stands
 * still until Update moves it. Nodes given to DestroyLater stay allocated in graveyard_ until
 * FlushDestroyed.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <string>

namespace engine {

Scene::Scene(float width, float height) : root_(std::make_unique<Node>("Root")), width_(width), height_(height) {}

void Scene::SetScreenSize(float width, float height) {
  width_ = width;
  height_ = height;
}

namespace {

// Counts only the active siblings before the node, so hidden entries leave no gap. A hidden node
// gets the slot it would take if shown. The node must have a parent.
int ActiveIndex(const Node& node) {
  int index = 0;
  for (const auto& sibling : node.Parent()->Children()) {
    if (sibling.get() == &node) return index;
    if (sibling->IsActiveSelf()) ++index;
  }
  return index;
}

int ActiveCount(const Node& parent) {
  int count = 0;
  for (const auto& child : parent.Children()) count += child->IsActiveSelf();
  return count;
}

}  // namespace

float Scene::ContentScale(const Node& node) {
  float scale = 1;
  // Starts at the parent: a scroll area's own zoom enlarges its content, not its own frame.
  for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
    if (n->scroll && n->scroll->zoomable) scale *= n->scroll->zoom;
  }
  return scale;
}

Rect Scene::RectOf(const Node& node) const {
  const Node* parent = node.Parent();
  if (parent == nullptr) return {0, 0, width_, height_};
  Rect p = RectOf(*parent);
  Rect r;
  // Inside a zoomed scroll area every length in points grows with the zoom.
  const float z = ContentScale(node);
  if (parent->layoutGroup) {
    // Entries of a list are placed one after the other in the parent.
    LayoutGroupPart g = *parent->layoutGroup;
    g.padding *= z;
    g.spacing *= z;
    g.cellWidth *= z;
    g.cellHeight *= z;
    int i = ActiveIndex(node);
    switch (g.kind) {
      case LayoutGroupPart::Kind::Vertical:
        r = {p.x + g.padding, p.y + g.padding + i * (g.cellHeight + g.spacing), p.w - 2 * g.padding, g.cellHeight};
        break;
      case LayoutGroupPart::Kind::Horizontal: {
        float cell = g.cellWidth, left = p.x + g.padding;
        if (g.fit) {
          // With width 390, padding 10, spacing 10 and cellWidth 100, four entries leave room 340,
          // so each is 85 wide and the row starts at 10; three keep 100 and start at 35. The floor
          // of 1 avoids dividing by zero when no entry is active.
          const int n = std::max(1, ActiveCount(*parent));
          const float room = p.w - 2 * g.padding - (n - 1) * g.spacing;
          cell = std::min(cell, room / n);
          left = p.x + (p.w - (n * cell + (n - 1) * g.spacing)) / 2;
        }
        r = {left + i * (cell + g.spacing), p.y + g.padding, cell, p.h - 2 * g.padding};
        break;
      }
      case LayoutGroupPart::Kind::Grid: {
        // n cells need only n - 1 gaps, hence the spacing added to the room. Width 390, padding
        // 10, cells 100 and spacing 10 give 380 / 110, so 3 per row, and index 4 lands in column 1
        // of row 1. At least one per row keeps the modulo below valid.
        int perRow = std::max(1, static_cast<int>((p.w - 2 * g.padding + g.spacing) / (g.cellWidth + g.spacing)));
        r = {p.x + g.padding + (i % perRow) * (g.cellWidth + g.spacing),
             p.y + g.padding + (i / perRow) * (g.cellHeight + g.spacing), g.cellWidth, g.cellHeight};
        break;
      }
    }
  } else {
    const RectTransform& t = node.rect;
    float x0 = p.x + t.anchorMinX * p.w + t.offsetMinX * z;
    float y0 = p.y + t.anchorMinY * p.h + t.offsetMinY * z;
    float x1 = p.x + t.anchorMaxX * p.w + t.offsetMaxX * z;
    float y1 = p.y + t.anchorMaxY * p.h + t.offsetMaxY * z;
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  // Only the direct parent's offset is taken off here; those of outer scroll areas are already in
  // p.
  if (parent->scroll) {
    r.x -= parent->scroll->scrollX;
    r.y -= parent->scroll->scrollY;
  }
  return r;
}

Node* Scene::HitTestNode(const Node& node, float x, float y) const {
  if (!node.IsActiveSelf()) return nullptr;
  Rect r = RectOf(node);
  // A scroll area clips its content: nothing outside it can be tapped.
  if (node.scroll && !r.Contains(x, y)) return nullptr;
  // Later children are drawn on top, so they are asked first.
  const auto& children = node.Children();
  // Children are asked even when the point is outside this node, since only scroll areas clip.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Node* hit = HitTestNode(**it, x, y)) return hit;
  }
  bool takesTaps = node.button || node.slider || node.textInput || node.scroll ||
                   (node.image && node.image->raycastTarget);
  if (takesTaps && r.Contains(x, y)) return const_cast<Node*>(&node);
  return nullptr;
}

Node* Scene::HitTest(float x, float y) const {
  const auto& children = root_->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Node* hit = HitTestNode(**it, x, y)) return hit;
  }
  return nullptr;
}

Node* Scene::Tap(float x, float y) {
  Node* hit = HitTest(x, y);
  // The tap goes to the control that holds the hit node, as an image
  // inside a button passes its tap to the button.
  for (Node* n = hit; n != nullptr; n = n->Parent()) {
    // The nearest button decides: if it refuses, no outer button is tried.
    if (n->button) return Press(*n) ? n : nullptr;
  }
  return nullptr;
}

bool Scene::IsEnabled(const Node& node) { return node.button && node.button->interactable && node.button->enabled; }

bool Scene::Press(Node& node) {
  if (!node.button || !node.button->interactable || !node.IsActiveInHierarchy()) return false;
  // Asked afresh: the state may have changed since the frame began.
  if (node.button->enabledWhen) node.button->enabled = node.button->enabledWhen();
  if (!node.button->enabled) {
    if (node.button->onRefusedPress) {
      auto explain = node.button->onRefusedPress;  // the handler may destroy the node
      explain();
    }
    return false;
  }
  if (onAnyPress) onAnyPress(node);
  if (node.button->onPress) {
    auto handler = node.button->onPress;  // the handler may destroy the node
    handler();
  }
  return true;
}

void Scene::FireTrigger(Node& controller, std::string_view trigger) {
  if (!controller.animator) controller.animator.emplace();
  AnimatorPart& anim = *controller.animator;
  anim.fired.emplace_back(trigger);
  const std::vector<TriggerAction>* actions = nullptr;
  bool atOnce = false;
  if (auto it = anim.triggers.find(std::string(trigger)); it != anim.triggers.end()) {
    actions = &it->second;
  } else if (auto force = trigger.find("Force"); force != std::string_view::npos) {
    // The 5 is the length of "Force": "ShowForcePanel" looks up "ShowPanel".
    std::string plain = std::string(trigger.substr(0, force)) + std::string(trigger.substr(force + 5));
    if (auto it2 = anim.triggers.find(plain); it2 != anim.triggers.end()) {
      actions = &it2->second;
      atOnce = true;
    }
  }
  if (actions == nullptr) return;
  for (const TriggerAction& action : *actions) {
    Node* target = action.path.empty() ? &controller : controller.FindPath(action.path);
    if (target == nullptr) continue;
    // Read before SetActive overwrites it: a node already shown keeps its current fade instead of
    // blinking back to nothing.
    bool wasShown = target->IsActiveSelf();
    target->SetActive(action.show);
    float tween = atOnce ? 0.0f : action.tweenSeconds;
    if (tween <= 0) {
      target->fade = action.show ? 1.0f : 0.0f;
    } else if (action.show && !wasShown) {
      target->fade = 0.0f;  // fades in from nothing
    }
    target->fadeRate = tween > 0 ? 1.0f / tween : 0.0f;
  }
}

void Scene::UpdateNode(Node& node, float dt, bool shown) {
  if (node.fadeRate > 0) {
    float target = node.IsActiveSelf() ? 1.0f : 0.0f;
    float step = node.fadeRate * dt;
    // min and max stop the step at the target exactly, so the equality test below ends the tween.
    // A 0.15 second tween has a rate of about 6.67, so a dt of 0.05 moves the fade by a third.
    node.fade = node.fade < target ? std::min(target, node.fade + step) : std::max(target, node.fade - step);
    if (node.fade == target) node.fadeRate = 0;
  }
  shown = shown && node.IsActiveSelf();
  // Only buttons on screen are asked: the check is game code.
  if (shown && node.button && node.button->enabledWhen) node.button->enabled = node.button->enabledWhen();
  // Recurses into hidden nodes too, with shown false, so that tweens below them still finish.
  for (const auto& c : node.Children()) UpdateNode(*c, dt, shown);
}

void Scene::Update(float dt) { UpdateNode(*root_, dt, true); }

void Scene::DestroyLater(Node& node) {
  if (auto owned = node.Detach()) graveyard_.push_back(std::move(owned));
}

}  // namespace engine
