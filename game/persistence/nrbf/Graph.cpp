/*
 * Builds a graph and manages the lifetime of what it holds. Objects and the values of class
 * objects lie in the arena, which frees memory without running destructors; strings and arrays are
 * therefore also listed in toEnd_, and EndObjects destroys them while the arena still stands.
 * Libraries and classes have heap blocks of their own, so pointers to them survive the growth of
 * their vectors.
 */
#include "game/persistence/nrbf/Graph.h"

#include <memory>
#include <new>

namespace game::nrbf {

int ClassInfo::IndexOf(std::string_view member) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return static_cast<int>(i);
  return -1;
}

const Value* ClassObject::Find(std::string_view member) const {
  int i = info->IndexOf(member);
  return i < 0 ? nullptr : &values[i];
}

Value* ClassObject::Find(std::string_view member) {
  int i = info->IndexOf(member);
  return i < 0 ? nullptr : &values[i];
}

// Multiplied in 64 bits, since two lengths of 65536 already pass the 32-bit range. Lengths 3 and 4
// give 12.
std::int64_t ArrayObject::Length() const {
  std::int64_t n = 1;
  for (std::int32_t l : lengths) n *= l;
  return n;
}

const Library* Graph::AddLibrary(std::string_view name) {
  for (const auto& lib : libraries_)
    if (lib->name == name) return lib.get();
  libraries_.push_back(std::make_unique<Library>(Library{std::string(name)}));
  return libraries_.back().get();
}

// The index is the class's position in classes_. Unlike AddLibrary, this adds a new entry even for
// a name already there.
ClassInfo* Graph::AddClass(ClassInfo info) {
  info.index = static_cast<std::uint32_t>(classes_.size());
  classes_.push_back(std::make_unique<ClassInfo>(std::move(info)));
  return classes_.back().get();
}

Graph::Graph() : arena_(std::make_unique<nrbf::Arena>()) {}

Graph::~Graph() { EndObjects(); }

Graph::Graph(Graph&& other) noexcept
    : root(other.root),
      arena_(std::move(other.arena_)),
      libraries_(std::move(other.libraries_)),
      classes_(std::move(other.classes_)),
      objectCount_(other.objectCount_),
      toEnd_(std::move(other.toEnd_)) {
  // The objects keep their addresses, as only ownership of the arena moves. The source must forget
  // them, or both graphs would destroy them.
  other.root = nullptr;
  other.objectCount_ = 0;
  other.toEnd_.clear();
}

Graph& Graph::operator=(Graph&& other) noexcept {
  if (this == &other) return *this;
  // Must come before arena_ is replaced, which frees the memory these objects lie in.
  EndObjects();
  root = other.root;
  arena_ = std::move(other.arena_);
  libraries_ = std::move(other.libraries_);
  classes_ = std::move(other.classes_);
  objectCount_ = other.objectCount_;
  toEnd_ = std::move(other.toEnd_);
  other.root = nullptr;
  other.objectCount_ = 0;
  other.toEnd_.clear();
  return *this;
}

void Graph::EndObjects() {
  for (Object* o : toEnd_) {
    if (o->kind == ObjectKind::String)
      static_cast<StringObject*>(o)->~StringObject();
    else
      static_cast<ArrayObject*>(o)->~ArrayObject();
  }
  toEnd_.clear();
}

// Needs arena_ to be set, so callers go through Arena() first. The running count becomes the
// object's first constructor argument.
template <typename T, typename... A>
T* Graph::Own(A&&... args) {
  void* at = arena_->Allocate(sizeof(T), alignof(T));
  return new (at) T(objectCount_++, std::forward<A>(args)...);
}

nrbf::Arena* Graph::Arena() {
  // A graph moved from gets a fresh arena when it is built again.
  if (!arena_) arena_ = std::make_unique<nrbf::Arena>();
  return arena_.get();
}

StringObject* Graph::NewString(std::string value) {
  Arena();
  StringObject* s = Own<StringObject>(std::move(value));
  toEnd_.push_back(s);
  return s;
}

// A struct of two ints (a tile position, the commonest object of a save)
// then fills one cache line with its values.
static_assert(sizeof(ClassObject) <= 32);

// Not listed in toEnd_: no destructor is run for a class object or its values. A class without
// members gets null slots.
ClassObject* Graph::NewObject(const ClassInfo* info) {
  // The object first, then its values, so that one read brings in both.
  void* at = Arena()->Allocate(sizeof(ClassObject), alignof(ClassObject));
  const std::size_t n = info->memberNames.size();
  Value* slots = n ? static_cast<Value*>(arena_->Allocate(n * sizeof(Value), alignof(Value))) : nullptr;
  std::uninitialized_value_construct_n(slots, n);
  return new (at) ClassObject(objectCount_++, info, slots);
}

ArrayObject* Graph::NewArray(MemberType element, std::int32_t length) {
  ArrayObject* a = Own<ArrayObject>(std::move(element), Arena());
  toEnd_.push_back(a);
  a->lengths = {length};
  // A negative length stays in `lengths` as given but makes no elements.
  a->elements.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
  return a;
}

}  // namespace game::nrbf
