/*
 * Decodes an NRBF byte stream into a Graph in one forward pass, followed by a pass that fills in
 * references. Object records recurse: ReadObjectRecord picks the record's reader, which makes the
 * object, registers its id and reads its contents through ReadSlot, which may meet another object
 * record. A reference may name an object that comes later, so it is noted as a fixup and resolved
 * once the top level has been read. Reading steps return false on failure, the first error is kept
 * with its byte offset, and the callers unwind without adding to it.
 */
#include "game/persistence/nrbf/Reader.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/persistence/nrbf/ByteCursor.h"
#include "game/persistence/nrbf/ObjectIds.h"

namespace game::nrbf {
namespace {


// What reading one element or member gave: a value, or a run of nulls
// (only arrays accept runs). A member's value is read straight into its
// object: copying one just written field by field stalls on the store.
struct Slot {
  Value& value;
  // Zero means `value` was set; above zero, `value` was left alone and this many nulls were read
  // instead.
  std::int64_t nullRun = 0;
};

class StreamReader {
 public:
  // For 1,000 input bytes the limit is at most 1,048,576 nulls, for 1,000,000 bytes at most
  // 16,000,000. A lower limit from the caller stands, because of the outer min.
  StreamReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
      : in_(bytes), limits_(limits), objects_(bytes.size()) {
    // Stored nulls cost sixteen bytes each but a run of them two bytes of
    // input in all: past a million, keep them in proportion to the input.
    limits_.maxInteriorNulls = std::min<std::int64_t>(
        limits_.maxInteriorNulls, std::max<std::int64_t>(std::int64_t{1} << 20, 16 * static_cast<std::int64_t>(bytes.size())));
  }

  // Call once, as success moves the graph out. The root is looked up last, so its record may stand
  // anywhere at the top level or inside another object.
  Result<Graph> Run() {
    if (!ReadHeader() || !ReadTopLevel() || !ResolveReferences()) return Result<Graph>::Fail(Message());
    Object* root = objects_.Find(rootId_);
    if (!root) return Result<Graph>::Fail("root object " + std::to_string(rootId_) + " is missing");
    graph_.root = root;
    return std::move(graph_);
  }

 private:
  // A reference still to be filled in. It keeps holder and index, not the address of the Value,
  // because array elements are read on a temporary stack and moved into the array later.
  struct Fixup {
    Object* holder;
    std::uint32_t index;
    std::int32_t id;
  };

  // Keeps the first error only, with the cursor's place at that moment. It returns false so that a
  // check can report and give up in one statement.
  bool Fail(std::string why) {
    if (error_.empty()) {
      error_ = std::move(why);
      errorAt_ = in_.Offset();
    }
    return false;
  }
  std::string Message() const { return "at byte " + std::to_string(errorAt_) + ": " + error_; }

  bool U8(std::uint8_t& v) { return in_.U8(v) || Fail("unexpected end of stream"); }
  bool I32(std::int32_t& v) { return in_.I32(v) || Fail("unexpected end of stream"); }
  bool Str(std::string& s) {
    std::string why;
    return in_.LengthPrefixedString(s, why) || Fail(why);
  }
  // Reads a count and refuses it before the caller allocates for it: 10 entries of at least 2
  // bytes need 20 bytes left. The product is taken in 64 bits, so a large count cannot wrap
  // around; a minimum of 0 skips the test.
  bool Count(std::int32_t& n, std::size_t minBytesEach, const char* what) {
    if (!I32(n)) return false;
    if (n < 0) return Fail(std::string("negative ") + what);
    if (minBytesEach && static_cast<std::uint64_t>(n) * minBytesEach > in_.Remaining())
      return Fail(std::string(what) + " of " + std::to_string(n) + " runs past the end");
    return true;
  }

  bool ReadHeader() {
    std::uint8_t type;
    if (!U8(type)) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) return Fail("not an NRBF stream header");
    std::int32_t headerId, major, minor;
    if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported format version");
    return true;
  }

  bool ReadTopLevel() {
    for (;;) {
      std::uint8_t type;
      if (!U8(type)) return false;
      auto record = static_cast<RecordType>(type);
      // The one successful way out: input that ends without this record fails in U8, and bytes
      // after it are not looked at.
      if (record == RecordType::MessageEnd) return true;
      if (record == RecordType::BinaryLibrary) {
        if (!ReadLibrary()) return false;
        continue;
      }
      Object* object = nullptr;
      if (!ReadObjectRecord(record, 0, false, object)) return false;
    }
  }

