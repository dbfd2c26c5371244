/*
 * Turns screen points into grid tiles through the session's camera, with a check for controls that
 * TileAt alone leaves out.
 */
#include "game/grid/FingerPos.h"

#include <cmath>

#include "game/core/Session.h"
#include "game/grid/CameraView.h"
#include "game/grid/GridData.h"
#include "game/grid/Tile.h"

namespace game {

bool FingerPos::InputOnUI(float x, float y) { return Session::Current().scene.IsOverUi(x, y); }

Tile* FingerPos::TileAt(float x, float y) {
  Session& s = Session::Current();
  // Rounds to the nearest whole point: world x 4.6 becomes floor(5.1) = 5, and -0.6 becomes -1,
  // which is off the grid and yields null.
  engine::Point world = s.Get<CameraView>().camera.ScreenToWorld({x, y}, s.scene.Width(), s.scene.Height());
  // Tiles are centred on whole world points and one unit wide.
  return GridData::GetTile({static_cast<int>(std::floor(world.x + 0.5f)), static_cast<int>(std::floor(world.y + 0.5f))});
}

TileKey FingerPos::TileKeyUnder(float x, float y) {
  if (InputOnUI(x, y)) return kNoTile;
  const Tile* tile = TileAt(x, y);
  return tile ? tile->GetTilePosition() : kNoTile;
}

Tile* FingerPos::GetFingerTile(std::span<const engine::Touch> touches) {
  if (touches.empty()) return nullptr;
  const engine::Touch& t = touches[0];
  if (InputOnUI(t.x, t.y)) return nullptr;
  return TileAt(t.x, t.y);
}

}  // namespace game
