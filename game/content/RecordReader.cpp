/*
 * Converts JSON values to C++ types strictly, refusing a value that has the wrong type or does not
 * fit. The typed getters fetch a value through Field, which notes the name as read, and then check
 * and convert it. RefuseUnknownFields compares the object's keys with those notes, so it must run
 * after the getters. The reader keeps a reference to the JSON object, which therefore has to
 * outlive it.
 */
#include "game/content/RecordReader.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

// Judged by how the number is stored: 4.0 in a file is parsed as floating point and does not count
// as whole.
bool IsWholeNumber(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

int ToInt(const nlohmann::json& v, const std::string& where) {
  if (!IsWholeNumber(v)) throw RecordError(where, "expected a whole number, found " + DescribeJsonType(v));
  // Unsigned values are compared as unsigned, because one above the signed 64-bit range would turn
  // negative if read as signed. 2147483647 passes and 2147483648 is refused.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      throw RecordError(where, "the number is too large for a 32-bit whole number");
    }
    return static_cast<int>(v.get<std::uint64_t>());
  }
  auto n = v.get<std::int64_t>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    throw RecordError(where, "the number is too large for a 32-bit whole number");
  }
  return static_cast<int>(n);
}

double ToDouble(const nlohmann::json& v, const std::string& where) {
  // Whole numbers are accepted too, so a file may say 5 instead of 5.0.
  if (!v.is_number()) throw RecordError(where, "expected a number, found " + DescribeJsonType(v));
  double d = v.get<double>();
  if (!std::isfinite(d)) throw RecordError(where, "expected a finite number");
  return d;
}

float ToFloat(const nlohmann::json& v, const std::string& where) {
  double d = ToDouble(v, where);
  // Must come before the cast, as converting a double outside the range of float is undefined
  // behaviour.
  if (std::fabs(d) > std::numeric_limits<float>::max()) {
    throw RecordError(where, "the number is too large for a 32-bit float");
  }
  return static_cast<float>(d);
}

}  // namespace

std::string DescribeJsonType(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "true/false";
  if (value.is_number_integer() || value.is_number_unsigned()) return "a whole number";
  if (value.is_number_float()) return "a number with a fraction";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "something else";
}

RecordReader::RecordReader(const nlohmann::json& object) : object_(object) {
  if (!object_.is_object()) throw RecordError("", "expected a JSON object, found " + DescribeJsonType(object_));
}

const nlohmann::json& RecordReader::Field(const char* field) {
  auto it = object_.find(field);
  if (it == object_.end()) throw RecordError(field, "is missing");
  read_.insert(field);
  return *it;
}

int RecordReader::Int(const char* field) { return ToInt(Field(field), field); }
float RecordReader::Float(const char* field) { return ToFloat(Field(field), field); }
double RecordReader::Double(const char* field) { return ToDouble(Field(field), field); }

bool RecordReader::Bool(const char* field) {
  const auto& v = Field(field);
  if (!v.is_boolean()) throw RecordError(field, "expected true or false, found " + DescribeJsonType(v));
  return v.get<bool>();
}

std::string RecordReader::String(const char* field) {
  const auto& v = Field(field);
  if (!v.is_string()) throw RecordError(field, "expected a string, found " + DescribeJsonType(v));
  return v.get<std::string>();
}

std::vector<int> RecordReader::IntArray(const char* field) {
  const auto& v = Field(field);
  if (!v.is_array()) throw RecordError(field, "expected a list of whole numbers, found " + DescribeJsonType(v));
  std::vector<int> out;
  // The index goes into the error name, so a bad second entry of "recipes" is reported as
  // recipes[1]. An empty list gives an empty vector.
  for (std::size_t i = 0; i < v.size(); ++i) out.push_back(ToInt(v[i], std::string(field) + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<float> RecordReader::FloatArray(const char* field) {
  const auto& v = Field(field);
  if (!v.is_array()) throw RecordError(field, "expected a list of numbers, found " + DescribeJsonType(v));
  std::vector<float> out;
  for (std::size_t i = 0; i < v.size(); ++i) out.push_back(ToFloat(v[i], std::string(field) + "[" + std::to_string(i) + "]"));
  return out;
}

void RecordReader::RefuseUnknownFields() const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    // Stops at the first unknown key, so a file with two misspelt optional-looking names reports
    // one of them per load.
    if (!read_.count(it.key())) throw RecordError(it.key(), "is not a field of this kind of record");
  }
}

}  // namespace game
