/*
 * Loads the options panel, creates the OptionsMenu on it and connects buttons and the frame clock
 * to that one object. The menu lives in the session, and every handler refers to it there, so it
 * has to stay in place as long as they can run.
 */
#include "game/screens/OptionsSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/OptionsMenu.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

// Returns an empty string on success, or the loader's message. On failure it returns before a menu
// is created or a button bound.
std::string SetUpOptionsMenu(Session& session, engine::Node& main, MainUIHandler& hud,
                             std::function<int()> secondsSinceLastSave) {
  std::string fault;
  engine::Node* root = EditPanel::LoadPanel(session, main, "UI/OptionsMenu", fault);
  if (root == nullptr) return fault;
  root->Show();  // its menu and panel show by themselves
  auto& menu = session.Emplace<OptionsMenu>(session, root, &hud);
  // openTutorials is not set here; until it is, the tutorials button does nothing.
  menu.secondsSinceLastSave = std::move(secondsSinceLastSave);
  BindButton(hud.mainButtons ? hud.mainButtons->FindChild("OptionsButton") : nullptr, [&menu] { menu.Open(); });
  // Paths are relative to the panel's root and must match the layout. Handlers take no arguments
  // and return nothing, so one member pointer type fits them all.
  const std::pair<const char*, void (OptionsMenu::*)()> buttons[] = {
      {"Menu/Header/CloseButton", &OptionsMenu::Close},
      {"Menu/Rows/Account/SignedInButton", &OptionsMenu::SignedInButton},
      {"Menu/Rows/Cloud/CloudSaveButton", &OptionsMenu::CloudSaveButton},
      {"Menu/Rows/SaveFile/ExportButton", &OptionsMenu::ExportButton},
      {"Menu/Rows/SaveFile/ImportButton", &OptionsMenu::ImportButton},
      {"Menu/Rows/Sound/SoundButton", &OptionsMenu::SoundButton},
      {"Menu/Rows/FpsCounter/FpsCounterButton", &OptionsMenu::FpsCounterButton},
      {"Menu/Rows/HighContrast/HighContrastButton", &OptionsMenu::HighContrastButton},
      {"Menu/Rows/Services/AchievementsButton", &OptionsMenu::AchievementsButton},
      {"Menu/Rows/Services/LeaderboardsButton", &OptionsMenu::LeaderboardsButton},
      {"Menu/Rows/Help/TutorialsButton", &OptionsMenu::TutorialsButton},
      {"Menu/Rows/Help/DiscordButton", &OptionsMenu::DiscordButton},
      {"Menu/Rows/Legal/PrivacyPolicyButton", &OptionsMenu::PrivacyPolicyButton},
      {"Menu/Rows/Legal/TermsAndConditionsButton", &OptionsMenu::TermsAndConditionsButton},
      {"ListPanel/Box/Header/CloseButton", &OptionsMenu::CloseListPanel},
  };
  for (const auto& button : buttons) {
    // The member pointer is copied into the handler because the table is local and gone after this
    // function returns.
    BindButton(root->FindPath(button.first), [&menu, handler = button.second] { (menu.*handler)(); });
  }
  session.clock.OnFrame([&menu](float dt) { menu.Update(dt); });
  return {};
}

}  // namespace game
