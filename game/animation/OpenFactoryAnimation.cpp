#include "game/animation/OpenFactoryAnimation.h"

#include "game/animation/BuildingVisualData.h"
#include "game/grid/TileAnimation.h"

namespace game {

namespace {

class OpenFactoryAnimation final : public TileAnimation {
 public:
  std::shared_ptr<BuildingVisualData> MakeRecord(Tile& tile) override {
    auto record = std::make_shared<BuildingVisualData>(&tile);
    VisualRecords::Add(record);
    return record;
  }
  void DropRecord(BuildingVisualData& record) override { VisualRecords::Remove(&record); }
  void AttachRecord(const std::shared_ptr<BuildingVisualData>& record, Tile& tile, int state) override {
    record->AttachTile(&tile);
    if (state != -1) record->SetState(state);
    // Listed once, whether or not the old tile took it off.
    VisualRecords::Remove(record.get());
    VisualRecords::Add(record);
  }
  void ConveyorTurned(BuildingVisualData& record) override { record.ConveyorRotated(); }
  void ReturnItems(BuildingVisualData& record, Inventory& stock) override { record.ReturnItemsTo(stock); }
};

}  // namespace

void InstallOpenFactoryAnimation(Session& session) {
  TileAnimation::Install(session, std::make_unique<OpenFactoryAnimation>());
}

}  // namespace game
