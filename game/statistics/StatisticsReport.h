#pragma once
#include <nlohmann/json.hpp>

namespace game {

class Session;

// The driver's view of the statistics: the clock and, per source (the
// main warehouse as "main", factories by id) and per window, each item's
// made, used and value made (its content value times the amount made)
// over the window's buckets.
nlohmann::json StatisticsJson(Session& session);

// The content value of what was made.
double ValueMade(int item, double made);

}  // namespace game
