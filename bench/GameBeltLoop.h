#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BeltStepCheck.h"
#include "bench/BeltWorkload.h"

namespace game {
class BeltWorld;
class Session;
}  // namespace game

// The belt workload on the game's own belts: a new game on the real
// content, with no layout; a conveyor of the workload's tier placed on
// every tile of the loop facing the way it carries, through the game's
// placing code; and the workload's items handed out from the session's
// item pool, moving, with their volumes on, registered on their tiles by
// the tile volumes' own entry. Each game lives in a data folder of its
// own, removed with it.
class GameBeltLoop {
 public:
  // Coal: any item does, the belts never look at what they carry.
  static constexpr int kItemId = 1;
  // Steps of play before a loop's steps keep the belts' rules: 10 s, past
  // the start, where the evenly spread items meet the corners nearer one
  // another than the belts would ever bring them there.
  static constexpr int kSettleSteps = 500;
  // Steps of play before a loop is timed: 60 s, in which every item has
  // been handed round a corner at least once (the longest straight run,
  // 63 tiles, takes 47 s) and the flow through the corners has settled.
  static constexpr int kWarmUpSteps = 3000;

  // The factory built and its items handed out, or null with the reason
  // in `fault`.
  static std::unique_ptr<GameBeltLoop> Make(const belt_workload::BeltWorkload& workload, std::string& fault);
  ~GameBeltLoop();
  GameBeltLoop(const GameBeltLoop&) = delete;
  GameBeltLoop& operator=(const GameBeltLoop&) = delete;

  // One fixed physics step of the belts, called directly.
  void Step();
  // One step, checked with CheckBeltStep against the items as the last
  // checked step (or, the first time, this call) found them.
  belt_workload::BeltStepResult StepAndCheck();
  // Empty when every item on the belts is listed on exactly one conveyor,
  // the one its front edge stands on, and the conveyors list nothing else.
  std::string CheckConveyorListings();

  std::size_t ItemsOnBelts() const;
  const belt_workload::BeltWorkload& Workload() const { return workload_; }
  game::BeltWorld& Belts() { return *belts_; }
  game::Session& GetSession() { return *session_; }

 private:
  explicit GameBeltLoop(const belt_workload::BeltWorkload& workload);
  std::string Build();
  // The items now, in pool order, each with its index in the previous call's list.
  std::vector<belt_workload::SteppedItem> Follow();

  belt_workload::BeltWorkload workload_;
  std::filesystem::path dataDir_;
  std::unique_ptr<game::Session> session_;
  game::BeltWorld* belts_ = nullptr;
  // What the last Follow() saw: by pool index, the item's place in its
  // list (-1 when not in use) and its generation flag; and the positions.
  std::vector<int> placeOfSlot_;
  std::vector<char> generationOfSlot_;
  std::vector<belt_workload::ItemPoint> followed_;
  bool following_ = false;
};
