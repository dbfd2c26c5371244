/*
 * Encodes a Graph as a binary stream, starting at the root and following references outward. Run
 * takes objects from pending_ in first-in, first-out order, and WriteObject passes each to the
 * code for its kind. WriteSlot decides per value: structs, and strings met for the first time, are
 * written in place, while other classes and arrays get a reference now and a record later. Ids,
 * libraries and class metadata are remembered, so repeats become short records. The first error is
 * kept in error_, the loops stop on it, and the output is then dropped.
 */
#include "game/persistence/nrbf/Writer.h"

#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_map>

namespace game::nrbf {
namespace {


// Limits the recursion between WriteClass and WriteSlot for structs inside structs. A struct may
// reach depth 64, the same as the reader's default limit for one.
constexpr int kMaxInlineDepth = 64;

class StreamWriter {
 public:
  explicit StreamWriter(const Graph& graph) : graph_(graph) {}

  Result<std::vector<std::uint8_t>> Run() {
    if (!graph_.root) return Result<std::vector<std::uint8_t>>::Fail("graph has no root");
    // Structs are written in place inside a holder, and the root has none.
    if (graph_.root->kind == ObjectKind::Class && static_cast<const ClassObject*>(graph_.root)->info->valueType)
      return Result<std::vector<std::uint8_t>>::Fail("the root cannot be a struct");
    out_.reserve(1 << 16);
    std::int32_t rootId = IdOf(graph_.root);
    U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
    pending_.push_back(graph_.root);
    while (!pending_.empty() && error_.empty()) {
      const Object* next = pending_.front();
      pending_.pop_front();
      // Everything queued already has an id, so this lookup does not insert.
      WriteObject(next, ids_[next], 0);
    }
    if (!error_.empty()) return Result<std::vector<std::uint8_t>>::Fail(error_);
    U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return std::move(out_);
  }

 private:
  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }

  void U8(std::uint8_t v) { out_.push_back(v); }
  // Copies the value in host byte order, which matches the format's little-endian numbers on a
  // little-endian machine.
  template <typename T>
  void Raw(T v) {
    std::size_t at = out_.size();
    out_.resize(at + sizeof(T));
    std::memcpy(out_.data() + at, &v, sizeof(T));
  }
  void I32(std::int32_t v) { Raw(v); }
  // The byte length goes first, seven bits at a time from the low end, with the top bit set while
  // more follow: 300 becomes AC 02.
  void Str(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      U8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Ids come from one counter shared by objects, libraries and structs, as
  // the reference serializer does; structs take the negated value.
  std::int32_t IdOf(const Object* o) {
    // The counter moves on only when the object is new, so asking again gives the same id.
    auto [it, fresh] = ids_.try_emplace(o, 0);
    if (fresh) it->second = nextId_++;
    return it->second;
  }
  bool Known(const Object* o) const { return ids_.count(o) != 0; }

  // Writes a library once, at its first use. As this emits a whole record, it must be called
  // before the record that needs it is begun.
  void Library(const nrbf::Library* lib) {
    if (!lib || libraryIds_.count(lib)) return;
    std::int32_t id = nextId_++;
    libraryIds_[lib] = id;
    U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    I32(id);
    Str(lib->name);
  }

  void WriteObject(const Object* o, std::int32_t id, int depth) {
    switch (o->kind) {
      case ObjectKind::String:
        U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        I32(id);
        Str(static_cast<const StringObject*>(o)->value);
        return;
      case ObjectKind::Class: return WriteClass(static_cast<const ClassObject*>(o), id, depth);
      case ObjectKind::Array: return WriteArray(static_cast<const ArrayObject*>(o), id, depth);
    }
  }

  // Two classes share metadata when they are one ClassInfo or describe the
  // same class the same way.
  std::int32_t MetadataIdOf(const ClassInfo* info) {
    if (auto it = metadataIds_.find(info); it != metadataIds_.end()) return it->second;
    for (auto& [other, id] : metadataIds_)
      if (other->name == info->name && other->library == info->library && other->memberNames == info->memberNames &&
          other->memberTypes == info->memberTypes) {
        // The insert may rehash the map and invalidate the loop's iterators, so the method must
        // return straight after. The id reference stays valid, as rehashing does not move
        // elements.
        metadataIds_[info] = id;
        return id;
      }
    // Zero is free to mean none, because ids start at 1 and structs use negative ones.
    return 0;
  }

  void WriteClass(const ClassObject* o, std::int32_t id, int depth) {
    const ClassInfo* info = o->info;
    // Checked before any byte of the record goes out, as the loop at the end indexes names, types
    // and values together.
    if (o->values.size() != info->memberNames.size() || info->memberTypes.size() != info->memberNames.size())
      return Fail("object of " + info->name + " does not match its class");
    // Once a class has been written in full, each further object of it has only a 9-byte head: the
    // type byte, its own id and the id of the object that carried the metadata.
    if (std::int32_t metadataId = MetadataIdOf(info)) {
      U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
      I32(id);
      I32(metadataId);
    } else {
      // Libraries go out ahead of the class record, and ReadSlot in the reader accepts them in
      // that place even inside a slot.
      Library(info->library);
      for (const MemberType& t : info->memberTypes)
        if (t.binary == BinaryType::Class) Library(t.library);
      // Set before the values are written, so a struct of the same description nested further in
      // can refer to this object.
      metadataIds_[info] = id;
      U8(static_cast<std::uint8_t>(info->library ? RecordType::ClassWithMembersAndTypes
                                                  : RecordType::SystemClassWithMembersAndTypes));
      I32(id);
      Str(info->name);
      I32(static_cast<std::int32_t>(info->memberNames.size()));
      for (const auto& name : info->memberNames) Str(name);
      for (const MemberType& t : info->memberTypes) U8(static_cast<std::uint8_t>(t.binary));
      for (const MemberType& t : info->memberTypes) AdditionalInfo(t);
      if (info->library) I32(libraryIds_[info->library]);
    }
    for (std::size_t i = 0; i < o->values.size() && error_.empty(); ++i)
      WriteSlot(info->memberTypes[i], o->values[i], depth, info->name, info->memberNames[i]);
  }

  void AdditionalInfo(const MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: Str(t.className); break;
      case BinaryType::Class:
        Str(t.className);
        // Library must have run for t.library already, since the lookup would otherwise add an
        // entry with id 0.
        I32(t.library ? libraryIds_[t.library] : 0);
        if (!t.library) Fail("class type " + t.className + " has no library");
        break;
      default: break;
    }
  }

  // Callers have matched v to t beforehand, which is what makes the narrowing casts exact.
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

  // Splits the code point into six-bit groups, highest first: 0x20AC gives E2 82 AC.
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
  void WriteSlot(const MemberType& t, const Value& v, int depth, const std::string& owner, std::string_view member) {
    if (t.binary == BinaryType::Primitive) {
      if (!v.Is(t.primitive))
        return Fail(owner + "." + std::string(member) + ": value does not match its primitive type");
      return Primitive(t.primitive, v);
    }
    if (v.IsNull()) return U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    if (v.IsPrimitive()) {
      // Only a slot declared as object can hold a boxed primitive; the type code written next
      // tells the reader how to decode it.
      if (t.binary != BinaryType::Object)
        return Fail(owner + "." + std::string(member) + ": a primitive in a member that holds objects");
      U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
      U8(static_cast<std::uint8_t>(v.primitive()));
      return Primitive(v.primitive(), v);
    }
    const Object* o = v.AsObject();
    if (o->kind == ObjectKind::Class && static_cast<const ClassObject*>(o)->info->valueType) {
      if (depth >= kMaxInlineDepth) return Fail(owner + "." + std::string(member) + ": structs nested too deep");
      // Each appearance of a struct is written out anew under a fresh negative id: with nextId_ at
      // 7 it gets -7 and the counter goes to 8. It is not entered in ids_, so no MemberReference
      // is written for it.
      return WriteClass(static_cast<const ClassObject*>(o), -(nextId_++), depth + 1);
    }
    if (Known(o)) {
      U8(static_cast<std::uint8_t>(RecordType::MemberReference));
      I32(ids_[o]);
      return;
    }
    // Must come after the Known test, because IdOf makes the object known.
    std::int32_t id = IdOf(o);
    if (o->kind == ObjectKind::String) return WriteObject(o, id, depth);
    U8(static_cast<std::uint8_t>(RecordType::MemberReference));
    I32(id);
    // Queuing instead of recursing keeps the call depth flat for long chains such as linked lists.
    pending_.push_back(o);
  }

