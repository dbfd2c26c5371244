/*
 * Keeps the scene tree consistent while nodes are added, moved, searched and copied. Two links
 * form each edge: the parent's children_ owns the child, and the child's parent_ points back
 * without owning. AddChild and Detach are where parent_ changes, and the other methods that move
 * or create children go through them, so the two links stay in step.
 */
#include "engine/Node.h"

#include <algorithm>

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}
Node::~Node() = default;

bool Node::IsActiveInHierarchy() const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (!n->active_) return false;
  }
  return true;
}

Node* Node::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int Node::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// The parent is saved first because Detach clears parent_. The index counts positions after
// removal: in A, B, C, moving A to 1 gives B, A, C. A negative or too large index means the end.
void Node::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  Node* parent = parent_;
  auto self = Detach();
  parent->AddChild(std::move(self), index);
}

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
  if (!child) return nullptr;
  child->parent_ = this;
  Node* raw = child.get();
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
  return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// The pointer is moved out before the erase, which would otherwise destroy this node. A caller
// that drops the result destroys the node and its subtree. A root gives null.
std::unique_ptr<Node> Node::Detach() {
  if (parent_ == nullptr) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node& newParent, int index) {
  // Refuse to move a node under itself or one of its own descendants.
  for (const Node* n = &newParent; n != nullptr; n = n->parent_) {
    if (n == this) return;
  }
  auto self = Detach();
  if (!self) return;  // a root cannot be re-parented: nothing owns it here
  newParent.AddChild(std::move(self), index);
}

void Node::DestroyChildren() { children_.clear(); }

Node* Node::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// Empty parts are skipped, so "A//B/" finds the same node as "A/B", and an empty path gives this
// node itself.
Node* Node::FindPath(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    current = current->FindChild(part);
    if (current == nullptr) return nullptr;
  }
  return const_cast<Node*>(current);
}

// A child's subtree is searched before its next sibling, so a deep match under the first child
// wins over a direct child further on.
Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

std::string Node::PathFromRoot() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n != nullptr && n->parent_ != nullptr; n = n->parent_) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name_;
  }
  return path;
}

// Fields are copied by hand, so a new one must be added here or clones lose it. The copy has no
// parent until it is added somewhere.
std::unique_ptr<Node> Node::Clone() const {
  auto copy = std::make_unique<Node>(name_);
  copy->active_ = active_;
  copy->rect = rect;
  copy->world = world;
  copy->image = image;
  copy->text = text;
  copy->button = button;
  copy->slider = slider;
  copy->textInput = textInput;
  copy->scroll = scroll;
  copy->layoutGroup = layoutGroup;
  copy->animator = animator;
  copy->fade = fade;
  copy->fadeRate = fadeRate;
  copy->tag = tag;
  for (const auto& c : children_) copy->AddChild(c->Clone());
  return copy;
}

const std::string& Node::GetText() const {
  // Gives the returned reference something lasting to point at when there is no text part.
  static const std::string kEmpty;
  return text ? text->text : kEmpty;
}

void Node::SetText(std::string value) {
  if (!text) text.emplace();
  text->text = std::move(value);
}

}  // namespace engine
