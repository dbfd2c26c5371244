#pragma once
#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/nrbf/Arena.h"
#include "game/persistence/nrbf/Enums.h"

// A generic object graph in the shape of Microsoft's [MS-NRBF] format:
// class objects with named, typed members, strings and arrays, reached
// through plain pointers so that shared objects and cycles are natural.
// The graph owns every object it holds; nothing here knows the game.
namespace game::nrbf {

struct Object;

// One member or array element: null, a primitive written raw, or a pointer
// to an object of the same graph.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Primitive, Object };

  Value() = default;
  static Value Bool(bool v) { return Make(PrimitiveType::Boolean, [&](Value& x) { x.u_.b = v; }); }
  static Value Byte(std::uint8_t v) { return Make(PrimitiveType::Byte, [&](Value& x) { x.u_.u = v; }); }
  static Value SByte(std::int8_t v) { return Make(PrimitiveType::SByte, [&](Value& x) { x.u_.i = v; }); }
  static Value Int16(std::int16_t v) { return Make(PrimitiveType::Int16, [&](Value& x) { x.u_.i = v; }); }
  static Value UInt16(std::uint16_t v) { return Make(PrimitiveType::UInt16, [&](Value& x) { x.u_.u = v; }); }
  static Value Int32(std::int32_t v) { return Make(PrimitiveType::Int32, [&](Value& x) { x.u_.i = v; }); }
  static Value UInt32(std::uint32_t v) { return Make(PrimitiveType::UInt32, [&](Value& x) { x.u_.u = v; }); }
  static Value Int64(std::int64_t v) { return Make(PrimitiveType::Int64, [&](Value& x) { x.u_.i = v; }); }
  static Value UInt64(std::uint64_t v) { return Make(PrimitiveType::UInt64, [&](Value& x) { x.u_.u = v; }); }
  static Value Single(float v) { return Make(PrimitiveType::Single, [&](Value& x) { x.u_.f = v; }); }
  static Value Double(double v) { return Make(PrimitiveType::Double, [&](Value& x) { x.u_.d = v; }); }
  // A UTF-16 code unit or code point, written as its UTF-8 bytes.
  static Value Char(std::uint32_t codePoint) { return Make(PrimitiveType::Char, [&](Value& x) { x.u_.u = codePoint; }); }
  static Value TimeSpan(std::int64_t ticks) { return Make(PrimitiveType::TimeSpan, [&](Value& x) { x.u_.i = ticks; }); }
  // The raw 64 bits of a DateTime: ticks in the low 62 bits, the kind above.
  static Value DateTime(std::uint64_t raw) { return Make(PrimitiveType::DateTime, [&](Value& x) { x.u_.u = raw; }); }
  static Value Ref(Object* object) {
    Value v;
    if (object) {
      v.kind_ = Kind::Object;
      v.u_.object = object;
    }
    return v;
  }
  static Value Null() { return {}; }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsPrimitive() const { return kind_ == Kind::Primitive; }
  bool IsObject() const { return kind_ == Kind::Object; }
  PrimitiveType primitive() const { return primitive_; }
  bool Is(PrimitiveType t) const { return kind_ == Kind::Primitive && primitive_ == t; }

  // Raw access; the caller checks the kind first (see Is()).
  bool AsBool() const { return u_.b; }
  std::int64_t AsInt() const { return u_.i; }       // signed integers and TimeSpan
  std::uint64_t AsUInt() const { return u_.u; }     // unsigned integers, Char, DateTime
  float AsSingle() const { return u_.f; }
  double AsDouble() const { return u_.d; }
  Object* AsObject() const { return kind_ == Kind::Object ? u_.object : nullptr; }

 private:
  template <typename F>
  static Value Make(PrimitiveType t, F set) {
    Value v;
    v.kind_ = Kind::Primitive;
    v.primitive_ = t;
    v.u_.u = 0;
    set(v);
    return v;
  }

  Kind kind_ = Kind::Null;
  PrimitiveType primitive_ = PrimitiveType::None;
  union {
    bool b;
    std::int64_t i;
    std::uint64_t u;
    float f;
    double d;
    Object* object;
  } u_{};
};

// An assembly named in the stream ("Quillspark, Version=...").
struct Library {
  std::string name;
};

// The declared type of a member or of an array's elements, as the format's
// BinaryTypeEnumeration with its additional information.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  const Library* library = nullptr;               // Class only

  static MemberType Primitive(PrimitiveType t) { return {BinaryType::Primitive, t, {}, nullptr}; }
  static MemberType PrimitiveArray(PrimitiveType t) { return {BinaryType::PrimitiveArray, t, {}, nullptr}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::None, {}, nullptr}; }
  static MemberType AnyObject() { return {BinaryType::Object, PrimitiveType::None, {}, nullptr}; }
  static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, nullptr}; }
  static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, nullptr}; }
  static MemberType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), nullptr}; }
  static MemberType Class(std::string name, const Library* library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), library};
  }
  bool operator==(const MemberType&) const = default;
};

// The shape of a class: its full .NET name, its library (null for a system
// class of mscorlib) and its members in order. Objects of one class share
// it, as the stream shares the metadata of the first object of a class.
struct ClassInfo {
  std::string name;
  const Library* library = nullptr;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  // Structs (tuples, key/value pairs) are written inline where they sit,
  // never referenced; the reader sets this for records it met inline.
  bool valueType = false;

  // -1 when the class has no member of that name.
  int IndexOf(std::string_view member) const;