  // Picks the shortest form: one null takes 1 byte, 2 to 255 take 2 bytes, and longer runs take 5
  // bytes per chunk of at most INT32_MAX. Zero writes nothing.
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

  void WriteArray(const ArrayObject* a, std::int32_t id, int depth) {
    const MemberType& t = a->elementType;
    std::int64_t length = a->Length();
    if (static_cast<std::int64_t>(a->elements.size()) > length) return Fail("array holds more elements than its length");
    bool single = a->lengths.size() == 1 && a->arrayType == BinaryArrayType::Single;
    if (single && t.binary == BinaryType::Primitive) {
      U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
      I32(id);
      I32(a->lengths[0]);
      U8(static_cast<std::uint8_t>(t.primitive));
    } else if (single && (t.binary == BinaryType::Object || t.binary == BinaryType::String)) {
      U8(static_cast<std::uint8_t>(t.binary == BinaryType::Object ? RecordType::ArraySingleObject
                                                                  : RecordType::ArraySingleString));
      I32(id);
      I32(a->lengths[0]);
    } else {
      // The record written below carries no lower bounds, which the offset types require.
      if (a->arrayType != BinaryArrayType::Single && a->arrayType != BinaryArrayType::Rectangular &&
          a->arrayType != BinaryArrayType::Jagged)
        return Fail("arrays with lower bounds cannot be written");
      if (t.binary == BinaryType::Class) Library(t.library);
      U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
      I32(id);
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
          // A zero Char is one byte in UTF-8; other types fill their fixed size. An Int32 array of
          // length 4 with two stored elements ends in 8 zero bytes.
          out_.resize(out_.size() + (t.primitive == PrimitiveType::Char ? 1 : FixedSize(t.primitive)), 0);
          continue;
        }
        if (!a->elements[i].Is(t.primitive)) return Fail("array element does not match the array's primitive type");
        Primitive(t.primitive, a->elements[i]);
      }
      return;
    }
    std::int64_t nulls = 0;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(a->elements.size()) && error_.empty(); ++i) {
      const Value& v = a->elements[i];
      if (v.IsNull()) {
        ++nulls;
        continue;
      }
      NullRun(nulls);
      nulls = 0;
      WriteSlot(t, v, depth, "array", "element");
    }
    // Adds the nulls left open by the loop to those beyond the stored elements. For length 8
    // holding A, null, null, B, null, the loop writes A, a run of 2 and B, and this writes a run
    // of 1 + 8 - 5 = 4.
    NullRun(nulls + length - static_cast<std::int64_t>(a->elements.size()));
  }

  const Graph& graph_;
  std::vector<std::uint8_t> out_;
  std::deque<const Object*> pending_;
  std::unordered_map<const Object*, std::int32_t> ids_;
  std::unordered_map<const nrbf::Library*, std::int32_t> libraryIds_;
  // Several ClassInfo pointers may map to one id, when MetadataIdOf found that they describe the
  // same class.
  std::unordered_map<const ClassInfo*, std::int32_t> metadataIds_;
  std::int32_t nextId_ = 1;
  std::string error_;
};

}  // namespace

Result<std::vector<std::uint8_t>> Write(const Graph& graph) { return StreamWriter(graph).Run(); }

}  // namespace game::nrbf
