#include "game/content/TechNodeInfo.h"

#include "game/content/RecordFolder.h"
#include "game/content/RecordParsers.h"
#include "game/core/Session.h"

namespace game {

namespace {

TechNodeCatalogue& Catalogue() {
  auto& catalogue = Session::Current().Get<TechNodeCatalogue>();
  if (!catalogue.loaded) {
    catalogue.loaded = true;
    catalogue.faults = ReadRecordFolder(Session::Current().content, RecordFolders::TechNodes,
                                        [&](const nlohmann::json& object, const std::string& name) {
                                          catalogue.techNodes.push_back(ParseTech(object, name));
                                        });
    for (const auto& node : catalogue.techNodes) catalogue.allTech[node->GetId()] = node;
  }
  return catalogue;
}

}  // namespace

TechRef TechNodeInfo::GetTechNodeInfo(int id) {
  auto& map = Catalogue().allTech;
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

const std::vector<TechRef>& TechNodeInfo::GetAllNodes() { return Catalogue().techNodes; }

const ContentFaults& TechNodeInfo::GetLoadFaults() { return Catalogue().faults; }

}  // namespace game
