/*
 * Turns an object graph into a byte stream with one walk over a queue. Write runs a StreamWriter,
 * which numbers the root, emits the header, then drains the queue: each object goes out as a
 * record, and its members either follow in place (primitives, nulls, strings, structs) or leave a
 * reference and join the queue. Ids, library ids and class metadata ids are remembered between
 * records, so later records can refer back to earlier ones. An id has to be fixed before anything
 * refers to it, and a library announced before the class record that names it. The first error is
 * kept, stops the loops, and replaces the bytes gathered so far.
 */
#include "game/persistence/nrbf/Writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "game/persistence/nrbf/ByteSink.h"

namespace game::nrbf {
namespace {

// Depth counts structs within structs; a queued object starts again at 0. The limit bounds the
// recursion, so even a struct that contains itself ends in an error rather than a stack overflow.
// It equals the default of ReadLimits::maxDepth.
constexpr int kMaxInlineDepth = 64;

// A save graph is larger than the cache and the walk visits its objects in
// another order than they were made: ask for an object's memory a few
// objects before reaching it, so the misses overlap.
// Two steps: the object itself well ahead, then (once it has arrived) the
// objects its members point to.
constexpr std::size_t kLookAhead = 8;
inline void Prefetch(const Object* o) {
  __builtin_prefetch(o);
  __builtin_prefetch(reinterpret_cast<const char*>(o) + 64);  // a class object's values follow it
}
// Reads the object itself to find its members, so it runs at the nearer distance, after Prefetch
// has had time to bring the object in.
inline void PrefetchMembers(const Object* o) {
  if (o->kind != ObjectKind::Class) return;
  for (const Value& v : static_cast<const ClassObject*>(o)->values)
    if (const Object* member = v.AsObject()) Prefetch(member);
}

// Ids given to the objects (or classes) of a graph, 0 until given, kept
// in an array by their place in the graph. One that is not the graph's
// own, or shares its place with one met before, goes by address.
template <typename T>
class IdsByIndex {
 public:
  explicit IdsByIndex(std::size_t count) : slots_(count) {}

  // The first key to ask for a slot claims it for good; a later key with the same index falls
  // through to the map. The returned reference stays valid while other ids are added, since the
  // slots never resize and an unordered_map keeps its elements in place when it rehashes.
  std::int32_t& operator[](const T* key) {
    if (key->index < slots_.size()) {
      Slot& slot = slots_[key->index];
      if (!slot.key) slot.key = key;
      if (slot.key == key) return slot.id;
    }
    return byAddress_[key];
  }

 private:
  struct Slot {
    const T* key = nullptr;
    std::int32_t id = 0;
  };
  std::vector<Slot> slots_;
  std::unordered_map<const T*, std::int32_t> byAddress_;
};

class StreamWriter {
 public:
  explicit StreamWriter(const Graph& graph)
      : graph_(graph), ids_(graph.ObjectCount()), metadataIds_(graph.ClassCount()) {}

  Result<std::vector<std::uint8_t>> Run() {
    if (!graph_.root) return Result<std::vector<std::uint8_t>>::Fail("graph has no root");
    // Structs are written only inside their holder and under negative ids, so one could not be the
    // target of the header's root id.
    if (graph_.root->kind == ObjectKind::Class && static_cast<const ClassObject*>(graph_.root)->info->valueType)
      return Result<std::vector<std::uint8_t>>::Fail("the root cannot be a struct");
    // No id has been given yet, so the root gets 1. The header needs it before the root's own
    // record is written.
    std::int32_t rootId = IdOf(graph_.root);
    U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    I32(rootId);
    // The header's id, then format version 1.0 as major and minor.
    I32(-1);
    I32(1);
    I32(0);
    pending_.push_back(graph_.root);
    // WriteObject appends to the queue while this loop runs, so the size is read again each time
    // and the pointer is passed by value, not as a reference into the vector.
    for (std::size_t next = 0; next < pending_.size() && error_.empty(); ++next) {
      if (next + 2 * kLookAhead < pending_.size()) Prefetch(pending_[next + 2 * kLookAhead]);
      if (next + kLookAhead < pending_.size()) PrefetchMembers(pending_[next + kLookAhead]);
      WriteObject(pending_[next], ids_[pending_[next]], 0);
    }
    if (!error_.empty()) return Result<std::vector<std::uint8_t>>::Fail(error_);
    U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return out_.Take();
  }

 private:
  // Keeps only the first error, which is the cause; callers carry on or return as they like,
  // because the output is dropped once an error is set.
  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }

