/*
 * Builds .NET containers as plain class objects and arrays inside a Graph. The ListOf,
 * DictionaryOf and HashSetOf calls prepare handles with the class shapes, element types and shared
 * objects; List, Dictionary and HashSet then fill instances from those handles by member position,
 * so the member order in both places must agree. Classes, comparers, empty arrays and zeroed
 * structs are cached in the builder and point into its graph, so handles are good only for that
 * graph. Capacities and bucket counts are computed by replaying the growth of one-by-one adds.
 */
#include "game/persistence/nrbf/GraphBuilder.h"

#include <algorithm>

namespace game::nrbf {
namespace {

// The prime bucket counts .NET's hash containers grow through.
constexpr std::int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers up to the square root, in 64 bits so d * d cannot overflow. It
// would accept 1, but NextPrime only asks about numbers beyond its table.
bool IsPrime(std::int64_t n) {
  if (n % 2 == 0) return n == 2;
  for (std::int64_t d = 3; d * d <= n; d += 2)
    if (n % d == 0) return false;
  return true;
}

// The smallest prime of the table (or beyond it, an odd prime not one
// more than a multiple of 101) at least `min`, as .NET picks them.
std::int64_t NextPrime(std::int64_t min) {
  for (std::int32_t p : kPrimes)
    if (p >= min) return p;
  // Setting the low bit starts the search at an odd number, so steps of 2 skip the even ones. If
  // nothing fits below INT32_MAX, min itself is returned.
  for (std::int64_t n = min | 1; n < INT32_MAX; n += 2)
    if (IsPrime(n) && (n - 1) % 101 != 0) return n;
  return min;
}

// The zero keeps the type tag of the slot it fills, so an Int64 member stays an Int64; a type with
// no case here gives null.
Value ZeroPrimitive(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return Value::Bool(false);
    case PrimitiveType::Single: return Value::Single(0);
    case PrimitiveType::Double: return Value::Double(0);
    case PrimitiveType::Int32: return Value::Int32(0);
    case PrimitiveType::Int64: return Value::Int64(0);
    case PrimitiveType::Byte: return Value::Byte(0);
    case PrimitiveType::SByte: return Value::SByte(0);
    case PrimitiveType::Int16: return Value::Int16(0);
    case PrimitiveType::UInt16: return Value::UInt16(0);
    case PrimitiveType::UInt32: return Value::UInt32(0);
    case PrimitiveType::UInt64: return Value::UInt64(0);
    case PrimitiveType::Char: return Value::Char(0);
    case PrimitiveType::TimeSpan: return Value::TimeSpan(0);
    case PrimitiveType::DateTime: return Value::DateTime(0);
    default: return Value();
  }
}

}  // namespace

// Replays the resizes instead of taking the first prime that fits, since the two can differ. For 8
// entries the size goes 3, then 7 (from 6), then 17 (from 14), although 11 would have been enough.
std::int32_t GrownHashSize(std::int64_t count) {
  if (count <= 0) return 0;
  std::int64_t size = NextPrime(0);
  // Full when count reaches the size: grow to the prime past twice the count.
  for (std::int64_t n = size; n < count; n = size) size = NextPrime(2 * n);
  return static_cast<std::int32_t>(size);
}

// Starts at 4 and doubles: 4 items give 4, 5 give 8 and 9 give 16. The doubling runs in 64 bits,
// so a step to 2^31 is clamped to INT32_MAX rather than wrapping.
std::int32_t GrownListCapacity(std::int64_t count) {
  if (count <= 0) return 0;
  std::int64_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(std::min<std::int64_t>(capacity, INT32_MAX));
}

// Takes the type of each primitive from the model's values, not from the declared member types,
// and recurses into nested structs. Strings, arrays and reference objects stay null, as NewObject
// left them. The result is cached per ClassInfo, so the same zero object fills many slots and must
// not be changed afterwards.
Value GraphBuilder::ZeroLike(const ClassObject& model) {
  if (auto it = zeros_.find(model.info); it != zeros_.end()) return it->second;
  ClassObject* zero = graph_.NewObject(model.info);
  for (std::size_t i = 0; i < model.values.size(); ++i) {
    const Value& v = model.values[i];
    if (v.IsPrimitive())
      zero->values[i] = ZeroPrimitive(v.primitive());
    else if (const ClassObject* inner = AsClass(v); inner && inner->info->valueType)
      zero->values[i] = ZeroLike(*inner);
  }
  return zeros_[model.info] = Value::Ref(zero);
}

