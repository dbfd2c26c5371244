#pragma once
#include "engine/Node.h"

namespace game {

class Session;

// A menu that only opens and closes, by the "Open" and "Close" triggers of
// its layout's root, and knows whether it is up.
class TriggeredMenu {
 public:
  TriggeredMenu(Session& session, engine::Node* root) : session_(session), root_(root) {}

  void Open();
  void Close();

  bool open = false;  // for the state report

 private:
  void Fire(const char* trigger);
  Session& session_;
  engine::Node* root_;
};

}  // namespace game