  void U8(std::uint8_t v) { *out_.Room(1) = v; }
  // Writes exactly sizeof(T) bytes in the machine's own order, so the argument's type fixes the
  // width in the stream. The format is little-endian, and this relies on the host being so too.
  template <typename T>
  void Raw(T v) {
    std::memcpy(out_.Room(sizeof(T)), &v, sizeof(T));
  }
  void I32(std::int32_t v) { Raw(v); }
  // A record type and its id, the head of most records.
  void Head(RecordType record, std::int32_t id) {
    std::uint8_t* at = out_.Room(5);
    at[0] = static_cast<std::uint8_t>(record);
    std::memcpy(at + 1, &id, 4);
  }
  // The byte length goes first, seven bits at a time, lowest first, with the high bit set while
  // more follow. Room is taken for the longest prefix, five bytes, and the unused part handed back
  // at the end. For 300 bytes the prefix is AC 02, so three bytes are returned.
  void Str(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    std::uint8_t* at = out_.Room(5 + s.size());
    std::size_t used = 0;
    while (n >= 0x80) {
      at[used++] = static_cast<std::uint8_t>(n | 0x80);
      n >>= 7;
    }
    at[used++] = static_cast<std::uint8_t>(n);
    if (!s.empty()) std::memcpy(at + used, s.data(), s.size());
    out_.GiveBack(5 - used);
  }

  // Ids come from one counter shared by objects, libraries and structs, as
  // the reference serializer does; structs take the negated value.
  std::int32_t IdOf(const Object* o) {
    std::int32_t& id = ids_[o];
    if (id == 0) id = nextId_++;
    return id;
  }

  // Announces a library once, keyed by address; a null one belongs to a system class and needs no
  // record. It takes its id from the shared counter, so a first library after root 1 becomes 2.
  // The type is spelled nrbf::Library because this method hides the plain name.
  void Library(const nrbf::Library* lib) {
    if (!lib || libraryIds_.count(lib)) return;
    std::int32_t id = nextId_++;
    libraryIds_[lib] = id;
    Head(RecordType::BinaryLibrary, id);
    Str(lib->name);
  }

  void WriteObject(const Object* o, std::int32_t id, int depth) {
    switch (o->kind) {
      case ObjectKind::String:
        Head(RecordType::BinaryObjectString, id);
        Str(static_cast<const StringObject*>(o)->value);
        return;
      case ObjectKind::Class: return WriteClass(static_cast<const ClassObject*>(o), id, depth);
      case ObjectKind::Array: return WriteArray(static_cast<const ArrayObject*>(o), id, depth);
    }
  }

  // Two classes share metadata when they are one ClassInfo or describe the
  // same class the same way.
  std::int32_t MetadataIdOf(const ClassInfo* info) {
    // A match found by the scan is stored in the slot, so the scan is not repeated for this
    // ClassInfo. On 0 the caller writes the full metadata and fills the slot itself.
    std::int32_t& slot = metadataIds_[info];
    if (slot) return slot;
    for (auto& [other, id] : writtenClasses_)
      if (other->name == info->name && other->library == info->library && other->memberNames == info->memberNames &&
          other->memberTypes == info->memberTypes) {
        slot = id;
        return id;
      }
    return 0;
  }

  void WriteClass(const ClassObject* o, std::int32_t id, int depth) {
    const ClassInfo* info = o->info;
    if (o->values.size() != info->memberNames.size() || info->memberTypes.size() != info->memberNames.size())
      return Fail("object of " + info->name + " does not match its class");
    if (std::int32_t metadataId = MetadataIdOf(info)) {
      std::uint8_t* at = out_.Room(9);
      at[0] = static_cast<std::uint8_t>(RecordType::ClassWithId);
      std::memcpy(at + 1, &id, 4);
      std::memcpy(at + 5, &metadataId, 4);
    } else {
      // These are records of their own and cannot sit inside the class record, so they come before
      // its head. They also fill libraryIds_, which the lookups below depend on.
      Library(info->library);
      for (const MemberType& t : info->memberTypes)
        if (t.binary == BinaryType::Class) Library(t.library);
      // Registered before the members are written, so a struct of the same class nested in them
      // already uses the short ClassWithId form. The id may be negative when a struct carries the
      // metadata, hence the tests against 0 rather than for a positive value.
      metadataIds_[info] = id;
      writtenClasses_.emplace_back(info, id);
      Head(info->library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes, id);
      Str(info->name);
      I32(static_cast<std::int32_t>(info->memberNames.size()));
      for (const auto& name : info->memberNames) Str(name);
      for (const MemberType& t : info->memberTypes) U8(static_cast<std::uint8_t>(t.binary));
      // A second pass, because the format lists all the type bytes first and then the details of
      // those types that have some.
      for (const MemberType& t : info->memberTypes) AdditionalInfo(t);
      if (info->library) I32(libraryIds_[info->library]);
    }
    for (std::size_t i = 0; i < o->values.size() && error_.empty(); ++i)
      WriteSlot(info->memberTypes[i], o->values[i], depth, info->name, info->memberNames[i]);
  }

