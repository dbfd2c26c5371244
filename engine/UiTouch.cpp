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

void UiTouch::Pinch(Scene& scene, Node& node, Spot movedFrom, Spot movedTo, Spot still) {
  ScrollPart& s = *node.scroll;
  const float before = std::hypot(movedFrom.x - still.x, movedFrom.y - still.y);
  const float after = std::hypot(movedTo.x - still.x, movedTo.y - still.y);
  if (before < 1 || after < 1) return;
  const Rect view = scene.RectOf(node);
  // The content point under the fingers' middle stays under it while the
  // content grows or shrinks with the gap and follows the middle.
  const Spot midBefore{(movedFrom.x + still.x) / 2, (movedFrom.y + still.y) / 2};
  const Spot midAfter{(movedTo.x + still.x) / 2, (movedTo.y + still.y) / 2};
  const float contentX = (midBefore.x - view.x + s.scrollX) / s.zoom;
  const float contentY = (midBefore.y - view.y + s.scrollY) / s.zoom;
  s.zoom = std::clamp(s.zoom * after / before, s.minZoom, s.maxZoom);
  if (s.horizontal) s.scrollX = contentX * s.zoom - (midAfter.x - view.x);
  if (s.vertical) s.scrollY = contentY * s.zoom - (midAfter.y - view.y);
  Scroll(scene, node, 0, 0);  // back within the content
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

bool UiTouch::LandsOnTextField(const Scene& scene, float x, float y) {
  for (Node* n = scene.HitTest(x, y); n != nullptr; n = n->Parent()) {
    if (n->textInput) return n->IsActiveInHierarchy();
    if (n->button || n->slider || n->scroll) return false;
  }
  return false;
}

std::size_t UiTouch::CountCharacters(std::string_view utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

void UiTouch::EndEditing() {
  Node* field = focused_;
  focused_ = nullptr;
  if (field && field->textInput && field->textInput->onEndEdit) {
    auto handler = field->textInput->onEndEdit;
    handler(field->GetText());
  }
}

void UiTouch::Type(const TextEdit& edit) {
  if (!focused_ || !focused_->textInput) return;
  std::string text = focused_->GetText();
  switch (edit.kind) {
    case TextEdit::Kind::Type: {
      const int limit = focused_->textInput->characterLimit;
      // Typed characters go in one by one, up to the field's limit.
      for (std::size_t i = 0; i < edit.text.size();) {
        std::size_t len = 1;
        while (i + len < edit.text.size() && (static_cast<unsigned char>(edit.text[i + len]) & 0xC0) == 0x80) ++len;
        if (limit > 0 && CountCharacters(text) >= static_cast<std::size_t>(limit)) break;
        const char c = edit.text[i];
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) text.append(edit.text, i, len);
        i += len;
      }
      break;
    }
    case TextEdit::Kind::Backspace:
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
      if (!text.empty()) text.pop_back();
      break;
    case TextEdit::Kind::Enter:
      EndEditing();
      return;
  }
  focused_->SetText(std::move(text));
}

void UiTouch::Update(Scene& scene, std::span<const Touch> touches, std::span<const TextEdit> edits) {
  for (Grab& g : grabs_) {
    for (Node** n : {&g.button, &g.slider, &g.scroll, &g.input}) {
      if (*n != nullptr && !InTree(scene.Root(), *n)) *n = nullptr;
    }
  }
  for (Grab& g : grabs_) {
    if (g.button && g.button->button) g.button->button->pressed = false;
  }
  if (focused_ && !InTree(scene.Root(), focused_)) focused_ = nullptr;  // destroyed: nobody to tell
  if (focused_ && !focused_->IsActiveInHierarchy()) EndEditing();     // its screen closed: keep what was typed
  for (const TextEdit& e : edits) Type(e);
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Began) {
      Node* hit = scene.HitTest(t.x, t.y);
      // A touch anywhere but the field being typed into ends the typing.
      if (focused_ && !InTree(*focused_, hit)) EndEditing();
      if (hit == nullptr) continue;
      Grab g{t.fingerId, nullptr, nullptr, nullptr, nullptr, 0, t.x, t.y};
      // The nearest control decides; a button may sit in a scroll area
      // (tap the entry, drag the list), a slider keeps the touch to itself.
      for (Node* n = hit; n != nullptr; n = n->Parent()) {
        if (!g.button && !g.slider && !g.scroll && !g.input) {
          if (n->button) g.button = n;
          else if (n->slider) g.slider = n;
          else if (n->textInput) g.input = n;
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
    g.x = t.x;
    g.y = t.y;
    if (g.slider && (t.deltaX != 0 || t.deltaY != 0)) SetSlider(scene, *g.slider, t.x);
    // A second finger on the same zoomable area makes the pair a pinch,
    // which neither presses a button nor drags alone.
    Grab* other = nullptr;
    if (g.scroll && g.scroll->scroll->zoomable) {
      for (Grab& o : grabs_) {
        if (&o != &g && o.scroll == g.scroll) other = &o;
      }
    }
    if (other != nullptr) {
      if (t.deltaX != 0 || t.deltaY != 0) {
        Pinch(scene, *g.scroll, {t.x - t.deltaX, t.y - t.deltaY}, {t.x, t.y}, {other->x, other->y});
      }
      g.travelled = std::max(g.travelled, kTapSlop);
      other->travelled = std::max(other->travelled, kTapSlop);
    } else if (g.scroll && g.travelled > kTapSlop) {
      // The first move past the slop carries only the part beyond it, so the
      // list does not jump.
      float share = before >= kTapSlop ? 1.0f : (g.travelled - kTapSlop) / std::max(1e-6f, g.travelled - before);
      Scroll(scene, *g.scroll, t.deltaX * share, t.deltaY * share);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
      Node* control = g.button ? g.button : g.input;
      bool tap = t.phase == TouchPhase::Ended && control && g.travelled < kTapSlop &&
                 scene.RectOf(*control).Contains(t.x, t.y);
      grabs_.erase(it);
      if (tap && control->button) scene.Press(*control);
      if (tap && control->textInput && control->IsActiveInHierarchy()) focused_ = control;
    }
  }
  MarkPressed(scene);
}

void UiTouch::MarkPressed(Scene& scene) {
  for (const Grab& g : grabs_) {
    Node* b = g.button;
    if (b == nullptr || !b->button || !InTree(scene.Root(), b)) continue;  // a press may have destroyed it
    if (g.travelled < kTapSlop && b->IsActiveInHierarchy() && Scene::IsEnabled(*b) && scene.RectOf(*b).Contains(g.x, g.y)) {
      b->button->pressed = true;
    }
  }
}

}  // namespace engine
