/*
 * Drives the options screen by reading the live state into its labels and turning button presses
 * into commands. Presses that change something go through DoCommand, and the labels are then read
 * again from the services, the settings and the save data rather than from what was asked for.
 * While the menu is open, Update repeats that reading each frame, so changes made elsewhere show
 * up too. Achievements, leaderboard, export and import results share one list panel, with
 * listShown recording what it holds. Opening and closing are triggers fired on the root node, kept
 * in step with menuOpen and the HUD's main buttons.
 */
#include "game/screens/OptionsMenu.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/core/Session.h"
#include "game/screens/OptionsCommands.h"
#include "game/screens/SaveTransferCommands.h"
#include "game/services/ErrorPopup.h"
#include "game/services/GamePlatform.h"
#include "game/services/GameServiceIds.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/services/MainUIHandler.h"
#include "game/services/OutsideLinks.h"
#include "game/services/UiText.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

// The order here is the order of the achievements list, whatever order they were unlocked in. An
// unlocked achievement that is not in this table is not listed.
constexpr std::array kAchievements = {
    GameServiceIds::achievement_first_shipment,    GameServiceIds::achievement_getting_established,
    GameServiceIds::achievement_contract_wizard,   GameServiceIds::achievement_legendary_manufacturer,
    GameServiceIds::achievement_expansion,         GameServiceIds::achievement_just_staying_organized,
    GameServiceIds::achievement_new_technology,    GameServiceIds::achievement_knowledge_1,
    GameServiceIds::achievement_knowledge_2,       GameServiceIds::achievement_knowledge_3};

// "achievement_first_shipment" reads "First Shipment".
std::string Readable(std::string_view name) {
  // The prefix is exactly 12 characters long, underscore included. "achievement_knowledge_2"
  // becomes "knowledge_2" here and leaves the loop as "Knowledge 2"; a name without the prefix is
  // converted whole.
  if (name.starts_with("achievement_")) name.remove_prefix(12);
  std::string out;
  bool wordStart = true;
  for (char c : name) {
    if (c == '_') {
      out += ' ';
      wordStart = true;
    } else {
      // The cast to unsigned char is needed because toupper is undefined for negative values,
      // which a plain char may hold.
      out += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStart = false;
    }
  }
  return out;
}

constexpr const char* kNotSignedIn = "Not signed in";

}  // namespace

OptionsMenu::OptionsMenu(Session& session, engine::Node* root, MainUIHandler* hud)
    : session_(session), root_(root), hud_(hud) {
  // Without a root every node pointer keeps its null default, and Fire does nothing.
  if (root_ == nullptr) return;
  signedInButtonText = root_->FindPath("Menu/Rows/Account/SignedInButton/Label");
  signInStatusText = root_->FindPath("Menu/Rows/Account/Status");
  cloudSaveButtonText = root_->FindPath("Menu/Rows/Cloud/CloudSaveButton/Label");
  cloudSaveStatusText = root_->FindPath("Menu/Rows/Cloud/Status");
  soundButtonText = root_->FindPath("Menu/Rows/Sound/SoundButton/Label");
  fpsButtonText = root_->FindPath("Menu/Rows/FpsCounter/FpsCounterButton/Label");
  highContrastButtonText = root_->FindPath("Menu/Rows/HighContrast/HighContrastButton/Label");
  savePathRow = root_->FindPath("Menu/Rows/SavePath");
  savePathField = root_->FindPath("Menu/Rows/SavePath/TextField/Input");
  listPanel = root_->FindChild("ListPanel");
  listTitle = root_->FindPath("ListPanel/Box/Header/Title");
  listText = root_->FindPath("ListPanel/Box/Text");
}

void OptionsMenu::Open() {
  // The path row and the labels are brought up to date before the trigger fires, since Update
  // leaves them alone while menuOpen is false.
  ShowSavePath();
  RefreshTexts();
  menuOpen = true;
  if (hud_) hud_->HideMainButtons();
  Fire("Open");
}

void OptionsMenu::Close() {
  menuOpen = false;
  // Must come before the Close trigger, so that an open list panel gets its own LPClose first.
  CloseListPanel();
  if (hud_) hud_->ShowMainButtons();
  Fire("Close");
}

void OptionsMenu::ForceClose() {
  menuOpen = false;
  // Forgets the list without firing LPClose, unlike Close; the ForceClose trigger is the only one
  // sent.
  listShown.clear();
  if (hud_) hud_->ShowMainButtons();
  Fire("ForceClose");
}