// Maps a type to its declared form in the stream. Primitives, strings and plain objects have forms
// of their own, alone or as array elements; other types go by full name, with a library unless
// they belong to mscorlib. An Array type must have its element set, because it is read without a
// check.
MemberType GraphBuilder::MemberTypeOf(const DotNetType& t) {
  using K = DotNetType::Kind;
  switch (t.kind) {
    case K::Primitive: return MemberType::Primitive(t.primitive);
    case K::String: return MemberType::String();
    case K::Object: return MemberType::AnyObject();
    case K::Class:
      if (t.assembly == kMscorlib) return MemberType::SystemClass(t.fullName);
      return MemberType::Class(t.fullName, graph_.AddLibrary(t.assembly));
    case K::Array:
      switch (t.element->kind) {
        case K::Primitive: return MemberType::PrimitiveArray(t.element->primitive);
        case K::String: return MemberType::StringArray();
        case K::Object: return MemberType::ObjectArray();
        default:
          if (t.assembly == kMscorlib) return MemberType::SystemClass(t.fullName);
          return MemberType::Class(t.fullName, graph_.AddLibrary(t.assembly));
      }
  }
  return MemberType::AnyObject();
}

// Returns one shared ClassInfo per type name and list of member names. Member types, assembly and
// the struct flag are not in the key, so the first call decides them for later calls with the same
// names.
const ClassInfo* GraphBuilder::Class(const DotNetType& type,
                                     const std::vector<std::pair<std::string, DotNetType>>& members) {
  // Keyed by member names too: an empty Dictionary is the same class as a
  // full one but written without its KeyValuePairs member.
  std::string key = type.fullName;
  // A newline separates the parts, so a pair with members key and value is stored as its full
  // name, "\nkey" and "\nvalue".
  for (const auto& m : members) key += '\n' + m.first;
  if (auto it = classes_.find(key); it != classes_.end()) return it->second;
  ClassInfo info;
  info.name = type.fullName;
  info.library = type.assembly == kMscorlib ? nullptr : graph_.AddLibrary(type.assembly);
  info.valueType = type.valueType;
  for (const auto& [name, memberType] : members) {
    info.memberNames.push_back(name);
    info.memberTypes.push_back(MemberTypeOf(memberType));
  }
  const ClassInfo* made = graph_.AddClass(std::move(info));
  classes_.emplace(std::move(key), made);
  return made;
}

const ClassInfo* GraphBuilder::TupleClass(const std::vector<DotNetType>& types) {
  std::vector<std::pair<std::string, DotNetType>> members;
  for (std::size_t i = 0; i < types.size(); ++i) members.emplace_back("Item" + std::to_string(i + 1), types[i]);
  return Class(DotNetType::ValueTuple(types), members);
}

// Items are matched to Item1, Item2 and so on by position. Surplus items are dropped and missing
// ones stay null.
Value GraphBuilder::Tuple(const ClassInfo* tupleClass, std::initializer_list<Value> items) {
  ClassObject* tuple = graph_.NewObject(tupleClass);
  std::size_t i = 0;
  for (const Value& v : items)
    if (i < tuple->values.size()) tuple->values[i++] = v;
  return Value::Ref(tuple);
}

Value GraphBuilder::Tuple(const std::vector<DotNetType>& types, const std::vector<Value>& items) {
  ClassObject* tuple = graph_.NewObject(TupleClass(types));
  for (std::size_t i = 0; i < items.size() && i < tuple->values.size(); ++i) tuple->values[i] = items[i];
  return Value::Ref(tuple);
}

// The handle bundles what List needs, so building many lists does not compose the long type names
// again.
GraphBuilder::ListClass GraphBuilder::ListOf(const DotNetType& element) {
  const DotNetType arrayType = DotNetType::ArrayOf(element);
  ListClass type;
  type.info = Class(DotNetType::List(element),
                    {{"_items", arrayType}, {"_size", DotNetType::Int32()}, {"_version", DotNetType::Int32()}});
  type.element = MemberTypeOf(element);
  type.structElements = element.kind == DotNetType::Kind::Class && element.valueType;
  // try_emplace inserts a null placeholder only for a new element type, so the empty array is made
  // once and later calls find it.
  auto [it, fresh] = emptyArrays_.try_emplace(element.fullName, nullptr);
  if (fresh) it->second = graph_.NewArray(type.element, 0);
  type.empty = it->second;
  return type;
}

// Five items get a backing array of 8 slots with _size and _version both 5. An empty list
// allocates no array and points at the shared one, which must therefore stay empty.
Value GraphBuilder::List(const ListClass& type, std::span<const Value> items) {
  ClassObject* list = graph_.NewObject(type.info);
  ArrayObject* backing = type.empty;
  if (!items.empty()) {
    backing = graph_.NewArray(type.element, GrownListCapacity(static_cast<std::int64_t>(items.size())));
    // NewArray has already sized elements to the full capacity, so the copy writes into existing
    // slots and leaves the tail null.
    std::copy(items.begin(), items.end(), backing->elements.begin());
    // The unused tail of a .NET array holds default values: zeros for
    // primitives (the writer's default for unset slots) and zeroed structs,
    // which the reference writes out in full.
    if (type.structElements && AsClass(items[0]))
      std::fill(backing->elements.begin() + static_cast<std::ptrdiff_t>(items.size()), backing->elements.end(),
                ZeroLike(*AsClass(items[0])));
  }
  auto size = static_cast<std::int32_t>(items.size());
  // Replaces all values at once, in the order _items, _size, _version declared by ListOf. The
  // version equals the size because each Add raises it by one.
  list->values = {Value::Ref(backing), Value::Int32(size), Value::Int32(size)};
  return Value::Ref(list);
}

