/*
 * Copies plain C++ values out of a decoded graph, checking types and members on the way and
 * reporting a mismatch as a failed Result with a message. The container readers look members up by
 * name, require a one-dimensional array through ArrayMember, then copy its elements. The copies
 * are shallow: object pointers inside them still point into the graph, so it has to outlive them.
 */
#include "game/persistence/nrbf/GraphView.h"

#include <algorithm>

namespace game::nrbf {
namespace {

template <typename T>
Result<T> Fail(std::string why) {
  return Result<T>::Fail(std::move(why));
}

Result<const ArrayObject*> ArrayMember(const Value& holder, std::string_view member) {
  auto v = MemberOf(holder, member);
  if (!v) return Fail<const ArrayObject*>(v.error());
  const ArrayObject* array = AsArray(*v);
  if (!array) return Fail<const ArrayObject*>(std::string(member) + " is not an array");
  if (array->lengths.size() != 1) return Fail<const ArrayObject*>(std::string(member) + " is not one-dimensional");
  return array;
}

// A reader leaves off an array's trailing nulls, so a tiny stream can claim
// a list of two billion nulls; materialising them would be an unbounded
// allocation. No real save holds more than a few unset slots in a row.
constexpr std::int64_t kMaxTrailingNulls = std::int64_t{1} << 16;

// Measures the nulls FirstElements would have to add. With 3 stored elements a count of 65,539
// passes and 65,540 fails; a count below the stored number gives a negative difference and passes.
bool TooManyTrailingNulls(const ArrayObject& array, std::int64_t count) {
  return count - static_cast<std::int64_t>(array.elements.size()) > kMaxTrailingNulls;
}

// Expects a non-negative count that passed TooManyTrailingNulls, since it allocates that many
// values. With 2 stored elements, a count of 4 copies both and adds two nulls, and a count of 1
// copies just the first.
std::vector<Value> FirstElements(const ArrayObject& array, std::int64_t count) {
  const auto stored = std::min(static_cast<std::size_t>(count), array.elements.size());
  std::vector<Value> out(array.elements.begin(), array.elements.begin() + static_cast<std::ptrdiff_t>(stored));
  out.resize(static_cast<std::size_t>(count));  // the nulls a reader left off
  return out;
}

}  // namespace

Result<Value> MemberOf(const Value& object, std::string_view member) {
  const ClassObject* c = AsClass(object);
  if (!c) return Fail<Value>("no object holding " + std::string(member));
  const Value* v = c->Find(member);
  if (!v) return Fail<Value>(c->info->name + " has no member " + std::string(member));
  return *v;
}

Result<bool> ToBool(const Value& v) {
  if (!v.Is(PrimitiveType::Boolean)) return Fail<bool>("not a bool");
  return v.AsBool();
}

// No widening or narrowing: an Int16 or Int64 value fails. The number was stored sign-extended to
// 64 bits, so the cast loses nothing.
Result<std::int32_t> ToInt32(const Value& v) {
  if (!v.Is(PrimitiveType::Int32)) return Fail<std::int32_t>("not an int32");
  return static_cast<std::int32_t>(v.AsInt());
}

Result<std::int64_t> ToInt64(const Value& v) {
  if (!v.Is(PrimitiveType::Int64)) return Fail<std::int64_t>("not an int64");
  return v.AsInt();
}

Result<float> ToSingle(const Value& v) {
  if (!v.Is(PrimitiveType::Single)) return Fail<float>("not a float");
  return v.AsSingle();
}

Result<double> ToDouble(const Value& v) {
  if (!v.Is(PrimitiveType::Double)) return Fail<double>("not a double");
  return v.AsDouble();
}

// A null value succeeds with an empty optional, which keeps it apart from an empty string; a
// primitive, class object or array fails.
Result<std::optional<std::string>> ToString(const Value& v) {
  if (v.IsNull()) return std::optional<std::string>();
  const StringObject* s = AsString(v);
  if (!s) return Fail<std::optional<std::string>>("not a string");
  return std::optional<std::string>(s->value);
}

Result<std::vector<Value>> ListItems(const Value& list) {
  auto items = ArrayMember(list, "_items");
  if (!items) return Fail<std::vector<Value>>("list: " + items.error());
  auto size = MemberOf(list, "_size");
  if (!size) return Fail<std::vector<Value>>("list: " + size.error());
  auto n = ToInt32(*size);
  if (!n) return Fail<std::vector<Value>>("list: _size is " + n.error());
  // Compared with Length(), not the stored element count: a backing array of length 4 with 2
  // stored elements may have _size 3, and its third item is null.
  if (*n < 0 || *n > (*items)->Length()) return Fail<std::vector<Value>>("list: _size out of range");
  if (TooManyTrailingNulls(**items, *n)) return Fail<std::vector<Value>>("list: too many null items");
  return FirstElements(**items, *n);
}

Result<std::vector<std::pair<Value, Value>>> DictionaryEntries(const Value& dictionary) {
  using Entries = std::vector<std::pair<Value, Value>>;
  const ClassObject* c = AsClass(dictionary);
  // HashSize marks a dictionary even when it is empty, so some other object fails here instead of
  // passing for an empty dictionary below.
  if (!c || !c->Find("HashSize")) return Fail<Entries>("not a dictionary");
  // An empty dictionary is written without the member.
  if (!c->Find("KeyValuePairs")) return Entries{};
  auto pairs = ArrayMember(dictionary, "KeyValuePairs");
  if (!pairs) return Fail<Entries>("dictionary: " + pairs.error());
  // Pairs are structs: none may be missing.
  if (static_cast<std::int64_t>((*pairs)->elements.size()) != (*pairs)->Length())
    return Fail<Entries>("dictionary: missing key/value pairs");
  Entries out;
  out.reserve((*pairs)->elements.size());
  for (std::size_t i = 0; i < (*pairs)->elements.size(); ++i) {
    const Value& pair = (*pairs)->elements[i];
    auto key = MemberOf(pair, "key");
    auto value = MemberOf(pair, "value");
    // A null pair fails here too, as MemberOf finds no object in it. Null values and repeated keys
    // are passed on as they are.
    if (!key || !value) return Fail<Entries>("dictionary entry " + std::to_string(i) + " is not a key/value pair");
    out.emplace_back(*key, *value);
  }
  return out;
}

Result<std::vector<Value>> HashSetElements(const Value& set) {
  const ClassObject* c = AsClass(set);
  if (!c || !c->Find("Capacity")) return Fail<std::vector<Value>>("not a set");
  // A set that never held anything is written without the member.
  if (!c->Find("Elements")) return std::vector<Value>{};
  auto elements = ArrayMember(set, "Elements");
  if (!elements) return Fail<std::vector<Value>>("set: " + elements.error());
  if (TooManyTrailingNulls(**elements, (*elements)->Length())) return Fail<std::vector<Value>>("set: too many nulls");
  return FirstElements(**elements, (*elements)->Length());
}

Result<TupleValues> TupleItems(const Value& tuple, int arity) {
  const ClassObject* c = AsClass(tuple);
  if (!c) return Fail<TupleValues>("not a tuple");
  // Has to come before the loop: neither kItems nor push_back checks its bounds, and both have
  // room for seven.
  if (arity > TupleValues::kMaxItems) return Fail<TupleValues>("tuples of more than seven items are not read");
  static constexpr std::string_view kItems[] = {"Item1", "Item2", "Item3", "Item4", "Item5", "Item6", "Item7"};
  TupleValues out;
  for (int i = 1; i <= arity; ++i) {
    const Value* item = c->Find(kItems[i - 1]);
    if (!item) return Fail<TupleValues>(c->info->name + " has no Item" + std::to_string(i));
    out.push_back(*item);
  }
  return out;
}

}  // namespace game::nrbf
