#include "app/HeadlessDriver.h"

#include <cmath>
#include <stdexcept>

#include "game/core/Command.h"
#include "game/grid/CameraView.h"
#include "game/core/GridSize.h"
#include "game/scene/StateReport.h"
#include "game/persistence/SaveFiles.h"
#include "game/simulation/DataHandler.h"
#include "game/screens/StatisticsScreen.h"
#include "game/statistics/StatisticsReport.h"
#include "game/scene/GameManager.h"

namespace app {

using nlohmann::json;

namespace {

// Thrown for a request that cannot be carried out; HandleLine puts its text into the "error" of
// the answer.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The fallback covers only a missing field. One that is present must be a finite number, so a
// request without "dt" can get 1/60, but "dt":null is an error.
double NumberField(const json& request, const char* name, std::optional<double> fallback = std::nullopt) {
  auto it = request.find(name);
  if (it == request.end()) {
    if (fallback) return *fallback;
    throw DriverError(std::string("missing \"") + name + "\"");
  }
  if (!it->is_number()) throw DriverError(std::string("\"") + name + "\" must be a number");
  double v = it->get<double>();
  if (!std::isfinite(v)) throw DriverError(std::string("\"") + name + "\" must be finite");
  return v;
}

// An empty text passes; a caller that needs more checks it itself, as NodeAt does.
std::string StringField(const json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_string()) throw DriverError(std::string("\"") + name + "\" must be a text");
  return it->get<std::string>();
}

engine::TouchPhase PhaseField(const json& request) {
  static const std::pair<const char*, engine::TouchPhase> kPhases[] = {
      {"began", engine::TouchPhase::Began},           {"moved", engine::TouchPhase::Moved},
      {"stationary", engine::TouchPhase::Stationary}, {"ended", engine::TouchPhase::Ended},
      {"cancelled", engine::TouchPhase::Cancelled}};
  std::string phase = StringField(request, "phase");
  for (auto [name, value] : kPhases) {
    if (phase == name) return value;
  }
  throw DriverError("\"phase\" must be began, moved, stationary, ended or cancelled");
}

// A whole number of ticks (exact: they pass 2^53).
std::int64_t TicksField(const json& request, const char* name) {
  // at() throws on a missing name, so the caller asks contains() first. A number written as 5.0 is
  // a float to the parser and is refused as well.
  const json& v = request.at(name);
  if (!v.is_number_integer()) throw DriverError(std::string("\"") + name + "\" must be a whole number");
  return v.get<std::int64_t>();
}

}  // namespace

