/*
 * Caches the open factory's stream limits and serves them to callers that may ask often. Streams
 * compares the factory, its graph stamp and both power totals with those of the last run, and
 * searches again only when one differs; LimitAt goes through it. The showLimits command only flips
 * the marks switch.
 */
#include "game/editing/BottleneckView.h"

#include "game/core/Session.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/PowerBudget.h"

namespace game {

BottleneckView& BottleneckView::Of(Session& session) { return session.Get<BottleneckView>(); }

const std::vector<StreamLimit>& BottleneckView::Streams(Session& session) {
  DataHandler* data = DataHandler::Instance();
  const int open = FactoryManager::GetActiveFactory();
  auto it = data ? data->factories.find(open) : decltype(data->factories.end()){};
  // Without a data handler the iterator is a mere placeholder, so the null test must come first.
  if (data == nullptr || it == data->factories.end()) {
    streams_.clear();
    // No open factory matches -1, so the next one found is worked out afresh.
    factory_ = -1;
    return streams_;
  }
  const PowerBudget& power = PowerBudget::Of(session);
  const std::uint64_t stamp = it->second.updateData->Stamp().Current();
  if (open != factory_ || stamp != stamp_ || power.totalPower != powerTotal_ || power.totalPowerConsumed != powerUsed_) {
    streams_ = FindBottlenecks(session, it->second);
    factory_ = open;
    stamp_ = stamp;
    powerTotal_ = power.totalPower;
    powerUsed_ = power.totalPowerConsumed;
  }
  return streams_;
}

const Limit* BottleneckView::LimitAt(Session& session, TileKey tile) {
  for (const StreamLimit& s : Streams(session)) {
    // The pointer leads into the cached list, so it holds only until the streams are worked out
    // again.
    if (s.limit.tile == tile && IsBottleneck(s.limit)) return &s.limit;
  }
  return nullptr;
}

Result<ShowLimits> ShowLimits::FromFields(const CommandFields& fields) {
  auto it = fields.find("on");
  if (it == fields.end() || !it->is_boolean()) return Result<ShowLimits>::Fail("\"on\" must be true or false");
  ShowLimits command;
  command.on = it->get<bool>();
  return command;
}

CommandResult CheckCommand(Session&, const ShowLimits&) { return CommandResult::Done(); }

void ApplyCommand(Session& session, const ShowLimits& command) { BottleneckView::Of(session).marksShown = command.on; }

void AddBottleneckCommands(CommandBook& book) { book.Add<ShowLimits>(); }

}  // namespace game
