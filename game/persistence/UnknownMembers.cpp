/*
 * Compares the classes described in a parsed save with the member lists of SaveSchema.h and names
 * the members those lists lack. KnownMembers turns the lists into a table on first use;
 * UnknownMembers finds a class in it by name, then searches its names for the members the save
 * has.
 */
#include "game/persistence/UnknownMembers.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "game/persistence/SaveSchema.h"

namespace game::persistence {

namespace {

// Keeps a list entry's name as a string literal and drops its kind, so the member views in the
// table stay valid for the whole run.
#define QS_MEMBER_NAME(kind, name) #name,

const std::map<std::string_view, std::vector<std::string_view>>& KnownMembers() {
  static const std::map<std::string_view, std::vector<std::string_view>> known = {
      {save_class::SavedData, {QS_SAVED_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::Inventory, {QS_INVENTORY_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::FactoryData, {QS_FACTORY_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::BuildingData, {QS_BUILDING_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::UpdateData, {QS_UPDATE_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::FactoryChainData, {QS_FACTORY_CHAIN_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::ChainTracker, {QS_CHAIN_TRACKER_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::BuildingFunctionSaveData, {QS_BUILDING_FUNCTION_SAVE_DATA_MEMBERS(QS_MEMBER_NAME)}},
      {save_class::ContractData, {QS_CONTRACT_DATA_MEMBERS(QS_MEMBER_NAME)}},
  };
  return known;
}

#undef QS_MEMBER_NAME

}  // namespace

std::vector<std::string> UnknownMembers(const nrbf::Graph& graph) {
  std::vector<std::string> unknown;
  for (const auto& info : graph.Classes()) {
    // The containers' and tuples' own classes are .NET's, never ours.
    auto known = KnownMembers().find(info->name);
    if (known == KnownMembers().end()) continue;
    for (const std::string& member : info->memberNames) {
      if (std::find(known->second.begin(), known->second.end(), member) == known->second.end()) {
        // A class described twice in the graph has its unknown members reported twice, as AddClass
        // does not merge equal names.
        unknown.push_back(info->name + "." + member);
      }
    }
  }
  return unknown;
}

}  // namespace game::persistence