void OptionsMenu::Update(float) {
  if (menuOpen) RefreshTexts();
}

void OptionsMenu::RefreshTexts() {
  const bool signedIn = GameServices::SignedInPlayerId().has_value();
  const DataHandler* data = DataHandler::Instance();
  // Before any save data exists the cloud counts as off.
  const bool cloudOn = data != nullptr && data->canCloudSave;
  if (signedIn) {
    UiText::SetText(signedInButtonText, "Sign Out");
    UiText::SetText(cloudSaveButtonText, cloudOn ? "Disable" : "Enable");
    const std::string& name = session_.Get<GameSettings>().playerName;
    // An empty player name falls back to the platform's player id. The dereference relies on the
    // signedIn check above.
    UiText::SetText(signInStatusText, name.empty() ? *GameServices::SignedInPlayerId() : name);
  } else {
    UiText::SetText(signedInButtonText, "Sign In");
    UiText::SetText(cloudSaveButtonText, "Disabled");
    UiText::SetText(signInStatusText, "Restart the game to sign in");
  }
  if (signedIn && cloudOn) {
    // Calling an empty std::function would throw, so an unset timer reads as 0 seconds.
    const int seconds = secondsSinceLastSave ? secondsSinceLastSave() : 0;
    UiText::SetText(cloudSaveStatusText, "Last saved " + std::to_string(seconds) + " seconds ago");
  } else {
    UiText::SetText(cloudSaveStatusText, "Disabled");
  }
  const GameSettings& settings = session_.Get<GameSettings>();
  UiText::SetText(soundButtonText, settings.sound ? "On" : "Off");
  UiText::SetText(fpsButtonText, settings.fpsCounter ? "On" : "Off");
  UiText::SetText(highContrastButtonText, settings.highContrast ? "On" : "Off");
}

void OptionsMenu::SignedInButton() {
  // The sign-in state at the moment of the press picks the command, not the label. If the state
  // changes only later, Update corrects the texts on a following frame.
  const CommandResult result = GameServices::SignedInPlayerId() ? DoCommand(session_, SignOut{}) : DoCommand(session_, SignIn{});
  if (!result) ErrorPopup::Show(session_, result.reason);
  RefreshTexts();
}

void OptionsMenu::CloudSaveButton() {
  // Signed out there is no cloud: the press does nothing.
  if (!GameServices::SignedInPlayerId()) return;
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  // The command carries the wanted state, not a toggle: with canCloudSave true it asks for false.
  DoCommand(session_, SetCloudSave{!data->canCloudSave});
  RefreshTexts();
}

namespace {

std::string SaveFileInDataFolder(Session& session) {
  return (session.storage.PersistentDataPath() / kExportedSaveName).string();
}

// A session without a SaveTransfer counts as offering no downloads, so the path row stays visible.
bool OffersDownloads(const SaveTransfer* transfer) { return transfer && transfer->offerDownload; }

}  // namespace

void OptionsMenu::ShowSavePath() {
  // Where the browser takes the file (its downloads, its file picker) the
  // player never sees a path.
  if (savePathRow) savePathRow->SetActive(!OffersDownloads(session_.Find<SaveTransfer>()));
  // Only an empty field gets the default, so a path the player typed survives closing and
  // reopening the menu.
  if (savePathField && savePathField->GetText().empty()) savePathField->SetText(SaveFileInDataFolder(session_));
}

std::string OptionsMenu::SavePath() const {
  const std::string typed = savePathField ? savePathField->GetText() : std::string();
  return typed.empty() ? SaveFileInDataFolder(session_) : typed;
}

void OptionsMenu::ExportButton() {
  const bool download = OffersDownloads(session_.Find<SaveTransfer>());
  // For a download the path is left empty; otherwise it is SavePath(), which is never an empty
  // field's text. The text of a successful result names the file in the message below.
  const CommandResult result = DoCommand(session_, ExportSave{download ? std::string() : SavePath()});
  if (!result) return ErrorPopup::Show(session_, result.reason);
  ShowList("export", "Export save", download ? "Your save is downloading as " + result.text : "Your save is in\n" + result.text);
}

void OptionsMenu::ImportButton() {
  SaveTransfer* transfer = session_.Find<SaveTransfer>();
  // Without a file chooser the import runs at once from the path row. With one, this method
  // returns and ImportFrom runs from the callback, which holds a pointer to the session, so the
  // session must outlive the pick.
  if (transfer == nullptr || !transfer->chooseFile) return ImportFrom(SavePath());
  // The menu is found again when the player has chosen: the pick may come
  // back after the game has changed around it.
  transfer->chooseFile([session = &session_](const std::string& path) {
    if (OptionsMenu* menu = session->Find<OptionsMenu>()) menu->ImportFrom(path);
  });
}

