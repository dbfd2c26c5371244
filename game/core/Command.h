#pragma once
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Result.h"

namespace game {

class Session;

// What the model answers to a command: done, or refused with the short
// text the screen shows ("Not Enough<sprite=0>"). A refused command has
// changed nothing.
struct CommandResult {
  bool done = true;
  std::string reason;
  // What a done command answers besides done, for the few that read
  // something out (a blueprint's text); empty for the others.
  std::string text;

  static CommandResult Done() { return {}; }
  static CommandResult Refused(std::string why) { return {false, std::move(why), {}}; }
  static CommandResult Answer(std::string text) { return {true, {}, std::move(text)}; }
  explicit operator bool() const { return done; }
  // Done when a command's plan could be made, else refused with its fault.
  template <typename T>
  static CommandResult Of(const Result<T>& plan) {
    return plan ? Done() : Refused(plan.error());
  }
};

// A command is a small struct with its name and fields:
//
//   struct BuyPower {
//     static constexpr const char* kName = "buyPower";
//     static Result<BuyPower> FromFields(const CommandFields&);
//   };
//   CommandResult CheckCommand(Session&, const BuyPower&);  // changes nothing
//   void ApplyCommand(Session&, const BuyPower&);           // only after a done check
//
// A command that answers a value returns its CommandResult from
// ApplyCommand instead of void.
//
// Screens post the struct with DoCommand; the driver, a replay or a test
// posts it by name with its fields through the session's CommandBook.
using CommandFields = nlohmann::json;

// Checks the command and, when the check passes, applies it. Everything a
// player changes goes through here, on the main thread.
template <typename C>
CommandResult DoCommand(Session& session, const C& command) {
  CommandResult result = CheckCommand(session, command);
  if (!result.done) return result;
  if constexpr (std::is_same_v<decltype(ApplyCommand(session, command)), CommandResult>) {
    return ApplyCommand(session, command);
  } else {
    ApplyCommand(session, command);
    return result;
  }
}

// Whether the command would be done now: what a button's disabled look
// follows.
template <typename C>
bool CanDoCommand(Session& session, const C& command) {
  return CheckCommand(session, command).done;
}

// Every command of the game by name, for posting from outside.
class CommandBook {
 public:
  using Handler = std::function<CommandResult(Session&, const CommandFields&)>;

  template <typename C>
  void Add() {
    handlers_[C::kName] = [](Session& session, const CommandFields& fields) {
      Result<C> command = C::FromFields(fields);
      if (!command) return CommandResult::Refused(command.error());
      return DoCommand(session, *command);
    };
  }

  // An unknown name or malformed fields are refused like any other command.
  CommandResult Do(Session& session, const std::string& name, const CommandFields& fields) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

// Reading a command's fields: a missing or mistyped field is a refusal
// that names it.
Result<int> IntField(const CommandFields& fields, const char* name);
Result<int> IntField(const CommandFields& fields, const char* name, int fallback);
Result<std::string> TextField(const CommandFields& fields, const char* name);

}  // namespace game
