#pragma once

namespace game {

// The identifiers the game-services platform gave the game's achievements
// and its leaderboard. Without a platform they are their own names.
namespace GameServiceIds {
inline constexpr const char* achievement_first_shipment = "achievement_first_shipment";
inline constexpr const char* achievement_getting_established = "achievement_getting_established";
inline constexpr const char* achievement_contract_wizard = "achievement_contract_wizard";
inline constexpr const char* achievement_legendary_manufacturer = "achievement_legendary_manufacturer";
inline constexpr const char* achievement_expansion = "achievement_expansion";
inline constexpr const char* achievement_just_staying_organized = "achievement_just_staying_organized";
inline constexpr const char* achievement_new_technology = "achievement_new_technology";
inline constexpr const char* achievement_knowledge_1 = "achievement_knowledge_1";
inline constexpr const char* achievement_knowledge_2 = "achievement_knowledge_2";
inline constexpr const char* achievement_knowledge_3 = "achievement_knowledge_3";
inline constexpr const char* leaderboard_contracts_completed = "leaderboard_contracts_completed";
}  // namespace GameServiceIds

}  // namespace game
