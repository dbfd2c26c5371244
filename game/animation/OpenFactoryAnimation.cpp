#include "game/animation/OpenFactoryAnimation.h"

#include "game/animation/BuildingVisualData.h"
#include "game/animation/ItemHandOff.h"
#include "game/grid/TileAnimation.h"

namespace game {

namespace {

class OpenFactoryAnimation final : public TileAnimation {
 public:
  explicit OpenFactoryAnimation(Session& session) : session_(session) {}

  std::shared_ptr<BuildingVisualData> MakeRecord(Tile& tile) override {
    return std::make_shared<BuildingVisualData>(session_, &tile);
  }
  void DropRecord(BuildingVisualData& record) override {
    record.Removed();
    // The tile's centre forgets what waited there for the building, and no
    // centre keeps the items it made.
    if (ItemHandOff* handOff = ItemHandOff::Of(session_)) {
      if (record.GetTile()) handOff->Cleared(*record.GetTile());
      // Only buildings that make items have any waiting.
      if (record.GetBuildingInventory() != nullptr) handOff->ForgetProducer(record);
    }
  }
  void AttachRecord(const std::shared_ptr<BuildingVisualData>& record, Tile& tile, int state) override {
    // Listed once, whether or not the old tile took it off.
    record->Removed();
    // The centre it leaves forgets what waited there.
    ItemHandOff* handOff = ItemHandOff::Of(session_);
    if (handOff && record->GetTile() && record->GetTile() != &tile) handOff->Cleared(*record->GetTile());
    record->SetTile(&tile);
    if (state != -1) record->SetState(state);
  }
  void ConveyorTurned(BuildingVisualData& record) override { record.ConveyorRotated(); }
  void ReturnItems(BuildingVisualData& record, Inventory& stock) override { record.ReturnItemsTo(stock); }

 private:
  Session& session_;
};

}  // namespace

void InstallOpenFactoryAnimation(Session& session) {
  TileAnimation::Install(session, std::make_unique<OpenFactoryAnimation>(session));
}

}  // namespace game
