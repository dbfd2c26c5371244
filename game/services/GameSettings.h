#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace game {

// The settings a tester or a release sets and the player's own switches,
// kept in settings.json in the data folder beside the save: which
// advertising and game-services backends the game talks to ("none", a
// build without them, or "local", for play-testing), the advertising key,
// the local player's id and name, the folder that stands for the cloud,
// the platform's ids of the achievements and the leaderboard, the options
// menu's three links, and the sound, frame-counter and high-contrast
// switches.
struct GameSettings {
  enum class Backend { None, Local };

  Backend advertising = Backend::None;
  std::string advertKey;  // the advertising service's application key
  Backend gameServices = Backend::None;
  std::string playerId, playerName;  // who the local backend signs in
  std::string cloudFolder;           // the local backend's cloud; empty: "cloud" in the data folder
  // The platform's id of an achievement or a leaderboard, by the game's
  // name for it; a name not listed is its own id.
  std::map<std::string, std::string> serviceIds;
  std::string chatLink = "https://example.com/quillspark/chat";
  std::string privacyLink = "https://example.com/quillspark/privacy";
  std::string termsLink = "https://example.com/quillspark/terms";
  bool sound = true;
  bool fpsCounter = false;
  // The palette whose marks stay apart for players with a colour-vision
  // deficiency (the shapes are drawn in both palettes).
  bool highContrast = false;
  // How often this run wrote the switches to the file: where the data
  // folder is the browser's storage, each write must be synced to it.
  std::uint64_t switchesWritten = 0;

  static constexpr const char* kFileName = "settings.json";

  // Reads the data folder's settings. A missing file is written with the
  // defaults, for a tester to edit. A file that cannot be read, or a value
  // of the wrong kind, leaves the file as it is and the default in force,
  // and `problem` says what was wrong in a line the start can show.
  static GameSettings Load(const std::filesystem::path& dataDir, std::string* problem = nullptr);
  // Writes the player's switches into the file, keeping everything else it
  // holds; a file that cannot be read is not overwritten (false, `error`).
  bool SaveSwitches(const std::filesystem::path& dataDir, std::string* error = nullptr) const;

  // The local backends for this run, signed in as `player` (the name too
  // where none is set); nothing is written.
  void PlayTestAs(const std::string& player);

  std::string ServiceId(const std::string& name) const;
  std::filesystem::path CloudFolder(const std::filesystem::path& dataDir) const;
};

}  // namespace game