  // Writes what a type needs beyond its type byte; Object, String and the like need nothing. For a
  // class type, Library must have run for its library first, or the lookup would yield 0.
  void AdditionalInfo(const MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: Str(t.className); break;
      case BinaryType::Class:
        Str(t.className);
        I32(t.library ? libraryIds_[t.library] : 0);
        if (!t.library) Fail("class type " + t.className + " has no library");
        break;
      default: break;
    }
  }

  // The casts choose the stored width, so Raw writes two bytes for an Int16 and four for an Int32.
  // Char is the one type of varying length.
  void Primitive(PrimitiveType t, const Value& v) {
    switch (t) {
      case PrimitiveType::Boolean: U8(v.AsBool() ? 1 : 0); break;
      case PrimitiveType::Byte: U8(static_cast<std::uint8_t>(v.AsUInt())); break;
      case PrimitiveType::SByte: Raw(static_cast<std::int8_t>(v.AsInt())); break;
      case PrimitiveType::Int16: Raw(static_cast<std::int16_t>(v.AsInt())); break;
      case PrimitiveType::UInt16: Raw(static_cast<std::uint16_t>(v.AsUInt())); break;
      case PrimitiveType::Int32: Raw(static_cast<std::int32_t>(v.AsInt())); break;
      case PrimitiveType::UInt32: Raw(static_cast<std::uint32_t>(v.AsUInt())); break;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan: Raw(v.AsInt()); break;
      case PrimitiveType::UInt64:
      case PrimitiveType::DateTime: Raw(v.AsUInt()); break;
      case PrimitiveType::Single: Raw(v.AsSingle()); break;
      case PrimitiveType::Double: Raw(v.AsDouble()); break;
      case PrimitiveType::Char: Utf8(static_cast<std::uint32_t>(v.AsUInt())); break;
      default: Fail("primitive type " + std::to_string(static_cast<int>(t)) + " cannot be written");
    }
  }