  bool ReadLibrary() {
    std::int32_t id;
    std::string name;
    if (!I32(id) || !Str(name)) return false;
    // Two ids with the same name are accepted and share one Library, as the graph makes libraries
    // once per name; only a repeated id fails.
    if (!libraries_.emplace(id, graph_.AddLibrary(name)).second) return Fail("library id used twice");
    return true;
  }

  bool Register(std::int32_t id, Object* object) {
    if (!objects_.Add(id, object)) return Fail("object id " + std::to_string(id) + " used twice");
    return true;
  }

  bool ReadObjectRecord(RecordType record, int depth, bool inlined, Object*& out) {
    // Bounds the recursion, since depth grows by one with each record nested in a slot. With
    // maxDepth 2, depths 0, 1 and 2 are read and 3 fails.
    if (depth > limits_.maxDepth) return Fail("records nested too deep");
    switch (record) {
      case RecordType::ClassWithId: return ReadClassWithId(depth, out);
      case RecordType::SystemClassWithMembersAndTypes: return ReadClassWithTypes(false, depth, inlined, out);
      case RecordType::ClassWithMembersAndTypes: return ReadClassWithTypes(true, depth, inlined, out);
      case RecordType::BinaryObjectString: {
        std::int32_t id;
        std::string value;
        if (!I32(id) || !Str(value)) return false;
        out = graph_.NewString(std::move(value));
        return Register(id, out);
      }
      case RecordType::ArraySinglePrimitive: return ReadArraySinglePrimitive(out);
      case RecordType::ArraySingleObject: return ReadArraySingle(MemberType::AnyObject(), depth, out);
      case RecordType::ArraySingleString: return ReadArraySingle(MemberType::String(), depth, out);
      case RecordType::BinaryArray: return ReadBinaryArray(depth, out);
      // Without declared types ReadSlot could not tell a raw primitive from a record, so the
      // values could not be read.
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers: return Fail("class records without member types are not supported");
      default: return Fail("unexpected record type " + std::to_string(static_cast<int>(record)));
    }
  }

