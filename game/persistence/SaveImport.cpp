#include "game/persistence/SaveImport.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "game/persistence/Gzip.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveSchema.h"
#include "game/persistence/nrbf/Reader.h"

namespace game::persistence {

namespace {

#define QS_MEMBER_NAME(kind, name) #name,

struct KnownClass {
  const char* name;
  std::vector<std::string_view> members;
};

const std::array<KnownClass, 9>& KnownClasses() {
  static const std::array<KnownClass, 9> known = {{
      {save_class::SavedData, {QS_SAVED_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::Inventory, {QS_INVENTORY_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::FactoryData, {QS_FACTORY_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::BuildingData, {QS_BUILDING_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::UpdateData, {QS_UPDATE_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::FactoryChainData, {QS_FACTORY_CHAIN_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::ChainTracker, {QS_CHAIN_TRACKER_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::BuildingFunctionSaveData, {QS_BUILDING_FUNCTION_SAVE_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::ContractData, {QS_CONTRACT_DATA_MEMBERS(QS_MEMBER_NAME)}},
  }};
  return known;
}

#undef QS_MEMBER_NAME

// A member of one of our classes that this game has no name for: a later
// game added it. Reading on would lose it without a word.
bool HasUnknownMembers(const nrbf::Graph& graph) {
  for (const auto& info : graph.Classes()) {
    const auto& known = KnownClasses();
    auto ours = std::find_if(known.begin(), known.end(), [&](const KnownClass& k) { return info->name == k.name; });
    if (ours == known.end()) continue;
    for (const std::string& member : info->memberNames) {
      if (std::find(ours->members.begin(), ours->members.end(), member) == ours->members.end()) return true;
    }
  }
  return false;
}

constexpr std::uint8_t kGzipMagic[] = {0x1f, 0x8b};

}  // namespace

Result<SavedData> ReadImportedSave(std::span<const std::uint8_t> bytes) {
  using R = Result<SavedData>;
  if (bytes.empty()) return R::Fail("This file is empty!");
  if (bytes.size() > kMaxImportedSaveBytes) return R::Fail(kTooBigForASave);
  if (bytes.size() < 2 || !std::equal(std::begin(kGzipMagic), std::end(kGzipMagic), bytes.begin())) {
    return R::Fail("This file is not a save!");
  }
  auto records = GzipDecompress(bytes);
  if (!records) return R::Fail("This save is damaged!");
  auto graph = nrbf::Read(*records);
  if (!graph) return R::Fail("This file is not a save!");
  if (HasUnknownMembers(*graph)) return R::Fail("This save needs a newer game!");
  auto saved = ReadSaveGraph(*graph);
  if (!saved) return R::Fail("This save is damaged!");
  return std::move(*saved);
}

}  // namespace game::persistence
