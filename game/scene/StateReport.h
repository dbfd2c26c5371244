#pragma once
#include <nlohmann/json.hpp>

namespace game {

// A plain dump of the game state for the headless driver, scripts and
// tests: stars, the main warehouse, the factories, the active list, the
// open factory and the counters.
nlohmann::json ReportState();

}  // namespace game
