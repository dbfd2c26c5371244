/*
 * Keeps the size of a set per session and generates the first set at start; an existing set, even
 * a fully completed one, is left alone.
 */
#include "game/screens/ContractSlots.h"

#include "game/core/Session.h"
#include "game/screens/ContractGenerator.h"
#include "game/simulation/DataHandler.h"

namespace game {

ContractSlots& ContractSlots::Of(Session& session) { return session.Get<ContractSlots>(); }

void GenerateContractsOnStart(Session& session) {
  DataHandler* data = DataHandler::Instance();
  if (data != nullptr && data->contractData.empty()) {
    ContractGenerator::GenerateNewContracts(session, ContractSlots::Of(session).count);
  }
}

}  // namespace game