HeadlessDriver::HeadlessDriver(game::Session& session) : session_(session) {
  Register("advance", [this](const json& r) { return Advance(r); });
  Register("state", [this](const json&) {
    // The statistics stand beside the state rather than in it, so the hash
    // leaves them out: they count what the state shows happening.
    json state = game::ReportState();
    if (state.value("started", false)) {
      state["statistics"] = game::StatisticsJson(session_);
      const game::StatisticsScreen* screen = session_.Find<game::StatisticsScreen>();
      state["statisticsScreen"] = screen ? screen->Report() : json(nullptr);
    }
    return json{{"ok", true}, {"state", std::move(state)}};
  });
  Register("hash", [](const json&) { return json{{"ok", true}, {"hash", game::StateHash()}}; });
  Register("press", [this](const json& r) {
    engine::Node* node = NodeAt(r);
    if (!node->button) throw DriverError("\"" + node->PathFromRoot() + "\" is not a button");
    bool pressed = session_.scene.Press(*node);
    return json{{"ok", true}, {"pressed", pressed}};
  });
  Register("text", [this](const json& r) {
    engine::Node* node = NodeAt(r);
    const engine::Rect rect = session_.scene.RectOf(*node);
    return json{{"ok", true},
                {"text", node->GetText()},
                {"shown", node->IsActiveInHierarchy()},
                {"rect", {{"x", rect.x}, {"y", rect.y}, {"w", rect.w}, {"h", rect.h}}}};
  });
  // Raw touches for the next frame: the camera and the editing modes see
  // them as a finger on a phone. Each touch is held for one frame.
  Register("touch", [this](const json& r) {
    auto it = r.find("touches");
    if (it == r.end() || !it->is_array()) throw DriverError("\"touches\" must be a list");
    const double now = session_.clock.Now();
    for (const json& t : *it) {
      if (!t.is_object()) throw DriverError("each touch must be an object");
      const int finger = static_cast<int>(NumberField(t, "finger", 0));
      const engine::TouchPhase phase = PhaseField(t);
      const float x = static_cast<float>(NumberField(t, "x")), y = static_cast<float>(NumberField(t, "y"));
      switch (phase) {
        case engine::TouchPhase::Began: input_.FingerDown(finger, x, y, now); break;
        case engine::TouchPhase::Moved: input_.FingerMove(finger, x, y, now); break;
        case engine::TouchPhase::Ended: input_.FingerUp(finger, x, y, now); break;
        case engine::TouchPhase::Cancelled: input_.FingerCancel(finger, now); break;
        case engine::TouchPhase::Stationary: break;  // a finger held still needs no event
      }
    }
    double dt = NumberField(r, "dt", 1.0 / 60.0);
    if (dt <= 0) throw DriverError("\"dt\" must be above 0");
    input_.BeginFrame(now);
    StepWithInput(static_cast<float>(dt));
    return json{{"ok", true}};
  });
  // Typing into the text field a tap focused: characters, then optionally
  // a key ("backspace" or "enter"); one frame runs.
  Register("type", [this](const json& r) {
    if (auto text = r.find("text"); text != r.end()) {
      if (!text->is_string()) throw DriverError("\"text\" must be a text");
      input_.TypeText(text->get<std::string>());
    }
    if (auto key = r.find("key"); key != r.end()) {
      if (*key == "backspace") input_.Backspace();
      else if (*key == "enter") input_.Enter();
      else throw DriverError("\"key\" must be backspace or enter");
    }
    input_.BeginFrame(session_.clock.Now());
    StepWithInput(1.0f / 60.0f);
    engine::Node* field = session_.uiTouch.Focused();
    return json{{"ok", true}, {"focused", field ? json(field->PathFromRoot()) : json(nullptr)}};
  });
  Register("screenshot", [](const json&) -> json {
    throw DriverError("no renderer without a window: run the game in a window with --screenshot");
  });
  // For tests: the UTC clock stands still at `ticks`, or moves by
  // `addSeconds` from where it is.
  Register("clock", [this](const json& r) {
    std::int64_t ticks = 0;
    if (r.contains("ticks")) {
      ticks = TicksField(r, "ticks");
    } else if (r.contains("addSeconds")) {
      ticks = session_.utcNowTicks() + static_cast<std::int64_t>(NumberField(r, "addSeconds") * 1e7);
    } else {
      throw DriverError("give \"ticks\" or \"addSeconds\"");
    }
    session_.utcNowTicks = [ticks] { return ticks; };
    return json{{"ok", true}, {"ticks", ticks}};
  });
  // Saves as the autosave does and answers once the file is written.
  Register("save", [this](const json&) {
    game::DataHandler* data = game::DataHandler::Instance();
    if (data == nullptr) throw DriverError("no game state");
    data->Save(data->canCloudSave);
    std::string error;
    if (!data->WaitForSaves(&error)) throw DriverError("the save failed: " + error);
    return json{{"ok", true},
                {"file", game::persistence::SaveFilePath(session_.storage.PersistentDataPath()).string()},
                {"logOutTime", session_.utcNowTicks()}};
  });
  // A player's command by name, its other fields being the command's own:
  // {"cmd":"do","action":"buyPower"}. A refused one changed nothing.
  Register("do", [this](const json& r) {
    std::string action = StringField(r, "action");
    auto* book = session_.Find<game::CommandBook>();
    if (book == nullptr) throw DriverError("the game has not started");
    json fields = r;
    fields.erase("cmd");
    fields.erase("action");
    game::CommandResult result = book->Do(session_, action, fields);
    if (!result) return json{{"ok", false}, {"error", result.reason}};
    // A command that reads something out (a blueprint's text) answers it.
    if (!result.text.empty()) return json{{"ok", true}, {"text", result.text}};
    return json{{"ok", true}};
  });
  // A finger down and up on the centre of a tile, wherever the camera
  // stands: the grid sees it as a player's tap on that tile.
  Register("tapTile", [this](const json& r) {
    const double x = NumberField(r, "x"), y = NumberField(r, "y");
    if (x != std::floor(x) || y != std::floor(y)) throw DriverError("\"x\" and \"y\" must be whole numbers");
    const int tx = static_cast<int>(x), ty = static_cast<int>(y);
    if (!game::IsOnGrid({tx, ty})) throw DriverError("the tile is not on the grid");
    engine::Point point = session_.Get<game::CameraView>().camera.WorldToScreen(
        {static_cast<float>(tx), static_cast<float>(ty)}, session_.scene.Width(), session_.scene.Height());
    if (point.x < 0 || point.y < 0 || point.x >= session_.scene.Width() || point.y >= session_.scene.Height()) {
      throw DriverError("the tile is off screen");
    }
    // A player cannot touch a tile through a control either.
    if (session_.scene.IsOverUi(point.x, point.y)) throw DriverError("the tile is under a control");
    input_.FingerDown(0, point.x, point.y, session_.clock.Now());
    input_.BeginFrame(session_.clock.Now());
    StepWithInput(1.0f / 60.0f);
    input_.FingerUp(0, point.x, point.y, session_.clock.Now());
    input_.BeginFrame(session_.clock.Now());
    StepWithInput(1.0f / 60.0f);
    // A frame with the screen untouched, as a phone's next frame is: the
    // camera forgets the finger, so the next touch can drag at once.
    input_.BeginFrame(session_.clock.Now());
    StepWithInput(1.0f / 60.0f);
    return json{{"ok", true}, {"point", {{"x", point.x}, {"y", point.y}}}};
  });
  Register("tap", [this](const json& r) {
    float x = static_cast<float>(NumberField(r, "x"));
    float y = static_cast<float>(NumberField(r, "y"));
    engine::Node* pressed = session_.scene.Tap(x, y);
    json answer{{"ok", true}, {"pressed", pressed ? json(pressed->PathFromRoot()) : json(nullptr)}};
    return answer;
  });
}