  // Encodes one code point in one to four bytes. U+20AC, for example, takes the three-byte branch
  // and gives E2 82 AC.
  void Utf8(std::uint32_t cp) {
    if (cp < 0x80) {
      U8(static_cast<std::uint8_t>(cp));
    } else if (cp < 0x800) {
      U8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      U8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else {
      U8(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    }
  }

  // One member or element of declared type `t`.
  void WriteSlot(const MemberType& t, const Value& v, int depth, std::string_view owner, std::string_view member) {
    if (t.binary == BinaryType::Primitive) {
      if (!v.Is(t.primitive))
        return Fail(Where(owner, member) + ": value does not match its primitive type");
      return Primitive(t.primitive, v);
    }
    if (v.IsNull()) return U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    if (v.IsPrimitive()) {
      if (t.binary != BinaryType::Object)
        return Fail(Where(owner, member) + ": a primitive in a member that holds objects");
      // A member declared as Object says nothing about the primitive in it, so the type travels
      // with the value.
      U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
      U8(static_cast<std::uint8_t>(v.primitive()));
      return Primitive(v.primitive(), v);
    }
    const Object* o = v.AsObject();
    if (o->kind == ObjectKind::Class && static_cast<const ClassObject*>(o)->info->valueType) {
      if (depth >= kMaxInlineDepth) return Fail(Where(owner, member) + ": structs nested too deep");
      // Each occurrence gets a fresh negated id and is not looked up in ids_, so a struct object
      // reached from two places is written twice, as values are copied.
      return WriteClass(static_cast<const ClassObject*>(o), -(nextId_++), depth + 1);
    }
    std::int32_t& known = ids_[o];
    if (known) return Head(RecordType::MemberReference, known);
    // The id is stored before the object is written or queued, so every later meeting, including
    // one through a cycle, becomes a reference and the object is not queued again.
    std::int32_t id = known = nextId_++;
    if (o->kind == ObjectKind::String) return WriteObject(o, id, depth);
    Head(RecordType::MemberReference, id);
    pending_.push_back(o);
  }

  static std::string Where(std::string_view owner, std::string_view member) {
    std::string where(owner);
    where += '.';
    where += member;
    return where;
  }

  // Picks the shortest form: nothing for 0, one byte for 1, two bytes for 2 to 255, five bytes
  // above that. A run longer than INT32_MAX is split, and the remainder goes round the loop again.
  void NullRun(std::int64_t n) {
    while (n > 0) {
      if (n == 1) {
        U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        return;
      }
      if (n < 256) {
        U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        U8(static_cast<std::uint8_t>(n));
        return;
      }
      std::int32_t chunk = n > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(n);
      U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
      I32(chunk);
      n -= chunk;
    }
  }

  // One-dimensional arrays of primitives, objects or strings have compact records; all others use
  // BinaryArray, which spells out shape and element type. Elements may hold fewer entries than the
  // length, the rest counting as zeros or nulls, but never more.
  void WriteArray(const ArrayObject* a, std::int32_t id, int depth) {
    const MemberType& t = a->elementType;
    std::int64_t length = a->Length();
    if (static_cast<std::int64_t>(a->elements.size()) > length) return Fail("array holds more elements than its length");
    bool single = a->lengths.size() == 1 && a->arrayType == BinaryArrayType::Single;
    if (single && t.binary == BinaryType::Primitive) {
      Head(RecordType::ArraySinglePrimitive, id);
      I32(a->lengths[0]);
      U8(static_cast<std::uint8_t>(t.primitive));
    } else if (single && (t.binary == BinaryType::Object || t.binary == BinaryType::String)) {
      Head(t.binary == BinaryType::Object ? RecordType::ArraySingleObject : RecordType::ArraySingleString, id);
      I32(a->lengths[0]);
    } else {
      if (a->arrayType != BinaryArrayType::Single && a->arrayType != BinaryArrayType::Rectangular &&
          a->arrayType != BinaryArrayType::Jagged)
        return Fail("arrays with lower bounds cannot be written");
      if (t.binary == BinaryType::Class) Library(t.library);
      Head(RecordType::BinaryArray, id);
      U8(static_cast<std::uint8_t>(a->arrayType));
      I32(static_cast<std::int32_t>(a->lengths.size()));
      for (std::int32_t l : a->lengths) I32(l);
      U8(static_cast<std::uint8_t>(t.binary));
      AdditionalInfo(t);
    }
    if (t.binary == BinaryType::Primitive) {
      // Elements never set are zeros, as in a fresh .NET array.
      const auto stored = static_cast<std::int64_t>(a->elements.size());
      for (std::int64_t i = 0; i < length && error_.empty(); ++i) {
        if (i >= stored || a->elements[i].IsNull()) {
          // A zero Char is a single byte in UTF-8, so it cannot use a fixed size as the other
          // types do.
          out_.Zeros(t.primitive == PrimitiveType::Char ? 1 : FixedSize(t.primitive));
          continue;
        }
        if (!a->elements[i].Is(t.primitive)) return Fail("array element does not match the array's primitive type");
        Primitive(t.primitive, a->elements[i]);
      }
      return;
    }
    // Nulls are only counted until a non-null element or the end forces them out. With elements A,
    // null, null and length 5, A is written, then one run of 2 + 5 - 3 = 4 nulls.
    std::int64_t nulls = 0;
    const auto stored = static_cast<std::int64_t>(a->elements.size());
    for (std::int64_t i = 0; i < stored && error_.empty(); ++i) {
      constexpr auto kAhead = static_cast<std::int64_t>(kLookAhead);
      if (i + 2 * kAhead < stored)
        if (const Object* ahead = a->elements[i + 2 * kAhead].AsObject()) Prefetch(ahead);
      if (i + kAhead < stored)
        if (const Object* ahead = a->elements[i + kAhead].AsObject()) PrefetchMembers(ahead);
      const Value& v = a->elements[i];
      if (v.IsNull()) {
        ++nulls;
        continue;
      }
      NullRun(nulls);
      nulls = 0;
      WriteSlot(t, v, depth, "array", "element");
    }
    NullRun(nulls + length - static_cast<std::int64_t>(a->elements.size()));
  }

  const Graph& graph_;
  ByteSink out_;
  // Objects met but not yet written, breadth first: a queue that is only
  // ever appended to, read by an index.
  std::vector<const Object*> pending_;
  // Holds positive ids only: structs never enter it.
  IdsByIndex<Object> ids_;
  std::unordered_map<const nrbf::Library*, std::int32_t> libraryIds_;
  // The id of the object that carried each class's metadata.
  IdsByIndex<ClassInfo> metadataIds_;
  // Classes whose metadata is in the stream, searched by content when a ClassInfo is met that has
  // no id yet.
  std::vector<std::pair<const ClassInfo*, std::int32_t>> writtenClasses_;
  // Starts at 1 because 0 means no id given in the tables above.
  std::int32_t nextId_ = 1;
  std::string error_;
};

}  // namespace

Result<std::vector<std::uint8_t>> Write(const Graph& graph) { return StreamWriter(graph).Run(); }

}  // namespace game::nrbf
