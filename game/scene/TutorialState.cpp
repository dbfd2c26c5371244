/*
 * Each function looks its screen up in the session and turns its fields into a JSON object, or
 * returns JSON null when the session holds no such screen.
 */
#include "game/scene/TutorialState.h"

#include "game/core/Session.h"
#include "game/screens/InteractiveTutorial.h"
#include "game/screens/TutorialMenu.h"
#include "game/services/WelcomeMenu.h"

namespace game {

nlohmann::json TutorialJson(Session& session) {
  const InteractiveTutorial* tutorial = session.Find<InteractiveTutorial>();
  if (tutorial == nullptr) return nullptr;
  const int running = tutorial->Running();
  const engine::Node* panel = tutorial->CurrentPanel();
  // While nothing runs, index is given as -1 whatever the tutorial's own field holds. With no
  // current panel the name is JSON null, so Name() is not called on a null pointer.
  return {{"running", running},
          {"index", running == InteractiveTutorial::kNone ? -1 : tutorial->index},
          {"panel", panel ? nlohmann::json(panel->Name()) : nlohmann::json(nullptr)},
          {"panels", tutorial->Sections(running).size()},
          {"lastLink", tutorial->lastLink}};
}

nlohmann::json TutorialMenuJson(Session& session) {
  const TutorialMenu* menu = session.Find<TutorialMenu>();
  if (menu == nullptr) return nullptr;
  return {{"open", menu->open}};
}

nlohmann::json WelcomeMenuJson(Session& session) {
  const WelcomeMenu* menu = session.Find<WelcomeMenu>();
  if (menu == nullptr) return nullptr;
  return {{"open", menu->open}};
}

}  // namespace game
