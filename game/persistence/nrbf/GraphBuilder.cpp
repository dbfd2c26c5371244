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
  for (std::int64_t n = min | 1; n < INT32_MAX; n += 2)
    if (IsPrime(n) && (n - 1) % 101 != 0) return n;
  return min;
}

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

std::int32_t GrownHashSize(std::int64_t count) {
  if (count <= 0) return 0;
  std::int64_t size = NextPrime(0);
  // Full when count reaches the size: grow to the prime past twice the count.
  for (std::int64_t n = size; n < count; n = size) size = NextPrime(2 * n);
  return static_cast<std::int32_t>(size);
}

std::int32_t GrownListCapacity(std::int64_t count) {
  if (count <= 0) return 0;
  std::int64_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(std::min<std::int64_t>(capacity, INT32_MAX));
}

Value GraphBuilder::ZeroLike(const ClassObject& model) {
  ClassObject* zero = graph_.NewObject(model.info);
  for (std::size_t i = 0; i < model.values.size(); ++i) {
    const Value& v = model.values[i];
    if (v.IsPrimitive())
      zero->values[i] = ZeroPrimitive(v.primitive());
    else if (const ClassObject* inner = AsClass(v); inner && inner->info->valueType)
      zero->values[i] = ZeroLike(*inner);
  }
  return Value::Ref(zero);
}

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

const ClassInfo* GraphBuilder::Class(const DotNetType& type,
                                     const std::vector<std::pair<std::string, DotNetType>>& members) {
  // Keyed by member names too: an empty Dictionary is the same class as a
  // full one but written without its KeyValuePairs member.
  std::string key = type.fullName;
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

Value GraphBuilder::Tuple(const std::vector<DotNetType>& types, const std::vector<Value>& items) {
  std::vector<std::pair<std::string, DotNetType>> members;
  for (std::size_t i = 0; i < types.size(); ++i) members.emplace_back("Item" + std::to_string(i + 1), types[i]);
  ClassObject* tuple = NewObject(DotNetType::ValueTuple(types), members);
  for (std::size_t i = 0; i < items.size() && i < tuple->values.size(); ++i) tuple->values[i] = items[i];
  return Value::Ref(tuple);
}

Value GraphBuilder::List(const DotNetType& element, std::span<const Value> items) {
  const DotNetType arrayType = DotNetType::ArrayOf(element);
  ClassObject* list =
      NewObject(DotNetType::List(element), {{"_items", arrayType}, {"_size", DotNetType::Int32()}, {"_version", DotNetType::Int32()}});
  ArrayObject* backing;
  if (items.empty()) {
    auto [it, fresh] = emptyArrays_.try_emplace(element.fullName, nullptr);
    if (fresh) it->second = graph_.NewArray(MemberTypeOf(element), 0);
    backing = it->second;
  } else {
    backing = graph_.NewArray(MemberTypeOf(element), GrownListCapacity(static_cast<std::int64_t>(items.size())));
    backing->elements.assign(items.begin(), items.end());
    // The unused tail of a .NET array holds default values: zeros for
    // primitives (the writer's default for unset slots) and zeroed structs,
    // which the reference writes out in full.
    if (element.kind == DotNetType::Kind::Class && element.valueType && AsClass(items[0]))
      backing->elements.resize(backing->lengths[0], ZeroLike(*AsClass(items[0])));
  }
  auto size = static_cast<std::int32_t>(items.size());
  list->values = {Value::Ref(backing), Value::Int32(size), Value::Int32(size)};
  return Value::Ref(list);
}

Value GraphBuilder::Comparer(const DotNetType& key) {
  auto [it, fresh] = comparers_.try_emplace(key.fullName, nullptr);
  if (fresh) it->second = NewObject(DotNetType::GenericEqualityComparer(key), {});
  return Value::Ref(it->second);
}

Value GraphBuilder::Dictionary(const DotNetType& key, const DotNetType& value,
                               std::span<const std::pair<Value, Value>> entries) {
  const DotNetType comparerType = DotNetType::GenericEqualityComparer(key);
  const DotNetType pairType = DotNetType::KeyValuePair(key, value);
  std::vector<std::pair<std::string, DotNetType>> members = {
      {"Version", DotNetType::Int32()}, {"Comparer", comparerType}, {"HashSize", DotNetType::Int32()}};
  if (!entries.empty()) members.emplace_back("KeyValuePairs", DotNetType::ArrayOf(pairType));
  ClassObject* dictionary = NewObject(DotNetType::Dictionary(key, value), members);
  auto count = static_cast<std::int32_t>(entries.size());
  dictionary->values[0] = Value::Int32(count);
  dictionary->values[1] = Comparer(key);
  dictionary->values[2] = Value::Int32(GrownHashSize(count));
  if (!entries.empty()) {
    const ClassInfo* pairClass = Class(pairType, {{"key", key}, {"value", value}});
    ArrayObject* pairs = graph_.NewArray(MemberTypeOf(pairType), count);
    for (std::int32_t i = 0; i < count; ++i) {
      ClassObject* pair = graph_.NewObject(pairClass);
      pair->values = {entries[i].first, entries[i].second};
      pairs->elements[i] = Value::Ref(pair);
    }
    dictionary->values[3] = Value::Ref(pairs);
  }
  return Value::Ref(dictionary);
}

Value GraphBuilder::HashSet(const DotNetType& element, std::span<const Value> elements) {
  std::vector<std::pair<std::string, DotNetType>> members = {{"Version", DotNetType::Int32()},
                                                             {"Comparer", DotNetType::GenericEqualityComparer(element)},
                                                             {"Capacity", DotNetType::Int32()}};
  if (!elements.empty()) members.emplace_back("Elements", DotNetType::ArrayOf(element));
  ClassObject* set = NewObject(DotNetType::HashSet(element), members);
  auto count = static_cast<std::int32_t>(elements.size());
  set->values[0] = Value::Int32(count);
  set->values[1] = Comparer(element);
  set->values[2] = Value::Int32(GrownHashSize(count));
  if (!elements.empty()) {
    ArrayObject* array = graph_.NewArray(MemberTypeOf(element), count);
    array->elements.assign(elements.begin(), elements.end());
    set->values[3] = Value::Ref(array);
  }
  return Value::Ref(set);
}

}  // namespace game::nrbf