void OptionsMenu::ImportFrom(const std::string& path) {
  ImportSave command;
  command.path = path;
  const CommandResult result = DoCommand(session_, command);
  // A failed import shows only the popup: the list panel is not opened, so its success message
  // cannot appear.
  if (!result) return ErrorPopup::Show(session_, result.reason);
  RefreshTexts();
  ShowList("import", "Import save", "The game goes on from the save brought in.\nThe one before it is kept as a backup.");
}

std::string OptionsMenu::AchievementsText() const {
  std::optional<GamePlatform::PlayerRecords> records = GameServices::Platform(session_).SignedInRecords();
  if (!records) return kNotSignedIn;
  const std::vector<std::string>& unlocked = records->achievements;
  const GameSettings& settings = session_.Get<GameSettings>();
  std::string text;
  for (const char* name : kAchievements) {
    // The table holds the game's own names while the records hold service ids, so each name is
    // translated through the settings before the search.
    const std::string id = settings.ServiceId(name);
    if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) continue;
    if (!text.empty()) text += "\n";
    text += Readable(name);
  }
  return text.empty() ? "No achievements yet" : text;
}

std::string OptionsMenu::LeaderboardText() const {
  std::optional<GamePlatform::PlayerRecords> records = GameServices::Platform(session_).SignedInRecords();
  if (!records) return kNotSignedIn;
  const std::string board = session_.Get<GameSettings>().ServiceId(GameServiceIds::leaderboard_contracts_completed);
  // The map is searched with find so that a board without a score reads "none yet" instead of
  // gaining an entry. A best of 12 gives "Your best: 12" on the second line.
  auto best = records->bestScores.find(board);
  return "Contracts completed\nYour best: " +
         (best != records->bestScores.end() ? std::to_string(best->second) : std::string("none yet"));
}

void OptionsMenu::AchievementsButton() { ShowList("achievements", "Achievements", AchievementsText()); }

void OptionsMenu::LeaderboardsButton() { ShowList("leaderboard", "Leaderboard", LeaderboardText()); }

void OptionsMenu::ShowList(const char* which, const std::string& title, const std::string& text) {
  // Set before the trigger so that CloseListPanel will act. Showing another list while one is open
  // replaces its texts and fires LPOpen again.
  listShown = which;
  UiText::SetText(listTitle, title);
  UiText::SetText(listText, text);
  Fire("LPOpen");
}

void OptionsMenu::CloseListPanel() {
  // Lets Close call this unconditionally: with no list shown, no LPClose is fired.
  if (listShown.empty()) return;
  listShown.clear();
  Fire("LPClose");
}

void OptionsMenu::DiscordButton() { OutsideLinks::Open(session_, session_.Get<GameSettings>().chatLink); }
void OptionsMenu::PrivacyPolicyButton() { OutsideLinks::Open(session_, session_.Get<GameSettings>().privacyLink); }
void OptionsMenu::TermsAndConditionsButton() { OutsideLinks::Open(session_, session_.Get<GameSettings>().termsLink); }

void OptionsMenu::SoundButton() {
  // Sends the opposite of the stored setting; the label is then read back from the settings. The
  // other two switches work the same way.
  DoCommand(session_, SetSwitch{SetSwitch::Which::Sound, !session_.Get<GameSettings>().sound});
  RefreshTexts();
}

void OptionsMenu::FpsCounterButton() {
  DoCommand(session_, SetSwitch{SetSwitch::Which::FpsCounter, !session_.Get<GameSettings>().fpsCounter});
  RefreshTexts();
}

void OptionsMenu::HighContrastButton() {
  DoCommand(session_, SetSwitch{SetSwitch::Which::HighContrast, !session_.Get<GameSettings>().highContrast});
  RefreshTexts();
}

void OptionsMenu::TutorialsButton() {
  if (!openTutorials) return;
  // The menu closes and the HUD buttons return before the tutorials open, so whatever the callback
  // does to the HUD comes last. With no callback set, the menu stays open.
  ForceClose();
  openTutorials();
}

void OptionsMenu::Fire(const char* trigger) {
  if (root_) session_.scene.FireTrigger(*root_, trigger);
}

}  // namespace game
