#include "engine/UiTouch.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool UiTouch::IsCaptured(int fingerId) const {
  return std::any_of(grabs_.begin(), grabs_.end(), [fingerId](const Grab& g) { return g.fingerId == fingerId; });
}

void UiTouch::SetSlider(Scene& scene, Node& node, float x) {
  SliderPart& s = *node.slider;
  Rect r = scene.RectOf(node);
  float t = r.w > 0 ? std::clamp((x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
  float value = s.minValue + t * (s.maxValue - s.minValue);
  if (s.wholeNumbers) value = std::round(value);
  if (value == s.value) return;
  s.value = value;
  if (s.onValueChanged) s.onValueChanged(value);
}

void UiTouch::Scroll(Scene& scene, Node& node, float dx, float dy) {
  ScrollPart& s = *node.scroll;
  Rect view = scene.RectOf(node);
  // The content's extent: its children's rectangles, taken back to where
  // they sit without scrolling.
  float right = 0, bottom = 0;
  for (const auto& child : node.Children()) {
    if (!child->IsActiveSelf()) continue;
    Rect c = scene.RectOf(*child);
    right = std::max(right, c.x + c.w + s.scrollX - view.x);
    bottom = std::max(bottom, c.y + c.h + s.scrollY - view.y);
  }
  if (node.layoutGroup) {
    right += node.layoutGroup->padding;
    bottom += node.layoutGroup->padding;
  }
  if (s.horizontal) s.scrollX = std::clamp(s.scrollX - dx, 0.0f, std::max(0.0f, right - view.w));
  if (s.vertical) s.scrollY = std::clamp(s.scrollY - dy, 0.0f, std::max(0.0f, bottom - view.h));
}

namespace {

// Whether the node is still in the tree: a screen may have destroyed it
// while the finger was down. Compares pointers only.
bool InTree(const Node& node, const Node* target) {
  if (&node == target) return true;
  for (const auto& child : node.Children()) {
    if (InTree(*child, target)) return true;
  }
  return false;
}

}  // namespace

void UiTouch::Update(Scene& scene, std::span<const Touch> touches) {
  for (Grab& g : grabs_) {
    for (Node** n : {&g.button, &g.slider, &g.scroll}) {
      if (*n != nullptr && !InTree(scene.Root(), *n)) *n = nullptr;
    }
  }
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Began) {
      Node* hit = scene.HitTest(t.x, t.y);
      if (hit == nullptr) continue;
      Grab g{t.fingerId, nullptr, nullptr, nullptr, 0};
      // The nearest control decides; a button may sit in a scroll area
      // (tap the entry, drag the list), a slider keeps the touch to itself.
      for (Node* n = hit; n != nullptr; n = n->Parent()) {
        if (!g.button && !g.slider && !g.scroll) {
          if (n->button) g.button = n;
          else if (n->slider) g.slider = n;
          else if (n->scroll) g.scroll = n;
        } else if (g.button && !g.scroll && n->scroll) {
          g.scroll = n;
        }
      }
      grabs_.erase(std::remove_if(grabs_.begin(), grabs_.end(), [&](const Grab& o) { return o.fingerId == t.fingerId; }),
                   grabs_.end());
      grabs_.push_back(g);
      if (g.slider) SetSlider(scene, *g.slider, t.x);
      continue;
    }
    auto it = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grab& g) { return g.fingerId == t.fingerId; });
    if (it == grabs_.end()) continue;
    Grab& g = *it;
    float before = g.travelled;
    g.travelled += std::hypot(t.deltaX, t.deltaY);
    if (g.slider && (t.deltaX != 0 || t.deltaY != 0)) SetSlider(scene, *g.slider, t.x);
    if (g.scroll && g.travelled > kTapSlop) {
      // The first move past the slop carries only the part beyond it, so the
      // list does not jump.
      float share = before >= kTapSlop ? 1.0f : (g.travelled - kTapSlop) / std::max(1e-6f, g.travelled - before);
      Scroll(scene, *g.scroll, t.deltaX * share, t.deltaY * share);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
      bool tap = t.phase == TouchPhase::Ended && g.button && g.travelled < kTapSlop &&
                 scene.RectOf(*g.button).Contains(t.x, t.y);
      Node* button = g.button;
      grabs_.erase(it);
      if (tap) scene.Press(*button);
    }
  }
}

}  // namespace engine
