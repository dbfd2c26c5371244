#pragma once
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/ContentFault.h"

namespace game {

// Raised while reading one record file; the loader turns it into a
// ContentFault, so it never leaves the content code.
struct RecordError : std::runtime_error {
  RecordError(std::string fieldName, const std::string& problem)
      : std::runtime_error(problem), field(std::move(fieldName)) {}
  std::string field;
};

// Reads the typed fields of one record object. Every field is required and
// must have exactly its type; fields the record kind does not know are
// refused, so that a misspelt name cannot pass unnoticed.
class RecordReader {
 public:
  explicit RecordReader(const nlohmann::json& object);

  int Int(const char* field);
  float Float(const char* field);
  double Double(const char* field);
  bool Bool(const char* field);
  std::string String(const char* field);
  std::vector<int> IntArray(const char* field);
  std::vector<float> FloatArray(const char* field);

  // Call after reading every field of the kind.
  void RefuseUnknownFields() const;

 private:
  const nlohmann::json& Field(const char* field);
  const nlohmann::json& object_;
  std::set<std::string> read_;
};

// The JSON type of a value in the words of the messages ("a string").
std::string DescribeJsonType(const nlohmann::json& value);

}  // namespace game
