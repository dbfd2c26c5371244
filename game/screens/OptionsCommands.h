#pragma once
#include "game/core/Command.h"

namespace game {

// The options menu's changes, as the menu posts them and the driver's `do`
// reaches them.

// Cloud saving on or off; only a signed-in player has a cloud. The save
// file learns of it with the next save.
struct SetCloudSave {
  static constexpr const char* kName = "setCloudSave";
  bool on = true;
  static Result<SetCloudSave> FromFields(const CommandFields& fields);
};
CommandResult CheckCommand(Session& session, const SetCloudSave& command);
void ApplyCommand(Session& session, const SetCloudSave& command);

// A sign-in the player asks for (the platform may prompt), and sign-out.
struct SignIn {
  static constexpr const char* kName = "signIn";
  static Result<SignIn> FromFields(const CommandFields&) { return SignIn{}; }
};
CommandResult CheckCommand(Session& session, const SignIn& command);
void ApplyCommand(Session& session, const SignIn& command);

struct SignOut {
  static constexpr const char* kName = "signOut";
  static Result<SignOut> FromFields(const CommandFields&) { return SignOut{}; }
};
CommandResult CheckCommand(Session& session, const SignOut& command);
void ApplyCommand(Session& session, const SignOut& command);

// The player's own switches, kept in settings.json for the next start.
struct SetSwitch {
  enum class Which { Sound, FpsCounter, HighContrast };
  static constexpr const char* kName = "setSwitch";
  Which which = Which::Sound;
  bool on = true;
  static Result<SetSwitch> FromFields(const CommandFields& fields);
};
CommandResult CheckCommand(Session& session, const SetSwitch& command);
void ApplyCommand(Session& session, const SetSwitch& command);

void AddOptionsCommands(CommandBook& book);

}  // namespace game
