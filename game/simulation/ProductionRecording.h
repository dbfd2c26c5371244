#pragma once

namespace game {

class Session;
class Inventory;
struct OfflineReport;

// What the rate model moved, into the statistics: a factory's deliveries
// are made at the factory and arrive in the main warehouse; what it drew
// from its own stock is the factory's use.
void RecordRateModelStep(Session& session, int factory, const Inventory& delivered, const Inventory& used);

// The start's catch-up, spread evenly over the span it credited (which
// ends now: the statistics' clock has passed the time away already).
void RecordOfflineCredit(Session& session, const OfflineReport& report);

}  // namespace game
