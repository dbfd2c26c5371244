/*
 * Turns settings.json into a GameSettings and writes the player's switches back. Load starts from
 * the struct's defaults and lets Reader replace only the values that the file holds in the right
 * kind, so a bad entry costs that entry alone and adds a line to a shared list of problems.
 * SaveSwitches works on the file's own JSON instead of on the struct, which keeps overrides made
 * for one run out of the file. Both use DefaultsJson for the full set of keys when no file exists
 * yet.
 */
#include "game/services/GameSettings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "game/services/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

const char* BackendName(GameSettings::Backend b) { return b == GameSettings::Backend::Local ? "local" : "none"; }

// `ids` comes out empty whatever `s.serviceIds` holds; both callers pass untouched defaults, where
// the map is empty too.
json DefaultsJson(const GameSettings& s) {
  return {{"advertising", {{"backend", BackendName(s.advertising)}, {"key", s.advertKey}}},
          {"gameServices",
           {{"backend", BackendName(s.gameServices)},
            {"playerId", s.playerId},
            {"playerName", s.playerName},
            {"cloudFolder", s.cloudFolder},
            {"ids", json::object()}}},
          {"links", {{"chat", s.chatLink}, {"privacy", s.privacyLink}, {"terms", s.termsLink}}},
          {"sound", s.sound},
          {"fpsCounter", s.fpsCounter},
          {"highContrast", s.highContrast}};
}

// Reads one value where the file has it; a value of the wrong kind keeps
// the default and is named in `problems`.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& problems) : problems_(problems) {}

  // Finds a value and remembers its dotted path in `last_`, such as "links.chat", for Wrong to
  // name, so Wrong must run before the next At. An explicit null counts as absent: the default
  // stays and nothing is reported. The pointer leads into the parsed document and is good only
  // while that lives.
  const json* At(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    last_ = where.empty() ? key : where + "." + key;
    return &*it;
  }
  void String(const json& object, const char* key, const std::string& where, std::string& out) {
    if (const json* v = At(object, key, where)) {
      if (v->is_string()) out = v->get<std::string>();
      else Wrong("text");
    }
  }
  void Bool(const json& object, const char* key, const std::string& where, bool& out) {
    if (const json* v = At(object, key, where)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Wrong("true or false");
    }
  }
  void Backend(const json& object, const std::string& where, GameSettings::Backend& out) {
    // Starting from the current name means a value that is not text is reported once, by String,
    // and then maps back to the same backend. An unknown word such as "remote" leaves `out`
    // untouched, which is None when Load calls this.
    std::string name = BackendName(out);
    String(object, "backend", where, name);
    if (name == "none") out = GameSettings::Backend::None;
    else if (name == "local") out = GameSettings::Backend::Local;
    else problems_.push_back(where + ".backend \"" + name + "\" is none or local; none is used");
  }
  // Null for a missing section and for one of the wrong kind, so Load skips it and its defaults
  // stand.
  const json* Object(const json& object, const char* key) {
    const json* v = At(object, key, "");
    if (v != nullptr && !v->is_object()) {
      Wrong("an object");
      return nullptr;
    }
    return v;
  }

 private:
  void Wrong(const char* kind) { problems_.push_back(last_ + " should be " + kind + "; the default is used"); }
  std::vector<std::string>& problems_;
  std::string last_;
};

}  // namespace

GameSettings GameSettings::Load(const std::filesystem::path& dataDir, std::string* problem) {
  GameSettings s;
  if (problem) problem->clear();
  const std::filesystem::path file = dataDir / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::string error;
    std::filesystem::create_directories(dataDir, ec);
    // Written for a tester to find and edit; a game without it plays on.
    JsonFile::Write(file, DefaultsJson(s), &error);
    return s;
  }
  std::string why;
  std::optional<json> read = JsonFile::ReadObject(file, &why);
  if (!read) {
    if (problem) *problem = std::string(kFileName) + " cannot be read (" + why + "); the default settings are used.";
    return s;
  }
  const json& j = *read;
  std::vector<std::string> problems;
  Reader r(problems);
  if (const json* ads = r.Object(j, "advertising")) {
    r.Backend(*ads, "advertising", s.advertising);
    r.String(*ads, "key", "advertising", s.advertKey);
  }
  if (const json* services = r.Object(j, "gameServices")) {
    r.Backend(*services, "gameServices", s.gameServices);
    r.String(*services, "playerId", "gameServices", s.playerId);
    r.String(*services, "playerName", "gameServices", s.playerName);
    r.String(*services, "cloudFolder", "gameServices", s.cloudFolder);
    // Read with At because Object looks up top-level sections only and would report this one
    // without its "gameServices" prefix.
    if (const json* ids = r.At(*services, "ids", "gameServices")) {
      if (!ids->is_object()) {
        problems.push_back("gameServices.ids should be an object; the game's own names are used");
      } else {
        for (const auto& [name, id] : ids->items()) {
          // One bad entry does not discard the others; ServiceId falls back to the name for it.
          if (id.is_string()) s.serviceIds[name] = id.get<std::string>();
          else problems.push_back("gameServices.ids." + name + " should be text; its own name is used");
        }
      }
    }
  }
  if (const json* links = r.Object(j, "links")) {
    r.String(*links, "chat", "links", s.chatLink);
    r.String(*links, "privacy", "links", s.privacyLink);
    r.String(*links, "terms", "links", s.termsLink);
  }
  r.Bool(j, "sound", "", s.sound);
  r.Bool(j, "fpsCounter", "", s.fpsCounter);
  r.Bool(j, "highContrast", "", s.highContrast);
  // Only the first problem in reading order is spelled out: three problems give its text and "(and
  // 2 more).", a single one just a full stop.
  if (problem && !problems.empty()) {
    *problem = std::string("In ") + kFileName + ": " + problems.front() +
               (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)." : ".");
  }
  return s;
}

bool GameSettings::SaveSwitches(const std::filesystem::path& dataDir, std::string* error) const {
  const std::filesystem::path file = dataDir / kFileName;
  json j = DefaultsJson(GameSettings{});
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::string why;
    std::optional<json> read = JsonFile::ReadObject(file, &why);
    if (!read) {
      if (error) *error = std::string(kFileName) + " cannot be read (" + why + "); it is left as it is.";
      return false;
    }
    // Takes over the whole document, so keys the game does not know survive the rewrite.
    j = std::move(*read);
  }
  j["sound"] = sound;
  j["fpsCounter"] = fpsCounter;
  j["highContrast"] = highContrast;
  return JsonFile::Write(file, j, error);
}

// Replaces an id that came from the file, so it belongs after Load. With an empty `player` the
// local platform's sign-in fails.
void GameSettings::PlayTestAs(const std::string& player) {
  advertising = Backend::Local;
  gameServices = Backend::Local;
  playerId = player;
  if (playerName.empty()) playerName = player;
}

std::string GameSettings::ServiceId(const std::string& name) const {
  auto it = serviceIds.find(name);
  return it == serviceIds.end() ? name : it->second;
}

std::filesystem::path GameSettings::CloudFolder(const std::filesystem::path& dataDir) const {
  // A relative `cloudFolder` is not joined to the data folder; it resolves against the working
  // directory.
  return cloudFolder.empty() ? dataDir / "cloud" : std::filesystem::path(cloudFolder);
}

}  // namespace game
