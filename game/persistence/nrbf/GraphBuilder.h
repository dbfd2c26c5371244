#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/persistence/nrbf/DotNetType.h"
#include "game/persistence/nrbf/Graph.h"

namespace game::nrbf {

// Builds objects into a graph the way the reference serializer lays them
// out, so the .NET side reads them back into real List, Dictionary,
// HashSet and ValueTuple objects:
//   List<T>          _items (backing array of the capacity Add would have
//                    grown to), _size, _version
//   Dictionary<K,V>  Version, Comparer, HashSize (the prime bucket count
//                    Add would have grown to), KeyValuePairs of inline
//                    KeyValuePair structs {key, value}; an empty one has
//                    HashSize 0 and no KeyValuePairs
//   HashSet<T>       (System.Core) Version, Comparer, Capacity, Elements;
//                    an empty one has Capacity 0 and no Elements
//   ValueTuple       an inline struct Item1, Item2, Item3
// One comparer object per key type is shared by every dictionary and set,
// and empty lists of one element type share one empty array, as in .NET.
class GraphBuilder {
 public:
  explicit GraphBuilder(Graph& graph) : graph_(graph) {}
  Graph& graph() { return graph_; }

  // The declared type of a member (or an array's elements) of type `t`.
  MemberType MemberTypeOf(const DotNetType& t);

  // The class `type` with these members, made once per type name.
  const ClassInfo* Class(const DotNetType& type, const std::vector<std::pair<std::string, DotNetType>>& members);
  ClassObject* NewObject(const DotNetType& type, const std::vector<std::pair<std::string, DotNetType>>& members) {
    return graph_.NewObject(Class(type, members));
  }

  Value String(std::string value) { return Value::Ref(graph_.NewString(std::move(value))); }

  // Prepared container classes: type names are long and made once, so a
  // graph of many containers should take these handles once and reuse them.
  struct ListClass {
    const ClassInfo* info;
    MemberType element;
    bool structElements;
    ArrayObject* empty;  // the one empty array all empty lists share
  };
  struct DictionaryClass {
    const ClassInfo* full;
    const ClassInfo* empty;  // without KeyValuePairs
    const ClassInfo* pair;
    MemberType pairElement;
    Value comparer;
  };
  struct HashSetClass {
    const ClassInfo* full;
    const ClassInfo* empty;  // without Elements
    MemberType element;
    Value comparer;
  };
  const ClassInfo* TupleClass(const std::vector<DotNetType>& types);
  ListClass ListOf(const DotNetType& element);
  DictionaryClass DictionaryOf(const DotNetType& key, const DotNetType& value);
  HashSetClass HashSetOf(const DotNetType& element);

  Value Tuple(const ClassInfo* tupleClass, std::initializer_list<Value> items);
  Value List(const ListClass& type, std::span<const Value> items);
  Value Dictionary(const DictionaryClass& type, std::span<const std::pair<Value, Value>> entries);
  Value HashSet(const HashSetClass& type, std::span<const Value> elements);

  // The same, naming the types at each call (simpler, slower).
  // `items` are one value per element of `types`.
  Value Tuple(const std::vector<DotNetType>& types, const std::vector<Value>& items);
  Value List(const DotNetType& element, std::span<const Value> items) { return List(ListOf(element), items); }
  Value Dictionary(const DotNetType& key, const DotNetType& value, std::span<const std::pair<Value, Value>> entries) {
    return Dictionary(DictionaryOf(key, value), entries);
  }
  Value HashSet(const DotNetType& element, std::span<const Value> elements) { return HashSet(HashSetOf(element), elements); }

  // The shared comparer of dictionaries and sets keyed by `key`.
  Value Comparer(const DotNetType& key);

 private:
  // A struct of the same class as `model` with every value zero or null.
  Value ZeroLike(const ClassObject& model);

  Graph& graph_;
  std::map<std::string, const ClassInfo*, std::less<>> classes_;
  std::map<std::string, Object*, std::less<>> comparers_;
  std::map<std::string, ArrayObject*, std::less<>> emptyArrays_;
  std::map<const ClassInfo*, Value> zeros_;
};

// The bucket count a .NET Dictionary or HashSet reaches when `count`
// entries are added one by one to an empty one (0 when count is 0).
std::int32_t GrownHashSize(std::int64_t count);
// The capacity a List reaches when `count` items are added one by one.
std::int32_t GrownListCapacity(std::int64_t count);

}  // namespace game::nrbf
