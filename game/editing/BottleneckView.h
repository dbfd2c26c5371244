#pragma once
#include <cstdint>
#include <vector>

#include "game/core/Command.h"
#include "game/simulation/Bottlenecks.h"

namespace game {

class Session;

// The open factory's limits as the grid and the inspector show them: what
// holds each stream back, worked out again only when the factory's graph
// or the power budget has moved since.
class BottleneckView {
 public:
  static BottleneckView& Of(Session& session);

  // The open factory's streams with their limits (none without a game).
  const std::vector<StreamLimit>& Streams(Session& session);
  // The limit that the building with first tile `tile` sets on a stream,
  // or null; a source at its own pace is no bottleneck.
  const Limit* LimitAt(Session& session, TileKey tile);

  bool marksShown = false;  // the player's switch for the marks on the grid

 private:
  std::vector<StreamLimit> streams_;
  int factory_ = -1;
  std::uint64_t stamp_ = 0;
  double powerTotal_ = 0, powerUsed_ = 0;
};

// A source at its own pace is no bottleneck: only the others are marked.
inline bool IsBottleneck(const Limit& limit) { return limit.kind != LimitKind::Source; }

// The marks of the bottleneck view on the grid, on or off.
struct ShowLimits {
  static constexpr const char* kName = "showLimits";
  bool on = true;
  static Result<ShowLimits> FromFields(const CommandFields& fields);
};
CommandResult CheckCommand(Session& session, const ShowLimits& command);
void ApplyCommand(Session& session, const ShowLimits& command);

void AddBottleneckCommands(CommandBook& book);

}  // namespace game
