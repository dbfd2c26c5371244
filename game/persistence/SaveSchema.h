#pragma once

// The save file's classes, each member named once, in file order. Every
// list calls X(kind, name) per member; SavedData.h expands them into the
// saved structs, SaveGraph.cpp into the class records, the writing and the
// reading by name, SaveSnapshot.cpp into the copies from and to the live
// state. The kind (a tag in save_member, SavedData.h) says how a member is
// kept, written and read; its name is the member's name in the file, in
// the saved struct and in the live class.
//
// Adding a member: one line here, in the place the file keeps it. The
// save tests pin the bytes (SaveGoldenBytesTest), so a change of format
// shows at once.

#define QS_SAVED_DATA_MEMBERS(X)        \
  X(Double, contractStars)              \
  X(Inventory, warehouseInventory)      \
  X(FactoryMap, factories)              \
  X(Int32, lastOpenFactory)             \
  X(ContractList, contractData)         \
  X(Double, allContractCompletionBonus) \
  X(Double, contractValueCompleted)     \
  X(Int64, completedContracts)          \
  X(Int32, powerUpgradesBought)         \
  X(Int32, factoriesBought)             \
  X(Int32, activeSlotsBought)           \
  X(Flag, canCloudSave)                 \
  X(OptionalText, userId)               \
  X(Int64, logins)                      \
  X(Int64, logOutTime)                  \
  X(TechNodeSet, unlockedTechNodes)

// An Inventory is kept flat, as its amounts alone.
#define QS_INVENTORY_MEMBERS(X) X(Amounts, items)

#define QS_FACTORY_DATA_MEMBERS(X) \
  X(Text, iconPath)                \
  X(Int32, id)                     \
  X(Flag, isActiveFactory)         \
  X(Layout, buildingData)          \
  X(Inventory, inventory)          \
  X(Text, factoryName)             \
  X(ChainGraph, updateData)        \
  X(Double, power)

// A BuildingData is kept flat, as its tiles alone.
#define QS_BUILDING_DATA_MEMBERS(X) X(TileMap, tiles)

#define QS_UPDATE_DATA_MEMBERS(X) \
  X(NodeMap, allLinks)            \
  X(ChainModel, offlineVariables) \
  X(NodeList, heads)              \
  X(NodeList, tails)              \
  X(NodeList, allActiveLinks)     \
  X(Flag, hasChanged)             \
  X(Int32, factoryId)

#define QS_FACTORY_CHAIN_DATA_MEMBERS(X) \
  X(FlowList, inputsToOutputs)           \
  X(Inventory, pooledInputs)             \
  X(OwnerGraph, data)

#define QS_CHAIN_TRACKER_MEMBERS(X) \
  X(Positions, dependors)           \
  X(Positions, dependencies)        \
  X(RecordRef, data)                \
  X(Flag, resolved)                 \
  X(Flag, changed)                  \
  X(Pos, pos)                       \
  X(Int32, factoryId)               \
  X(Int32, splits)

#define QS_BUILDING_FUNCTION_SAVE_DATA_MEMBERS(X) \
  X(Int32, buildingId)                            \
  X(Int32, saveId)                                \
  X(Positions, inputTiles)                        \
  X(Numbers, powerForInputs)                      \
  X(Pos, outputTile)                              \
  X(Int32, powerForOutput)                        \
  X(Pos, linkPos)

#define QS_CONTRACT_DATA_MEMBERS(X) \
  X(RequiredItems, requiredItems)   \
  X(Double, reward)                 \
  X(Double, value)                  \
  X(Flag, completed)

// Declares the members of a list in a saved struct.
#define QS_DECLARE_SAVED_MEMBER(kind, name) \
  typename ::game::save_member::kind::Stored name = ::game::save_member::InitialOf<::game::save_member::kind>();

namespace game::save_class {

// The class names the file records.
inline constexpr const char* SavedData = "SavedData";
inline constexpr const char* Inventory = "Inventory";
inline constexpr const char* FactoryData = "FactoryData";
inline constexpr const char* BuildingData = "BuildingData";
inline constexpr const char* UpdateData = "UpdateData";
inline constexpr const char* FactoryChainData = "FactoryChainData";
inline constexpr const char* ChainTracker = "ChainTracker";
inline constexpr const char* BuildingFunctionSaveData = "BuildingFunctionSaveData";
inline constexpr const char* ContractData = "ContractData";

}  // namespace game::save_class
