/*
 * Parses, checks and applies the commands for cloud saving, signing in and out, and the settings
 * switches. FromFields turns loose fields into a typed command or an error text, CheckCommand
 * refuses without changing anything, and ApplyCommand makes the change. ApplyCommand does not
 * repeat the checks, so it must run only after CheckCommand has passed.
 */
#include "game/screens/OptionsCommands.h"

#include "game/core/Session.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

constexpr const char* kNotSignedIn = "Not signed in!";

// A missing field and one of the wrong type fail alike; nothing is converted, so 1 or "true" in
// quotes is refused.
Result<bool> OnField(const CommandFields& fields) {
  auto it = fields.find("on");
  if (it == fields.end() || !it->is_boolean()) return Result<bool>::Fail("\"on\" must be true or false");
  return it->get<bool>();
}

bool SignedIn() { return GameServices::SignedInPlayerId().has_value(); }

}  // namespace

Result<SetCloudSave> SetCloudSave::FromFields(const CommandFields& fields) {
  Result<bool> on = OnField(fields);
  if (!on) return Result<SetCloudSave>::Fail(on.error());
  return SetCloudSave{*on};
}

CommandResult CheckCommand(Session&, const SetCloudSave&) {
  // Keeps ApplyCommand from dereferencing a null instance, and comes before the sign-in question
  // so that this reason is given first.
  if (DataHandler::Instance() == nullptr) return CommandResult::Refused("the game has not started");
  if (!SignedIn()) return CommandResult::Refused(kNotSignedIn);
  return CommandResult::Done();
}

void ApplyCommand(Session&, const SetCloudSave& command) { DataHandler::Instance()->canCloudSave = command.on; }

CommandResult CheckCommand(Session&, const SignIn&) {
  if (SignedIn()) return CommandResult::Refused("Already signed in!");
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const SignIn&) { GameServices::SignIn(session, true); }

CommandResult CheckCommand(Session&, const SignOut&) {
  if (!SignedIn()) return CommandResult::Refused(kNotSignedIn);
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const SignOut&) { GameServices::SignOut(session); }

// The name is judged before "on": with "music" and no "on" at all, the error is about the switch.
Result<SetSwitch> SetSwitch::FromFields(const CommandFields& fields) {
  Result<std::string> name = TextField(fields, "switch");
  if (!name) return Result<SetSwitch>::Fail(name.error());
  SetSwitch command;
  if (*name == "sound") command.which = Which::Sound;
  else if (*name == "fpsCounter") command.which = Which::FpsCounter;
  else if (*name == "highContrast") command.which = Which::HighContrast;
  else return Result<SetSwitch>::Fail("\"switch\" must be sound, fpsCounter or highContrast");
  Result<bool> on = OnField(fields);
  if (!on) return Result<SetSwitch>::Fail(on.error());
  command.on = *on;
  return command;
}

// Nothing is left to refuse: FromFields rejects unknown names, and switches need no sign-in.
CommandResult CheckCommand(Session&, const SetSwitch&) { return CommandResult::Done(); }

// The old value is not compared, so turning sound on twice saves twice, and switchesWritten rises
// by 2 if both saves succeed.
void ApplyCommand(Session& session, const SetSwitch& command) {
  GameSettings& settings = session.Get<GameSettings>();
  switch (command.which) {
    case SetSwitch::Which::Sound: settings.sound = command.on; break;
    case SetSwitch::Which::FpsCounter: settings.fpsCounter = command.on; break;
    case SetSwitch::Which::HighContrast: settings.highContrast = command.on; break;
  }
  // A file that cannot be written keeps the switch for this run only.
  if (settings.SaveSwitches(session.storage.PersistentDataPath())) ++settings.switchesWritten;
}

void AddOptionsCommands(CommandBook& book) {
  book.Add<SetCloudSave>();
  book.Add<SignIn>();
  book.Add<SignOut>();
  book.Add<SetSwitch>();
}

}  // namespace game
