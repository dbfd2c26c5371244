/*
 * Moves an amount of one item between the main warehouse and the open factory. The sign of the
 * amount gives the direction, and check and apply both turn it into a source, a destination and a
 * positive amount through `EndsOf`, so they agree on which side pays. The apply tests nothing
 * again and needs a check that passed, with the same factory still open.
 */
#include "game/screens/TransferCommand.h"

#include <cmath>

#include "game/content/ItemInfo.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryData.h"
#include "game/simulation/FactoryManager.h"
#include "game/statistics/ProductionStatistics.h"

namespace game {

namespace {

constexpr const char* kNotStarted = "the game has not started";

struct Ends {
  Inventory& source;
  Inventory& destination;
  double amount;  // what leaves the source, always positive
};

// An amount of 5 takes 5 from the warehouse to the factory; -5 takes 5 from the factory to the
// warehouse.
Ends EndsOf(DataHandler& data, FactoryData& factory, double amount) {
  if (amount > 0) return {data.warehouseInventory, factory.inventory, amount};
  return {factory.inventory, data.warehouseInventory, -amount};
}

}  // namespace

Result<Transfer> Transfer::FromFields(const CommandFields& fields) {
  Result<int> item = IntField(fields, "item");
  if (!item) return Result<Transfer>::Fail(item.error());
  auto amount = fields.find("amount");
  if (amount == fields.end()) return Result<Transfer>::Fail("missing \"amount\"");
  // The type is tested first, because `get<double>` throws on a text.
  if (!amount->is_number() || !std::isfinite(amount->get<double>())) {
    return Result<Transfer>::Fail("\"amount\" must be a number");
  }
  return Transfer{*item, amount->get<double>()};
}

CommandResult CheckCommand(Session&, const Transfer& command) {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return CommandResult::Refused(kNotStarted);
  if (ItemInfo::GetItemInfo(command.item) == nullptr) return CommandResult::Refused(TransferRefusal::kUnknownItem);
  // Tested here as well, since a command can be built without `FromFields`; zero has no direction.
  if (!std::isfinite(command.amount) || command.amount == 0) {
    return CommandResult::Refused(TransferRefusal::kNothingToMove);
  }
  FactoryData* factory = FactoryManager::GetOpenFactoryData();
  if (factory == nullptr) return CommandResult::Refused(TransferRefusal::kNoOpenFactory);
  const Ends ends = EndsOf(*data, *factory, command.amount);
  if (!ends.source.HasEnough(command.item, ends.amount)) {
    return CommandResult::Refused(TransferRefusal::kNotEnoughItems);
  }
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const Transfer& command) {
  DataHandler& data = *DataHandler::Instance();
  const Ends ends = EndsOf(data, *FactoryManager::GetOpenFactoryData(), command.amount);
  ends.source.RemoveFromInventory(command.item, ends.amount);
  ends.destination.AddToInventory(command.item, ends.amount);
  // Compares addresses to tell the direction: goods arriving count as made for the main warehouse,
  // goods leaving as used.
  const bool intoMain = &ends.destination == &data.warehouseInventory;
  ProductionStatistics::Of(session).Record(kMainWarehouse, command.item, intoMain ? Figure::Made : Figure::Used,
                                           ends.amount);
  data.Save(false);
}

// The result has the sign that `Transfer` expects. With 40 in the warehouse a slider at 0.5 gives
// 20; with 40 in the factory a slider at -0.25 gives -10.
double GetTransferAmount(double slider, double factoryAmount, double warehouseAmount) {
  if (slider >= 0) return warehouseAmount * slider;
  return -(factoryAmount * -slider);
}

void AddTransferCommands(CommandBook& book) { book.Add<Transfer>(); }

}  // namespace game
