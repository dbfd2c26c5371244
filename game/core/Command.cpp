/*
 * Runs commands posted by name and reads their JSON fields. Do finds the handler that Add stored,
 * which builds the command from the fields and passes it to DoCommand. The field readers report a
 * fault as a failed Result instead of throwing.
 */
#include "game/core/Command.h"

#include <cmath>
#include <limits>

namespace game {

CommandResult CommandBook::Do(Session& session, const std::string& name, const CommandFields& fields) const {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return CommandResult::Refused("unknown action \"" + name + "\"");
  if (!fields.is_object()) return CommandResult::Refused("the fields of \"" + name + "\" must be an object");
  return it->second(session, fields);
}

std::vector<std::string> CommandBook::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, handler] : handlers_) names.push_back(name);
  return names;
}

Result<int> IntField(const CommandFields& fields, const char* name) {
  auto it = fields.find(name);
  if (it == fields.end()) return Result<int>::Fail(std::string("missing \"") + name + "\"");
  if (!it->is_number()) return Result<int>::Fail(std::string("\"") + name + "\" must be a whole number");
  const double v = it->get<double>();
  // 3.0 passes and gives 3, 2.5 fails the floor test and 3e9 fails the range test. The range must
  // be checked before the cast, because casting a double outside the range of int is undefined.
  if (!std::isfinite(v) || v != std::floor(v) || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    return Result<int>::Fail(std::string("\"") + name + "\" must be a whole number");
  }
  return static_cast<int>(v);
}

Result<int> IntField(const CommandFields& fields, const char* name, int fallback) {
  // The fallback covers only an absent field; one that is present but mistyped, null included, is
  // still refused.
  if (!fields.contains(name)) return fallback;
  return IntField(fields, name);
}

Result<std::string> TextField(const CommandFields& fields, const char* name) {
  auto it = fields.find(name);
  if (it == fields.end() || !it->is_string()) {
    return Result<std::string>::Fail(std::string("\"") + name + "\" must be a text");
  }
  return it->get<std::string>();
}

}  // namespace game
