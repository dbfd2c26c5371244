#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/nrbf/Enums.h"

// .NET types as the reference serializer names them in a stream: full names
// with assembly-qualified generic arguments
// ("System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]").
namespace game::nrbf {

inline constexpr std::string_view kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kSystemCore =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

struct DotNetType {
  enum class Kind { Primitive, String, Object, Class, Array };

  Kind kind = Kind::Object;
  PrimitiveType primitive = PrimitiveType::None;
  std::string fullName;                        // "System.Int32", "ChainTracker", "X[]"
  std::string assembly = std::string(kMscorlib);
  bool valueType = false;                      // structs are written inline
  std::shared_ptr<const DotNetType> element;   // arrays only

  static DotNetType Primitive(PrimitiveType t);
  static DotNetType Int32() { return Primitive(PrimitiveType::Int32); }
  static DotNetType Int64() { return Primitive(PrimitiveType::Int64); }
  static DotNetType Double() { return Primitive(PrimitiveType::Double); }
  static DotNetType Single() { return Primitive(PrimitiveType::Single); }
  static DotNetType Bool() { return Primitive(PrimitiveType::Boolean); }
  static DotNetType String();
  static DotNetType Object();
  // A class of our own assembly (or any other), e.g. Class("Inventory", "Quillspark, Version=...").
  static DotNetType Class(std::string fullName, std::string assembly, bool valueType = false);
  // `genericName` is the name with its arity: "System.Collections.Generic.List`1".
  static DotNetType Generic(std::string_view genericName, std::string assembly, const std::vector<DotNetType>& args,
                            bool valueType = false);
  static DotNetType ArrayOf(const DotNetType& element);

  static DotNetType List(const DotNetType& element);
  static DotNetType Dictionary(const DotNetType& key, const DotNetType& value);
  static DotNetType KeyValuePair(const DotNetType& key, const DotNetType& value);
  static DotNetType HashSet(const DotNetType& element);
  static DotNetType ValueTuple(const std::vector<DotNetType>& items);
  static DotNetType GenericEqualityComparer(const DotNetType& key);

  // "FullName, Assembly": the form a generic argument takes.
  std::string AssemblyQualifiedName() const { return fullName + ", " + assembly; }
};

}  // namespace game::nrbf