  // Needs t.binary set already, and reads the extra bytes that type calls for, if it has some.
  bool ReadAdditionalInfo(MemberType& t) {
    std::uint8_t p;
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!U8(p)) return false;
        t.primitive = static_cast<PrimitiveType>(p);
        // Char has no fixed size, being one to four UTF-8 bytes, so it is let through by name.
        if (FixedSize(t.primitive) == 0 && t.primitive != PrimitiveType::Char)
          return Fail("unsupported primitive type " + std::to_string(p));
        return true;
      case BinaryType::SystemClass: return Str(t.className);
      case BinaryType::Class: {
        std::int32_t libraryId;
        if (!Str(t.className) || !I32(libraryId)) return false;
        // Looked up at once, unlike object references: the library's record must come before the
        // first type that names it.
        auto lib = libraries_.find(libraryId);
        if (lib == libraries_.end()) return Fail("class names unknown library " + std::to_string(libraryId));
        t.library = lib->second;
        return true;
      }
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: return true;
    }
    return Fail("unknown binary type " + std::to_string(static_cast<int>(t.binary)));
  }

  // The metadata lies in columns: all names, then all type bytes, then the additional information
  // of the types that have some, and last the library id. Each column needs its own loop; reading
  // name and type together would lose the place in the stream.
  bool ReadClassWithTypes(bool withLibrary, int depth, bool inlined, Object*& out) {
    std::int32_t id, count;
    ClassInfo info;
    if (!I32(id) || !Str(info.name)) return false;
    // Each member costs at least a one-byte name and a one-byte type.
    if (!Count(count, 2, "member count")) return false;
    info.memberNames.resize(count);
    info.memberTypes.resize(count);
    for (auto& name : info.memberNames)
      if (!Str(name)) return false;
    for (auto& type : info.memberTypes) {
      std::uint8_t b;
      if (!U8(b)) return false;
      if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown binary type " + std::to_string(b));
      type.binary = static_cast<BinaryType>(b);
    }
    for (auto& type : info.memberTypes)
      if (!ReadAdditionalInfo(type)) return false;
    if (withLibrary) {
      std::int32_t libraryId;
      if (!I32(libraryId)) return false;
      auto lib = libraries_.find(libraryId);
      if (lib == libraries_.end()) return Fail("class names unknown library " + std::to_string(libraryId));
      info.library = lib->second;
    }
    info.valueType = inlined;
    ClassInfo* shared = graph_.AddClass(std::move(info));
    return ReadClassValues(id, shared, depth, out);
  }

  bool ReadClassWithId(int depth, Object*& out) {
    std::int32_t id, metadataId;
    if (!I32(id) || !I32(metadataId)) return false;
    // The metadata is that of an earlier class object, named by its id.
    Object* meta = objects_.Find(metadataId);
    if (!meta || meta->kind != ObjectKind::Class)
      return Fail("class record refers to unknown metadata " + std::to_string(metadataId));
    // Whether the class is a struct was settled by its first record.
    return ReadClassValues(id, static_cast<ClassObject*>(meta)->info, depth, out);
  }

  bool ReadClassValues(std::int32_t id, const ClassInfo* info, int depth, Object*& out) {
    // Every member value takes at least one byte: check before allocating.
    if (info->memberNames.size() > in_.Remaining()) return Fail("class record runs past the end");
    ClassObject* object = graph_.NewObject(info);
    out = object;
    // Registered before its members are read, so that a nested record can name this object as its
    // metadata. A linked list needs this when the next node sits inside the first as a ClassWithId
    // record.
    if (!Register(id, object)) return false;
    for (std::uint32_t i = 0; i < object->values.size(); ++i) {
      Slot slot{object->values[i]};
      if (!ReadSlot(info->memberTypes[i], depth, object, i, slot)) return false;
      // A run is refused here even when it is one null long; a null member has to be an ObjectNull
      // record.
      if (slot.nullRun) return Fail("run of nulls as a class member");
    }
    return true;
  }

  bool ReadPrimitive(PrimitiveType t, Value& v) {
    // The `raw` argument only picks the type and width to read; its zero is overwritten before
    // `make` wraps it.
    auto fixed = [&](auto raw, auto make) {
      if (!in_.Fixed(raw)) return Fail("unexpected end of stream");
      v = make(raw);
      return true;
    };
    switch (t) {
      case PrimitiveType::Boolean: return fixed(std::uint8_t{}, [](std::uint8_t x) { return Value::Bool(x != 0); });
      case PrimitiveType::Byte: return fixed(std::uint8_t{}, Value::Byte);
      case PrimitiveType::SByte: return fixed(std::int8_t{}, Value::SByte);
      case PrimitiveType::Int16: return fixed(std::int16_t{}, Value::Int16);
      case PrimitiveType::UInt16: return fixed(std::uint16_t{}, Value::UInt16);
      case PrimitiveType::Int32: return fixed(std::int32_t{}, Value::Int32);
      case PrimitiveType::UInt32: return fixed(std::uint32_t{}, Value::UInt32);
      case PrimitiveType::Int64: return fixed(std::int64_t{}, Value::Int64);
      case PrimitiveType::UInt64: return fixed(std::uint64_t{}, Value::UInt64);
      case PrimitiveType::Single: return fixed(float{}, Value::Single);
      case PrimitiveType::Double: return fixed(double{}, Value::Double);
      case PrimitiveType::TimeSpan: return fixed(std::int64_t{}, Value::TimeSpan);
      case PrimitiveType::DateTime: return fixed(std::uint64_t{}, Value::DateTime);
      case PrimitiveType::Char: return ReadUtf8Char(v);
      // Reached through MemberPrimitiveTyped, whose type byte is cast without a check.
      default: return Fail("unsupported primitive type " + std::to_string(static_cast<int>(t)));
    }
  }

  // The lead byte tells how many bytes follow, and each adds six bits. For E2 82 AC two follow:
  // the lead gives 2, then 2 << 6 | 0x02 is 0x82, then 0x82 << 6 | 0x2C is 0x20AC.
  bool ReadUtf8Char(Value& v) {
    std::uint8_t lead;
    if (!U8(lead)) return false;
    // A lead from 0x80 to 0xBF, or from 0xF8 up, matches no pattern and gives -1.
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return Fail("invalid UTF-8 in a char");
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
      std::uint8_t b;
      if (!U8(b)) return false;
      if ((b & 0xC0) != 0x80) return Fail("invalid UTF-8 in a char");
      cp = (cp << 6) | (b & 0x3F);
    }
    v = Value::Char(cp);
    return true;
  }

  // One member or element of declared type `t`. Primitives sit raw in the
  // stream; everything else is a record of its own.
  bool ReadSlot(const MemberType& t, int depth, Object* holder, std::uint32_t index, Slot& slot) {
    if (t.binary == BinaryType::Primitive) return ReadPrimitive(t.primitive, slot.value);
    for (;;) {
      std::uint8_t type;
      if (!U8(type)) return false;
      auto record = static_cast<RecordType>(type);
      switch (record) {
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          continue;  // a library record precedes the class record that needs it
        case RecordType::ObjectNull: slot.value = Value(); return true;
        case RecordType::ObjectNullMultiple256: {
          std::uint8_t n;
          if (!U8(n)) return false;
          slot.nullRun = n;
          // A run of zero has to fail: nullRun 0 tells the caller that a value was read, so it
          // would count as one null.
          return n > 0 || Fail("empty run of nulls");
        }
        case RecordType::ObjectNullMultiple: {
          std::int32_t n;
          if (!I32(n)) return false;
          slot.nullRun = n;
          return n > 0 || Fail("empty run of nulls");
        }
        case RecordType::MemberReference: {
          std::int32_t id;
          if (!I32(id)) return false;
          // The target may not have been read yet. The slot stays null until ResolveReferences,
          // and ReadElements tells it from a real null by this entry, which must therefore be the
          // newest one.
          fixups_.push_back({holder, index, id});
          slot.value = Value();
          return true;
        }
        case RecordType::MemberPrimitiveTyped: {
          std::uint8_t p;
          if (!U8(p)) return false;
          return ReadPrimitive(static_cast<PrimitiveType>(p), slot.value);
        }
        case RecordType::SerializedStreamHeader:
        case RecordType::MessageEnd: return Fail("record type " + std::to_string(type) + " inside an object");
        default: {
          Object* object = nullptr;
          if (!ReadObjectRecord(record, depth + 1, true, object)) return false;
          slot.value = Value::Ref(object);
          return true;
        }
      }
    }
  }

  bool ReadArraySinglePrimitive(Object*& out) {
    std::int32_t id, length;
    std::uint8_t p;
    if (!I32(id) || !I32(length) || !U8(p)) return false;
    auto t = static_cast<PrimitiveType>(p);
    int size = FixedSize(t);
    if (size == 0 && t != PrimitiveType::Char) return Fail("unsupported primitive array type " + std::to_string(p));
    if (length < 0) return Fail("negative array length");
    // Checked before NewArray allocates all elements at once. A char counts as one byte, its
    // shortest form.
    if (static_cast<std::uint64_t>(length) * (size ? size : 1) > in_.Remaining())
      return Fail("array of " + std::to_string(length) + " elements runs past the end");
    ArrayObject* array = graph_.NewArray(MemberType::Primitive(t), length);
    out = array;
    if (!Register(id, array)) return false;
    for (auto& e : array->elements)
      if (!ReadPrimitive(t, e)) return false;
    return true;
  }

  bool ReadArraySingle(MemberType element, int depth, Object*& out) {
    std::int32_t id, length;
    if (!I32(id) || !I32(length)) return false;
    if (length < 0) return Fail("negative array length");
    ArrayObject* array = graph_.NewArray(std::move(element), 0);
    // The length is taken as claimed, without a test against the remaining input, because a few
    // bytes can stand for a long run of nulls. ReadElements limits what is really stored.
    array->lengths = {length};
    out = array;
    if (!Register(id, array)) return false;
    return ReadElements(array, length, depth);
  }

  bool ReadBinaryArray(int depth, Object*& out) {
    std::int32_t id, rank;
    std::uint8_t arrayType, binaryType;
    if (!I32(id) || !U8(arrayType)) return false;
    if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) return Fail("unknown array type");
    if (!I32(rank)) return false;
    if (rank < 1 || rank > 32) return Fail("array rank out of range");
    std::vector<std::int32_t> lengths(rank);
    std::int64_t total = 1;
    for (auto& l : lengths) {
      if (!I32(l)) return false;
      if (l < 0) return Fail("negative array length");
      total *= l;
      // Tested after every factor, so the 64-bit product cannot overflow. Lengths 70,000 and
      // 70,000 give 4,900,000,000 and fail, even if a later length is 0.
      if (total > INT32_MAX) return Fail("array too large");
    }
    auto type = static_cast<BinaryArrayType>(arrayType);
    if (type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
        type == BinaryArrayType::RectangularOffset) {
      // Lower bounds are read only to move past them; the array keeps its lengths and type but not
      // these.
      for (std::int32_t i = 0; i < rank; ++i) {
        std::int32_t lowerBound;
        if (!I32(lowerBound)) return false;
      }
    }
    MemberType element;
    if (!U8(binaryType)) return false;
    if (binaryType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown binary type");
    element.binary = static_cast<BinaryType>(binaryType);
    if (!ReadAdditionalInfo(element)) return false;
    ArrayObject* array = graph_.NewArray(element, 0);
    array->lengths.assign(lengths.begin(), lengths.end());
    array->arrayType = type;
    out = array;
    if (!Register(id, array)) return false;
    if (element.binary == BinaryType::Primitive) {
      int size = FixedSize(element.primitive);
      if (static_cast<std::uint64_t>(total) * (size ? size : 1) > in_.Remaining())
        return Fail("array of " + std::to_string(total) + " elements runs past the end");
      array->elements.resize(total);
      for (auto& e : array->elements)
        if (!ReadPrimitive(element.primitive, e)) return false;
      return true;
    }
    return ReadElements(array, total, depth);
  }

  // Elements that are records. Nulls are only stored when a non-null
  // element follows them, so the unused tail of a list costs nothing.
  // Elements gather on a stack shared by all arrays (one inside an
  // element stacks its own above) and move to the graph's arena once, at
  // their final size, since the arena never reuses what a growing array
  // leaves behind.
  bool ReadElements(ArrayObject* array, std::int64_t length, int depth) {
    const std::size_t base = elements_.size();
    std::int64_t filled = 0, pendingNulls = 0;
    while (filled < length) {
      // A local, not a slot in elements_: a nested array pushes onto the same stack and may
      // reallocate it while this element is being read.
      Value value;
      Slot slot{value};
      // The element's final place in its array, counting nulls not yet stored. With base 10, 12
      // values on the stack and 3 pending nulls it is 12 - 10 + 3 = 5.
      auto index = static_cast<std::uint32_t>(elements_.size() - base + pendingNulls);
      if (!ReadSlot(array->elementType, depth, array, index, slot)) return false;
      if (slot.nullRun) {
        if (slot.nullRun > length - filled) return Fail("run of nulls past the end of the array");
        pendingNulls += slot.nullRun;
        filled += slot.nullRun;
        continue;
      }
      // An unresolved reference also looks null, but it must be stored, or ResolveReferences would
      // have no element to write to.
      if (slot.value.IsNull() && !IsPendingFixup(array, index)) {
        ++pendingNulls;
        ++filled;
        continue;
      }
      // A value follows the pending nulls, so they become real. For a, null, null, b, null, null,
      // four elements are stored and the last two nulls stay pending and are dropped. The limit
      // counts nulls over the whole stream, not per array.
      if (pendingNulls) {
        interiorNulls_ += pendingNulls;
        if (interiorNulls_ > limits_.maxInteriorNulls) return Fail("too many null array elements");
        elements_.resize(elements_.size() + pendingNulls);
        pendingNulls = 0;
      }
      elements_.push_back(slot.value);
      ++filled;
    }
    array->elements.assign(elements_.begin() + static_cast<std::ptrdiff_t>(base), elements_.end());
    // Drops this array's part, so that an enclosing array finds its own elements on top again.
    elements_.resize(base);
    return true;
  }

  // Looking at the newest fixup is enough, as ReadSlot returns right after adding one. The holder
  // is compared too, since another object's fixup may have the same index.
  bool IsPendingFixup(const Object* holder, std::uint32_t index) const {
    return !fixups_.empty() && fixups_.back().holder == holder && fixups_.back().index == index;
  }

  // Run after the top level, when all ids are registered and arrays have their final elements.
  // References to one id get the same pointer, which is how shared objects and cycles come back.
  bool ResolveReferences() {
    for (const Fixup& f : fixups_) {
      Object* target = objects_.Find(f.id);
      if (!target) return Fail("reference to missing object " + std::to_string(f.id));
      Value v = Value::Ref(target);
      if (f.holder->kind == ObjectKind::Class)
        static_cast<ClassObject*>(f.holder)->values[f.index] = v;
      else
        static_cast<ArrayObject*>(f.holder)->elements[f.index] = v;
    }
    return true;
  }

  ByteCursor in_;
  ReadLimits limits_;
  Graph graph_;
  std::int32_t rootId_ = 0;
  ObjectIds objects_;
  std::unordered_map<std::int32_t, const Library*> libraries_;
  std::vector<Fixup> fixups_;
  std::vector<Value> elements_;  // see ReadElements
  std::int64_t interiorNulls_ = 0;
  // Empty until something fails; Fail relies on that to keep the first error.
  std::string error_;
  std::size_t errorAt_ = 0;
};

}  // namespace

// The reader lives for this call only, so after a failure the partly built graph is destroyed with
// it.
Result<Graph> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  return StreamReader(bytes, limits).Run();
}

}  // namespace game::nrbf
