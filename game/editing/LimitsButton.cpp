#include "game/editing/LimitsButton.h"

#include "game/core/Session.h"
#include "game/editing/BottleneckView.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

namespace {

// The edit tools' own blue, and the marks' purple while they show.
constexpr engine::Color kFaceOff{0x2a, 0x5f, 0x99, 0xee};
constexpr engine::Color kFaceOn{0x8a, 0x3c, 0xb8, 0xee};

}  // namespace

std::string SetUpLimitsButton(Session& session, engine::Node&, MainUIHandler& hud) {
  engine::Node* button = hud.editTools ? hud.editTools->FindChild("LimitsButton") : nullptr;
  if (button == nullptr) return {};
  BindButton(button, [&session] { DoCommand(session, ShowLimits{!BottleneckView::Of(session).marksShown}); });
  // The driver's showLimits switches the marks too: the face follows the
  // view, not the taps.
  engine::Node* face = button->FindChild("Face");
  if (face != nullptr && face->image) {
    session.clock.OnFrame([&session, face](float) {
      face->image->color = BottleneckView::Of(session).marksShown ? kFaceOn : kFaceOff;
    });
  }
  return {};
}

}  // namespace game
