/*
 * Answers look-ups of research nodes by passing each one to the TechNodeCatalogue that
 * LoadedCatalogue supplies for the current session, with ParseTech as the parser of its records.
 */
#include "game/content/TechNodeInfo.h"

#include "game/content/LoadedCatalogue.h"
#include "game/content/RecordParsers.h"

namespace game {

namespace {

TechNodeCatalogue& Catalogue() {
  return LoadedCatalogue<TechNodeCatalogue>(Session::Current(), RecordFolders::TechNodes, ParseTech);
}

}  // namespace

const TechSO* TechNodeInfo::GetTechNodeInfo(int id) { return Catalogue().Get(id); }

const std::vector<const TechSO*>& TechNodeInfo::GetAllNodes() { return Catalogue().techNodes; }

const ContentFaults& TechNodeInfo::GetLoadFaults() { return Catalogue().GetLoadFaults(); }

}  // namespace game
