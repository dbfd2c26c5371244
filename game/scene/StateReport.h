#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// A plain dump of the game state for the headless driver, scripts and
// tests: stars, the main warehouse, the factories, the active list, the
// open factory and the counters.
nlohmann::json ReportState();

// A short fingerprint of the whole report (16 hex digits): two runs that
// played the same game give the same one.
std::string StateHash();

}  // namespace game
