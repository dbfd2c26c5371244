/*
 * Looks up members by name and makes the objects that a graph owns. Graph keeps libraries, classes
 * and objects behind unique_ptr, so the raw pointers it hands out stay valid while its vectors
 * grow. Objects refer to a ClassInfo and to each other by such pointers, so the graph must outlive
 * their use.
 */
#include "game/persistence/nrbf/Graph.h"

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

// The product is taken in 64 bits: lengths {3, 4} give 12, and no dimensions at all give 1.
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

// Appends without looking for an equal class; GraphBuilder::Class does that lookup before it calls
// this.
ClassInfo* Graph::AddClass(ClassInfo info) {
  classes_.push_back(std::make_unique<ClassInfo>(std::move(info)));
  return classes_.back().get();
}

template <typename T, typename... A>
T* Graph::Own(A&&... args) {
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = owned.get();
  objects_.push_back(std::move(owned));
  return raw;
}

StringObject* Graph::NewString(std::string value) { return Own<StringObject>(std::move(value)); }

ClassObject* Graph::NewObject(const ClassInfo* info) { return Own<ClassObject>(info); }

ArrayObject* Graph::NewArray(MemberType element, std::int32_t length) {
  ArrayObject* a = Own<ArrayObject>(std::move(element));
  a->lengths = {length};
  a->elements.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
  return a;
}

}  // namespace game::nrbf
