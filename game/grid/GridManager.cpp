/*
 * Fills the empty grid with initialised tiles, then centres the camera and its backdrop on them.
 */
#include "game/grid/GridManager.h"

#include "game/core/Session.h"
#include "game/grid/CameraView.h"
#include "game/grid/GridData.h"

namespace game {

void GridManager::CreateGrid(float screenAspect) {
  if (GridData::Exists()) return;  // made once for the whole run
  for (int x = 0; x < gridWidth; ++x) {
    for (int y = 0; y < gridHeight; ++y) {
      auto tile = std::make_unique<Tile>(TileKey{x, y});
      // Must come before SetTile, which takes the tile away.
      tile->Init((x + y) % 2 == 0, {x, y});
      GridData::SetTile({x, y}, std::move(tile));
    }
  }
  CameraView& view = Session::Current().Get<CameraView>();
  // Tiles are centred on whole points, so 64 columns run from 0 to 63 and their middle is 31.5.
  view.camera.x = 0.5f * gridWidth - 0.5f;
  view.camera.y = 0.5f * gridHeight - 0.5f;
  view.z = -10;
  view.backdropX = view.camera.x;
  view.backdropY = view.camera.y;
  view.backdropWidth = screenAspect * 160 * 2;
  view.backdropHeight = 320;
}

}  // namespace game