// The comparer is an object without members, cached by the key's full name, so dictionaries and
// sets with the same key type refer to one object.
Value GraphBuilder::Comparer(const DotNetType& key) {
  auto [it, fresh] = comparers_.try_emplace(key.fullName, nullptr);
  if (fresh) it->second = NewObject(DotNetType::GenericEqualityComparer(key), {});
  return Value::Ref(it->second);
}

GraphBuilder::DictionaryClass GraphBuilder::DictionaryOf(const DotNetType& key, const DotNetType& value) {
  const DotNetType dictionaryType = DotNetType::Dictionary(key, value);
  const DotNetType comparerType = DotNetType::GenericEqualityComparer(key);
  const DotNetType pairType = DotNetType::KeyValuePair(key, value);
  std::vector<std::pair<std::string, DotNetType>> members = {
      {"Version", DotNetType::Int32()}, {"Comparer", comparerType}, {"HashSize", DotNetType::Int32()}};
  DictionaryClass type;
  // Registered before KeyValuePairs is appended to members; the longer list then yields a second
  // ClassInfo of the same name.
  type.empty = Class(dictionaryType, members);
  members.emplace_back("KeyValuePairs", DotNetType::ArrayOf(pairType));
  type.full = Class(dictionaryType, members);
  type.pair = Class(pairType, {{"key", key}, {"value", value}});
  type.pairElement = MemberTypeOf(pairType);
  type.comparer = Comparer(key);
  return type;
}

// Entries keep the order given and are not checked for duplicate keys. Four entries give Version
// 4, HashSize 7 and an array of four pairs.
Value GraphBuilder::Dictionary(const DictionaryClass& type, std::span<const std::pair<Value, Value>> entries) {
  auto count = static_cast<std::int32_t>(entries.size());
  ClassObject* dictionary = graph_.NewObject(entries.empty() ? type.empty : type.full);
  dictionary->values[0] = Value::Int32(count);
  dictionary->values[1] = type.comparer;
  dictionary->values[2] = Value::Int32(GrownHashSize(count));
  if (!entries.empty()) {
    ArrayObject* pairs = graph_.NewArray(type.pairElement, count);
    for (std::int32_t i = 0; i < count; ++i) {
      ClassObject* pair = graph_.NewObject(type.pair);
      // The order must match the key and value members that DictionaryOf declares for the pair.
      pair->values = {entries[i].first, entries[i].second};
      pairs->elements[i] = Value::Ref(pair);
    }
    // Index 3 exists only in the full class, so this write has to stay inside the non-empty
    // branch.
    dictionary->values[3] = Value::Ref(pairs);
  }
  return Value::Ref(dictionary);
}

// Works like DictionaryOf, with one class for empty sets and a longer one for the rest, but the
// elements are stored directly instead of in pairs. The comparer is the one a dictionary keyed by
// this element type uses.
GraphBuilder::HashSetClass GraphBuilder::HashSetOf(const DotNetType& element) {
  const DotNetType setType = DotNetType::HashSet(element);
  std::vector<std::pair<std::string, DotNetType>> members = {{"Version", DotNetType::Int32()},
                                                             {"Comparer", DotNetType::GenericEqualityComparer(element)},
                                                             {"Capacity", DotNetType::Int32()}};
  HashSetClass type;
  type.empty = Class(setType, members);
  members.emplace_back("Elements", DotNetType::ArrayOf(element));
  type.full = Class(setType, members);
  type.element = MemberTypeOf(element);
  type.comparer = Comparer(element);
  return type;
}

// The caller must pass distinct elements, since none are compared here. Capacity is the grown
// bucket count, not the element count: 8 elements give 17, while the Elements array has exactly 8
// slots.
Value GraphBuilder::HashSet(const HashSetClass& type, std::span<const Value> elements) {
  auto count = static_cast<std::int32_t>(elements.size());
  ClassObject* set = graph_.NewObject(elements.empty() ? type.empty : type.full);
  set->values[0] = Value::Int32(count);
  set->values[1] = type.comparer;
  set->values[2] = Value::Int32(GrownHashSize(count));
  if (!elements.empty()) {
    ArrayObject* array = graph_.NewArray(type.element, count);
    std::copy(elements.begin(), elements.end(), array->elements.begin());
    set->values[3] = Value::Ref(array);
  }
  return Value::Ref(set);
}

}  // namespace game::nrbf
