/*
 * Walks a value recursively and appends its text to one string. Print picks the form by the
 * object's kind, and Class knows the .NET collections by the start of their names; when a view
 * finds no contents in one, it prints member by member like an ordinary class. The ids handed out
 * so far live in the printer, so one printer serves one text. A depth limit and a size limit end
 * graphs that would otherwise unfold without bound.
 */
#include "game/persistence/nrbf/CanonicalJson.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <unordered_map>

#include "game/persistence/nrbf/GraphView.h"

namespace game::nrbf {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Lists, arrays and value types print where they stand, so a graph that
// shares them can ask for an output that doubles with each level: past
// this much the printer writes "..." and stops going through elements. A
// real save prints to a small part of it.
constexpr std::size_t kMaxOutputBytes = std::size_t{64} << 20;

class Printer {
 public:
  std::string out;

  void Print(const Value& v, int depth = 0) {
    // Lists and arrays get no id, so one that holds itself is ended by the depth limit rather than
    // by a "$ref". Size is tested between values, so the output can pass the limit by a whole
    // string.
    if (depth > 200 || Full()) {
      out += "\"...\"";
      return;
    }
    if (v.IsNull()) {
      out += "null";
      return;
    }
    if (v.IsPrimitive()) return Primitive(v);
    const Object* o = v.AsObject();
    switch (o->kind) {
      case ObjectKind::String: return String(static_cast<const StringObject*>(o)->value);
      case ObjectKind::Array: return Elements(static_cast<const ArrayObject*>(o)->elements, depth);
      case ObjectKind::Class: return Class(v, static_cast<const ClassObject*>(o), depth);
    }
  }

 private:
  bool Full() const { return out.size() > kMaxOutputBytes; }

  void Primitive(const Value& v) {
    char buf[32];
    switch (v.primitive()) {
      case PrimitiveType::Boolean: out += v.AsBool() ? "true" : "false"; return;
      case PrimitiveType::Single: return Bits(static_cast<double>(v.AsSingle()));
      case PrimitiveType::Double: return Bits(v.AsDouble());
      // These go through the unsigned form: a UInt64 with all bits set prints
      // 18446744073709551615, where the signed form would give -1. Char and DateTime print as bare
      // numbers.
      case PrimitiveType::Byte:
      case PrimitiveType::UInt16:
      case PrimitiveType::UInt32:
      case PrimitiveType::UInt64:
      case PrimitiveType::Char:
      case PrimitiveType::DateTime: std::snprintf(buf, sizeof buf, "%" PRIu64, v.AsUInt()); break;
      default: std::snprintf(buf, sizeof buf, "%" PRId64, v.AsInt()); break;
    }
    out += buf;
  }

  // 1.0 prints as "d:3ff0000000000000". The bits also tell -0.0 from 0.0, which compare equal as
  // numbers.
  void Bits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    char buf[32];
    std::snprintf(buf, sizeof buf, "\"d:%016" PRIx64 "\"", bits);
    out += buf;
  }

  void String(const std::string& s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
      auto c = static_cast<unsigned char>(s[i]);
      std::uint32_t cp = c;
      int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
      if (extra) cp = c & (0x3F >> extra);
      ++i;
      for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
      if (cp == '"' || cp == '\\') {
        out += '\\';
        out += static_cast<char>(cp);
      } else if (cp >= 0x20 && cp <= 0x7E) {
        out += static_cast<char>(cp);
      } else if (cp >= 0x10000) {
        // Code points past FFFF need a surrogate pair: 1F600 less 10000 is F600, whose upper bits
        // 3D give d83d and whose lower ten bits 200 give de00.
        cp -= 0x10000;
        Unit(0xD800 + (cp >> 10));
        Unit(0xDC00 + (cp & 0x3FF));
      } else {
        Unit(cp);
      }
    }
    out += '"';
  }

  void Unit(std::uint32_t u) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\u%04x", u & 0xFFFF);
    out += buf;
  }

  void Elements(std::span<const Value> items, int depth) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i) out += ',';
      Print(items[i], depth + 1);
      // Stopping here still lets the callers close their brackets.
      if (Full()) break;
    }
    out += ']';
  }

  void Class(const Value& v, const ClassObject* c, int depth) {
    const std::string& name = c->info->name;
    if (StartsWith(name, "System.Collections.Generic.List`1[")) {
      if (auto items = ListItems(v)) return Elements(*items, depth);
    } else if (StartsWith(name, "System.Collections.Generic.Dictionary`2[")) {
      if (auto entries = DictionaryEntries(v)) {
        out += '[';
        for (std::size_t i = 0; i < entries->size() && !Full(); ++i) {
          if (i) out += ',';
          out += '[';
          Print((*entries)[i].first, depth + 1);
          out += ',';
          Print((*entries)[i].second, depth + 1);
          out += ']';
        }
        out += ']';
        return;
      }
    } else if (StartsWith(name, "System.Collections.Generic.HashSet`1[")) {
      if (auto elements = HashSetElements(v)) {
        bool allInts = std::all_of(elements->begin(), elements->end(), [](const Value& e) { return e.Is(PrimitiveType::Int32); });
        // A set's stored order depends on how it was filled, so sorting makes equal sets of
        // integers print alike. Other elements keep the stored order.
        if (allInts)
          std::sort(elements->begin(), elements->end(), [](const Value& a, const Value& b) { return a.AsInt() < b.AsInt(); });
        return Elements(*elements, depth);
      }
    } else if (StartsWith(name, "System.ValueTuple`")) {
      return Elements(c->values, depth);
    }
    if (!c->info->valueType) {
      // The number is taken before the members print, so a member leading back here finds it:
      // {"$id":0,"a":{"$ref":0}}.
      auto [it, fresh] = ids_.try_emplace(c, static_cast<int>(ids_.size()));
      if (!fresh) {
        out += "{\"$ref\":" + std::to_string(it->second) + "}";
        return;
      }
      out += "{\"$id\":" + std::to_string(it->second);
    } else {
      out += '{';
    }
    for (std::size_t i = 0; i < c->values.size() && !Full(); ++i) {
      // After "$id" even the first member needs a comma; a struct has no id, so its first member
      // goes without.
      if (i || !c->info->valueType) out += ',';
      String(c->info->memberNames[i]);
      out += ':';
      Print(c->values[i], depth + 1);
    }
    out += '}';
  }

  std::unordered_map<const Object*, int> ids_;
};

}  // namespace

// A new printer for each call starts the ids at 0 again, so texts of separate graphs can be
// compared.
std::string CanonicalJson(const Value& value) {
  Printer p;
  p.Print(value);
  return p.out;
}

std::string CanonicalJson(const Graph& graph) { return CanonicalJson(Value::Ref(graph.root)); }

}  // namespace game::nrbf
