#pragma once
#include <functional>
#include <string>

#include "engine/Node.h"

namespace game {

class Session;
class MainUIHandler;

// The options menu: sign-in and sign-out, the cloud switch and when the
// cloud copy was last saved, the achievements and the leaderboard, the
// three outside links, the sound, frame-counter and high-contrast switches
// and the way to the tutorials.
class OptionsMenu {
 public:
  OptionsMenu(Session& session, engine::Node* root, MainUIHandler* hud);

  void Open();
  void Close();
  void ForceClose();
  // Every frame: the texts follow the sign-in, the cloud switch and the
  // save timer while the menu is open.
  void Update(float dt);
  void RefreshTexts();

  void SignedInButton();
  void CloudSaveButton();
  // The whole save to a file and back: a download in the browser, else the
  // file the save row's path names (kExportedSaveName in the data folder
  // until the player types another), which is also where an import is read
  // from unless the platform lets the player pick the file.
  void ExportButton();
  void ImportButton();
  // Replaces the game with the save file at `path`, or says why not.
  void ImportFrom(const std::string& path);
  // The path row's text, or the data folder's file where it was emptied.
  std::string SavePath() const;
  void AchievementsButton();
  void LeaderboardsButton();
  void DiscordButton();
  void PrivacyPolicyButton();
  void TermsAndConditionsButton();
  void SoundButton();
  void FpsCounterButton();
  void HighContrastButton();
  void TutorialsButton();
  void CloseListPanel();

  // What the platform's list screen shows: the achievements granted or the
  // best score, on the play-testing platform; "Not signed in" without one.
  std::string AchievementsText() const;
  std::string LeaderboardText() const;

  // The game manager's save timer in whole seconds (set by the scene).
  std::function<int()> secondsSinceLastSave;
  // Opens the tutorial menu, where one is wired.
  std::function<void()> openTutorials;

  engine::Node* signedInButtonText = nullptr;
  engine::Node* cloudSaveButtonText = nullptr;
  engine::Node* signInStatusText = nullptr;
  engine::Node* cloudSaveStatusText = nullptr;
  engine::Node* soundButtonText = nullptr;
  engine::Node* fpsButtonText = nullptr;
  engine::Node* highContrastButtonText = nullptr;
  // The path export and import use, shown and editable where the platform
  // neither downloads nor picks files (the desktop).
  engine::Node* savePathRow = nullptr;
  engine::Node* savePathField = nullptr;
  engine::Node* listPanel = nullptr;
  engine::Node* listTitle = nullptr;
  engine::Node* listText = nullptr;
  bool menuOpen = false;
  // The list panel's contents: "achievements", "leaderboard", "export", "import" or empty.
  std::string listShown;

 private:
  void Fire(const char* trigger);
  void ShowSavePath();
  void ShowList(const char* which, const std::string& title, const std::string& text);
  Session& session_;
  engine::Node* root_;
  MainUIHandler* hud_;
};

}  // namespace game
