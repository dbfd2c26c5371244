#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "game/core/GridSize.h"

namespace game {

class BuildingVisualData;
class ChainTracker;

// What covers a tile: a building id and this tile's number in the
// building's footprint (-1 for a one-tile building), or (-1, -1).
struct TileBuilding {
  int id = -1;
  int tileNum = -1;
  bool operator==(const TileBuilding&) const = default;
  bool IsEmpty() const { return id == -1; }
  // The only tile of a one-tile building, or tile 0 of a larger one.
  bool IsFirstTile() const { return id >= 0 && tileNum <= 0; }
};
inline constexpr TileBuilding kEmptyTile{-1, -1};

struct WorldPoint {
  float x = 0, y = 0, z = 0;
};

// One live cell of the open factory's grid: the picture it shows, the
// highlight the editing modes put over it, the wiring label, the building
// that covers it and how it is turned. Conveyors keep the chain graph in
// step with their neighbours from here.
class Tile {
 public:
  static constexpr float kAnchorOffset = 0.335f;

  explicit Tile(TileKey pos) : pos(pos) {}

  void Init(bool isOffset, TileKey position);

  TileKey GetTilePosition() const { return pos; }
  TileBuilding GetBuildingID() const { return buildingId; }
  int GetRotation() const { return rotation; }
  BuildingVisualData* GetBuildingVisualData() const { return visualData.get(); }
  const std::shared_ptr<BuildingVisualData>& GetVisualDataRef() const { return visualData; }
  const std::string& GetHighlightName() const { return highlightName; }
  bool IsHighlighted() const { return highlighted; }
  const std::string& GetText() const { return labelText; }
  bool IsLabelShown() const { return labelShown; }
  WorldPoint GetItemPos(int num) const;
  void SetSprite(engine::SpriteRef picture) { sprite = picture; }
  ChainTracker* GetChainElement() const;

  void SetBuildingID(TileBuilding id);
  void LoadBuilding(TileBuilding id);
  void SetBuildingVisualData(std::shared_ptr<BuildingVisualData> record, int state);

  void Rotate();
  void SetRotation(int num);
  // The rotation of a loaded layout: a conveyor is re-linked to its
  // neighbours, and the wires to its buildings keep their stored lengths.
  void LoadRotation(int num);
  void HandleRotation(bool keepWireLengths = false);

  // (outputs, inputs): neighbour positions of a conveyor-type building here.
  std::pair<std::vector<TileKey>, std::vector<TileKey>> GetConveyorDependorsAndDependencies(const std::string& name) const;
  void HandleDependors(const std::string& name, bool rotated, bool keepWireLengths = false);
  void AssignDependor(TileKey position);
  void AssignDependency(TileKey position);
  void AssignNonConveyorDependor(TileKey position);
  void AssignNonConveyorDependency(TileKey position);

  void GenericClearSprite();
  void SetEmptySprite();
  void ReturnItemsToWarehouse();
  void OnNewGrid();

  void SetGreenHighLight();
  void SetRedHighLight();
  void SetBlueHighLight();
  void SetOrangeHighLight();
  void RemoveHighLight();
  void ShowText(const std::string& t);
  void HideText() { labelShown = false; }
  int GetDistanceBasedOnText() const;

  // What the renderer draws.
  engine::SpriteRef sprite = nullptr;
  float drawnRotationDegrees = 0;
  engine::Color highlightColor{0, 0, 0, 0};
  std::string labelText;
  bool labelShown = false;

  bool isColor1 = true;
  bool highlighted = false;
  TileKey pos;
  TileBuilding buildingId;
  int rotation = 0;
  std::string highlightName = "NONE";
  std::shared_ptr<BuildingVisualData> visualData;
  WorldPoint center{0, 0, -1}, front{0, kAnchorOffset, -1}, right{kAnchorOffset, 0, -1}, back{0, -kAnchorOffset, -1},
      left{-kAnchorOffset, 0, -1};

 private:
  void SetHighlight(engine::Color color, const char* name);
  bool IsConveyorHere() const;
};

}  // namespace game