  // Place among the classes of the graph that made it (kNoIndex for one
  // made elsewhere), so the writer can keep per-class state in an array.
  static constexpr std::uint32_t kNoIndex = UINT32_MAX;
  std::uint32_t index = kNoIndex;
};

// An array's elements, in its graph's arena.
using Values = std::vector<Value, ArenaAllocator<Value>>;

// The values of a class object, one per member of its class, placed in
// the arena right after the object. Their number is fixed when the object
// is made; assigning another number of values is the caller's fault.
class MemberValues {
 public:
  MemberValues(Value* data, std::size_t size) : data_(data), size_(static_cast<std::uint32_t>(size)) {}
  MemberValues(const MemberValues&) = delete;
  MemberValues& operator=(const MemberValues&) = delete;

  MemberValues& operator=(std::initializer_list<Value> values) {
    assign(values.begin(), values.end());
    return *this;
  }
  template <typename It>
  void assign(It first, It last) {
    std::size_t i = 0;
    for (; first != last && i < size_; ++first) data_[i++] = *first;
    assert(first == last && i == size_);
    for (; i < size_; ++i) data_[i] = Value();
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Value& operator[](std::size_t i) { return data_[i]; }
  const Value& operator[](std::size_t i) const { return data_[i]; }
  Value* data() { return data_; }
  const Value* data() const { return data_; }
  Value* begin() { return data_; }
  Value* end() { return data_ + size_; }
  const Value* begin() const { return data_; }
  const Value* end() const { return data_ + size_; }

 private:
  Value* data_;
  std::uint32_t size_;
};

enum class ObjectKind : std::uint8_t { String, Class, Array };

// Objects are made only by a Graph, in its arena; the graph ends them by
// their kind, so they carry no vtable.
struct Object {
  Object(ObjectKind k, std::uint32_t i) : kind(k), index(i) {}
  const ObjectKind kind;
  // Place in the order the graph made its objects: 0 .. ObjectCount()-1,
  // so the writer can number objects in an array instead of a hash map.
  const std::uint32_t index;
};

struct StringObject final : Object {
  StringObject(std::uint32_t i, std::string v) : Object(ObjectKind::String, i), value(std::move(v)) {}
  std::string value;  // UTF-8
};

struct ClassObject final : Object {
  ClassObject(std::uint32_t i, const ClassInfo* c, Value* slots) : Object(ObjectKind::Class, i), info(c), values(slots, c->memberNames.size()) {}
  const ClassInfo* info;
  MemberValues values;  // one per member of `info`, in order

  // Null when the class has no member of that name.
  const Value* Find(std::string_view member) const;
  Value* Find(std::string_view member);
};

struct ArrayObject final : Object {
  ArrayObject(std::uint32_t i, MemberType element, Arena* arena)
      : Object(ObjectKind::Array, i),
        elementType(std::move(element)),
        lengths(ArenaAllocator<std::int32_t>(arena)),
        elements(ArenaAllocator<Value>(arena)) {}
  MemberType elementType;
  // Dimensions (one for the usual single-dimensional array).
  std::vector<std::int32_t, ArenaAllocator<std::int32_t>> lengths;
  BinaryArrayType arrayType = BinaryArrayType::Single;
  // Elements up to the last non-null one: a reader leaves off trailing
  // nulls (the unused tail of a list's backing array), so `elements` may be
  // shorter than Length() and every missing element is null.
  Values elements;

  std::int64_t Length() const;
  Value At(std::int64_t i) const { return i < static_cast<std::int64_t>(elements.size()) ? elements[i] : Value(); }
};

class Graph {
 public:
  Graph();
  ~Graph();
  Graph(Graph&& other) noexcept;
  Graph& operator=(Graph&& other) noexcept;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  // Libraries and classes are made once per name and shared.
  const Library* AddLibrary(std::string_view name);
  ClassInfo* AddClass(ClassInfo info);

  StringObject* NewString(std::string value);
  ClassObject* NewObject(const ClassInfo* info);
  // A single-dimensional array of `length` null elements (or zeros: set
  // them); element values follow `element`.
  ArrayObject* NewArray(MemberType element, std::int32_t length);

  Object* root = nullptr;

  const std::vector<std::unique_ptr<Library>>& Libraries() const { return libraries_; }
  std::size_t ObjectCount() const { return objectCount_; }
  std::size_t ClassCount() const { return classes_.size(); }
  const std::vector<std::unique_ptr<ClassInfo>>& Classes() const { return classes_; }

 private:
  template <typename T, typename... A>
  T* Own(A&&... args);
  void EndObjects();
  // Where the graph's objects and their values live.
  nrbf::Arena* Arena();

  std::unique_ptr<nrbf::Arena> arena_;
  std::vector<std::unique_ptr<Library>> libraries_;
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::uint32_t objectCount_ = 0;
  // Strings and arrays own heap memory beside the arena (long text, class
  // names) and must be ended; class objects hold nothing else.
  std::vector<Object*> toEnd_;
};

inline ClassObject* AsClass(const Value& v) {
  Object* o = v.AsObject();
  return o && o->kind == ObjectKind::Class ? static_cast<ClassObject*>(o) : nullptr;
}
inline ArrayObject* AsArray(const Value& v) {
  Object* o = v.AsObject();
  return o && o->kind == ObjectKind::Array ? static_cast<ArrayObject*>(o) : nullptr;
}
inline StringObject* AsString(const Value& v) {
  Object* o = v.AsObject();
  return o && o->kind == ObjectKind::String ? static_cast<StringObject*>(o) : nullptr;
}

}  // namespace game::nrbf
