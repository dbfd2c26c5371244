#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Node.h"

namespace game {

class Session;
struct OfflineReport;

// Greets a returning player with what each active factory made while the
// game was closed: the figures the start's catch-up credited (the session's
// OfflineReport), a row per factory, in a box over the map. The items are
// in the main warehouse already, so its button only closes it.
class WelcomeBackPanel {
 public:
  // A restart within this many seconds is no absence worth a greeting.
  static constexpr double kLeastSeconds = 60;
  // Rows in view before the list scrolls; half of the next one peeks out.
  static constexpr int kRowsInView = 2;
  static constexpr int kItemsPerRow = 4;

  WelcomeBackPanel(Session& session, engine::Node* root);

  // Whether the catch-up of this start calls for the panel: time away
  // credited, and something made.
  static bool IsWorthShowing(const OfflineReport& report);
  // Fills the panel from the report and shows it, once a run.
  void OpenIfWorthShowing();
  void Close();
  bool IsShown() const { return shown_; }

  // "3 h 0 min", "12 min", "40 s".
  static std::string DurationText(double seconds);

  // The figures on show, or null while the panel is not.
  nlohmann::json Report() const;

  engine::Node* menu = nullptr;
  engine::Node* box = nullptr;
  engine::Node* awayText = nullptr;
  engine::Node* list = nullptr;
  engine::Node* rowTemplate = nullptr;

 private:
  void Fill(const OfflineReport& report);
  void FitBox(std::size_t rowCount);

  Session& session_;
  engine::Node* root_;
  bool shown_ = false;
  bool opened_ = false;
};

}  // namespace game
