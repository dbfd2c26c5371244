/*
 * Builds descriptions of .NET types, spelling generic and array names the way the .NET runtime
 * does. Types are composed from the inside out: an element or argument type must be complete
 * before it is passed in, because its name is copied into the outer one at once. The collection
 * factories all go through Generic and differ in name, assembly and whether the result is a value
 * type.
 */
#include "game/persistence/nrbf/DotNetType.h"

namespace game::nrbf {
namespace {

const char* PrimitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
    default: return "System.Object";
  }
}

}  // namespace

DotNetType DotNetType::Primitive(PrimitiveType t) {
  DotNetType d;
  d.kind = Kind::Primitive;
  d.primitive = t;
  d.fullName = PrimitiveName(t);
  d.valueType = true;
  return d;
}

DotNetType DotNetType::String() {
  DotNetType d;
  d.kind = Kind::String;
  d.fullName = "System.String";
  return d;
}

DotNetType DotNetType::Object() {
  DotNetType d;
  d.kind = Kind::Object;
  d.fullName = "System.Object";
  return d;
}

DotNetType DotNetType::Class(std::string fullName, std::string assembly, bool valueType) {
  DotNetType d;
  d.kind = Kind::Class;
  d.fullName = std::move(fullName);
  d.assembly = std::move(assembly);
  d.valueType = valueType;
  return d;
}

// The caller keeps the arity after the backtick in `genericName` in step with the number of
// arguments. For arguments A and B the suffix is [[A],[B]], with each letter standing for an
// assembly-qualified name. The inner brackets keep the commas inside such a name apart from those
// between arguments.
DotNetType DotNetType::Generic(std::string_view genericName, std::string assembly, const std::vector<DotNetType>& args,
                               bool valueType) {
  std::string name(genericName);
  name += '[';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) name += ',';
    name += '[';
    name += args[i].AssemblyQualifiedName();
    name += ']';
  }
  name += ']';
  return Class(std::move(name), std::move(assembly), valueType);
}

DotNetType DotNetType::ArrayOf(const DotNetType& element) {
  DotNetType d;
  d.kind = Kind::Array;
  // The brackets go on the full name, with the assembly kept separately, so an array of arrays of
  // X becomes X[][]. An array type belongs to the assembly of its element type.
  d.fullName = element.fullName + "[]";
  d.assembly = element.assembly;
  // A type cannot hold itself by value, so the element is copied to the heap; being const, it can
  // be shared by copies of this description.
  d.element = std::make_shared<const DotNetType>(element);
  return d;
}

DotNetType DotNetType::List(const DotNetType& element) {
  return Generic("System.Collections.Generic.List`1", std::string(kMscorlib), {element});
}

DotNetType DotNetType::Dictionary(const DotNetType& key, const DotNetType& value) {
  return Generic("System.Collections.Generic.Dictionary`2", std::string(kMscorlib), {key, value});
}

DotNetType DotNetType::KeyValuePair(const DotNetType& key, const DotNetType& value) {
  return Generic("System.Collections.Generic.KeyValuePair`2", std::string(kMscorlib), {key, value}, true);
}

DotNetType DotNetType::HashSet(const DotNetType& element) {
  // In the .NET Framework HashSet lives in System.Core, unlike List and Dictionary, and the
  // assembly is part of a type's identity.
  return Generic("System.Collections.Generic.HashSet`1", std::string(kSystemCore), {element});
}

DotNetType DotNetType::ValueTuple(const std::vector<DotNetType>& items) {
  // The arity comes from the item count: two items give a name starting with System.ValueTuple`2.
  return Generic("System.ValueTuple`" + std::to_string(items.size()), std::string(kMscorlib), items, true);
}

DotNetType DotNetType::GenericEqualityComparer(const DotNetType& key) {
  return Generic("System.Collections.Generic.GenericEqualityComparer`1", std::string(kMscorlib), {key});
}

}  // namespace game::nrbf
