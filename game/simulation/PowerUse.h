#pragma once

namespace game {

class UpdateData;

// The power a factory's buildings use: the sum of their wiring records'
// consumption over the graph's buildings.
double PowerUseOfGraph(const UpdateData& graph);

}  // namespace game