// Callers run input_.BeginFrame() first; this hands on the touches and text edits as they stand
// after it.
void HeadlessDriver::StepWithInput(float dt) {
  game::FrameInput frame;
  frame.dt = dt;
  frame.touches = input_.Touches();
  frame.textEdits = input_.TextEdits();
  session_.Step(frame);
}

// Assignment is what lets a later registration win; emplace would keep the first. A command named
// "quit" would never be reached, as HandleLine tests for that name before it looks in the table.
void HeadlessDriver::Register(const std::string& name, Command command) { commands_[name] = std::move(command); }

engine::Node* HeadlessDriver::NodeAt(const json& request) {
  std::string path = StringField(request, "path");
  engine::Node* node = session_.scene.Root().FindPath(path);
  // An empty path is refused whatever FindPath makes of it, so callers get a node that was really
  // named and never a null.
  if (node == nullptr || path.empty()) throw DriverError("no node at \"" + path + "\"");
  return node;
}

// Builds its own frames instead of using StepWithInput, so they carry no touches or typing. With
// "seconds":0.05 and "dt":0.02 the steps are 0.02, 0.02 and 0.01, three frames; with 0 seconds
// none runs and the answer just tells the time.
json HeadlessDriver::Advance(const json& request) {
  double seconds = NumberField(request, "seconds");
  double dt = NumberField(request, "dt", 1.0 / 60.0);
  if (seconds < 0) throw DriverError("\"seconds\" must not be negative");
  if (dt <= 0) throw DriverError("\"dt\" must be above 0");
  // Whole frames of dt; a remainder shorter than a frame is one last frame.
  double done = 0;
  std::uint64_t frames = 0;
  // The tolerance absorbs the rounding of the summed steps; without it a sliver left over after
  // the last whole frame could count as one more frame.
  while (seconds - done > 1e-9) {
    double step = std::min(dt, seconds - done);
    game::FrameInput frame;
    frame.dt = static_cast<float>(step);
    session_.Step(frame);
    done += step;
    ++frames;
  }
  return json{{"ok", true}, {"frames", frames}, {"gameTime", session_.clock.Now()}};
}

std::string HeadlessDriver::HandleLine(const std::string& line, bool& quit) {
  json answer;
  try {
    json request = json::parse(line);
    if (!request.is_object()) throw DriverError("a command must be a JSON object");
    std::string cmd = StringField(request, "cmd");
    if (cmd == "quit") {
      // Set before saving, so that Run stops even if the save throws and the answer becomes an
      // error.
      quit = true;
      answer = {{"ok", true}, {"saved", SaveOnQuit()}};
    } else if (auto it = commands_.find(cmd); it != commands_.end()) {
      answer = it->second(request);
    } else {
      throw DriverError("unknown command \"" + cmd + "\"");
    }
  } catch (const json::parse_error&) {
    // This handler has to come first, because parse_error is a std::exception too.
    answer = {{"ok", false}, {"error", "not a JSON line"}};
  } catch (const std::exception& e) {
    answer = {{"ok", false}, {"error", e.what()}};
  }
  // An indent of -1 keeps the answer on one line, as the protocol needs. Bytes that are not valid
  // UTF-8 are replaced, because dump would otherwise throw, and here no handler would catch it.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

void HeadlessDriver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  bool quit = false;
  // `quit` is tested before getline, so the loop does not wait for another line after the quit
  // command.
  while (!quit && std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank lines are skipped
    out << HandleLine(line, quit) << '\n';
    // The other side may wait for this answer before it sends its next line; left in a buffer, the
    // answer would stall both.
    out.flush();
  }
  // The end of the input ends the game as quitting does.
  if (!quit) SaveOnQuit();
}

// Without a game manager nothing is saved and the result is false; "quit" then answers "ok":true
// with "saved":false.
bool HeadlessDriver::SaveOnQuit() {
  game::GameManager* manager = game::GameManager::Instance();
  return manager != nullptr && manager->SaveBeforeLeaving();
}

}  // namespace app
