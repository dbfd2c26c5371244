#pragma once
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/Session.h"

namespace app {

// Plays the game without a screen: reads one JSON command per line and
// answers each with one JSON line. A malformed line or an unknown command
// answers {"ok":false,"error":...} and the driver goes on.
class HeadlessDriver {
 public:
  using Command = std::function<nlohmann::json(const nlohmann::json& request)>;

  explicit HeadlessDriver(game::Session& session);

  // Adds or replaces a command.
  void Register(const std::string& name, Command command);
  // Answers one line; sets `quit` on the quit command.
  std::string HandleLine(const std::string& line, bool& quit);
  // Runs until "quit" or the end of the input.
  void Run(std::istream& in, std::ostream& out);

 private:
  nlohmann::json Advance(const nlohmann::json& request);
  // One frame of the game with the touches and typing gathered so far, as
  // a player's frame runs.
  void StepWithInput(float dt);
  engine::Node* NodeAt(const nlohmann::json& request);
  // Quitting saves, as closing the game does; true when the save was written.
  bool SaveOnQuit();

  game::Session& session_;
  // Touches of the "touch" command go through the same input as a phone's,
  // which gives them their movement and phases frame by frame.
  engine::Input input_;
  std::map<std::string, Command> commands_;
};

}  // namespace app
