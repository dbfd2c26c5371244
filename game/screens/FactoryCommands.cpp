/*
 * Carries out the factory actions: buying factories and slots, naming, choosing icons, switching
 * on and off, and opening one on the grid. Each command is a pair: CheckCommand decides whether it
 * may run, and ApplyCommand relies on that, using DataHandler and FindFactory without testing them
 * again. Commands that name a factory are first read from fields by FromFields. The state lives in
 * DataHandler, and the order of calls inside ApplyCommand keeps prices, power and rate models in
 * step with it.
 */
#include "game/screens/FactoryCommands.h"

#include <algorithm>

#include "game/content/TileSpriteLoader.h"
#include "game/core/Session.h"
#include "game/editing/BuildingManager.h"
#include "game/services/GameServiceIds.h"
#include "game/services/GameServices.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/OfflineCalculations.h"
#include "game/simulation/PowerBudget.h"

namespace game {

namespace {

using namespace FactoryRefusal;

// The folders of the icon picker, in the order it shows them.
constexpr const char* kIconFolders[] = {"Items/ItemSprites/Final", "Items/ItemSprites/Component",
                                        "Items/ItemSprites/Refined", "Items/ItemSprites/Raw",
                                        "Buildings/EntireBuildingSprites"};

Result<DataHandler*> Started() {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return Result<DataHandler*>::Fail("the game has not started");
  return data;
}

// The result points at the entry inside factories, not at a copy, so writing through it changes
// the game's state.
Result<FactoryData*> FindFactory(int id) {
  using Plan = Result<FactoryData*>;
  Result<DataHandler*> data = Started();
  if (!data) return Plan::Fail(data.error());
  auto it = (*data)->factories.find(id);
  if (it == (*data)->factories.end()) return Plan::Fail(kUnknownFactory);
  return &it->second;
}

// Both prices follow from the count bought so far, so ApplyCommand must charge before it raises
// the count, or it would take the price of the purchase after this one.
double PriceOfNextFactory(const DataHandler& data) { return BalanceVariables::GetNextFactoryCost(data.factoriesBought); }
double PriceOfNextSlot(const DataHandler& data) { return BalanceVariables::GetNextActiveSlotCost(data.activeSlotsBought); }

// Letters of a UTF-8 text, or -1 when the bytes are not UTF-8.
int CountLetters(const std::string& text) {
  // Counts code points, not bytes: a letter followed by a separate combining mark counts as two.
  int letters = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xxxxxxx one, 110xxxxx two, 1110xxxx three, 11110xxx four,
    // anything else 0. For the bytes C3 A9, C3 >> 5 is 6, so the length is 2 and they count as one
    // letter.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Also keeps the loop below from reading past the end when the last sequence is cut short.
    if (length == 0 || i + length > text.size()) return -1;
    for (std::size_t k = 1; k < length; ++k) {
      // Every following byte must have the form 10xxxxxx.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return -1;
    }
    i += length;
    ++letters;
  }
  return letters;
}

Result<int> FactoryField(const CommandFields& fields) { return IntField(fields, "factory"); }

// C must be default constructible and have a member named factory that takes an int.
template <typename C>
Result<C> OnlyFactory(const CommandFields& fields) {
  Result<int> factory = FactoryField(fields);
  if (!factory) return Result<C>::Fail(factory.error());
  C command;
  command.factory = *factory;
  return command;
}

// The member pointer says which text of C to fill, so naming and icons share one reader. The
// factory is read first, so its error is the one returned when both fields are bad.
template <typename C>
Result<C> FactoryAndText(const CommandFields& fields, const char* name, std::string C::*text) {
  Result<C> command = OnlyFactory<C>(fields);
  if (!command) return command;
  Result<std::string> value = TextField(fields, name);
  if (!value) return Result<C>::Fail(value.error());
  (*command).*text = *value;
  return command;
}

int ActiveCount() { return static_cast<int>(FactoryManager::GetAllActiveFactories().size()); }

}  // namespace

// One slot is there from the start. With 2 bought and 1 instant the sum is 4, cut to the maximum
// if that is lower.
int GetActiveSlots(const DataHandler& data) {
  return std::min(1 + data.activeSlotsBought + BalanceVariables::instantActiveFactories,
                  BalanceVariables::GetMaxActiveFactories());
}

// The check of SetFactoryIcon uses this same list, so a folder added to kIconFolders is both
// offered and accepted.
std::vector<std::string> GetFactoryIconPaths(Session& session) {
  std::vector<std::string> paths;
  for (const char* folder : kIconFolders) {
    for (std::string& path : TileSpriteLoader::GetPicturePathsIn(session.content, folder)) paths.push_back(std::move(path));
  }
  return paths;
}

// Buying a factory.

CommandResult CheckCommand(Session&, const BuyFactory&) {
  Result<DataHandler*> data = Started();
  if (!data) return CommandResult::Of(data);
  // Having exactly the price is enough: 5 stars against a price of 5 leave 0, which is not below
  // 0.
  if ((*data)->contractStars - PriceOfNextFactory(**data) < 0) return CommandResult::Refused(kNotEnoughStars);
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const BuyFactory&) {
  DataHandler& data = *DataHandler::Instance();
  const int bought = data.factoriesBought;
  data.contractStars -= PriceOfNextFactory(data);
  data.factoriesBought = bought + 1;
  // The count from before the purchase is tested, so 0 means the first factory bought and 8 the
  // ninth.
  if (bought == 0) GameServices::ReportAchievement(session, GameServiceIds::achievement_expansion);
  if (bought == 8) GameServices::ReportAchievement(session, GameServiceIds::achievement_just_staying_organized);
  // One above the highest id, which rbegin gives because the ids are kept in order. Ids 1, 2 and 5
  // lead to 6; gaps are not filled, and the size plus one could hit an id in use.
  const int id = data.factories.empty() ? 1 : data.factories.rbegin()->first + 1;
  data.factories.emplace(id, FactoryData(id));
}

// Buying an active slot.

CommandResult CheckCommand(Session&, const BuySlot&) {
  Result<DataHandler*> data = Started();
  if (!data) return CommandResult::Of(data);
  // At the maximum another slot would cost stars and add nothing, since GetActiveSlots cuts the
  // sum there.
  if (GetActiveSlots(**data) >= BalanceVariables::GetMaxActiveFactories()) return CommandResult::Refused(kMaxSlots);
  if ((*data)->contractStars - PriceOfNextSlot(**data) < 0) return CommandResult::Refused(kNotEnoughStars);
  return CommandResult::Done();
}

void ApplyCommand(Session&, const BuySlot&) {
  DataHandler& data = *DataHandler::Instance();
  data.contractStars -= PriceOfNextSlot(data);
  data.activeSlotsBought += 1;
}

// Naming.

Result<RenameFactory> RenameFactory::FromFields(const CommandFields& fields) {
  return FactoryAndText<RenameFactory>(fields, "name", &RenameFactory::name);
}

CommandResult CheckCommand(Session&, const RenameFactory& c) {
  Result<FactoryData*> factory = FindFactory(c.factory);
  if (!factory) return CommandResult::Of(factory);
  const int letters = CountLetters(c.name);
  // Tested before the length limit, which -1 would pass as a short name.
  if (letters < 0) return CommandResult::Refused(kBadName);
  if (letters == 0) return CommandResult::Refused(kEmptyName);
  if (letters > kMaxFactoryNameLength) return CommandResult::Refused(kLongName);
  return CommandResult::Done();
}

void ApplyCommand(Session&, const RenameFactory& c) {
  (*FindFactory(c.factory))->factoryName = c.name;
  DataHandler::Instance()->Save(false);
}

// The icon.

Result<SetFactoryIcon> SetFactoryIcon::FromFields(const CommandFields& fields) {
  return FactoryAndText<SetFactoryIcon>(fields, "icon", &SetFactoryIcon::icon);
}

CommandResult CheckCommand(Session& session, const SetFactoryIcon& c) {
  Result<FactoryData*> factory = FindFactory(c.factory);
  if (!factory) return CommandResult::Of(factory);
  const std::vector<std::string> icons = GetFactoryIconPaths(session);
  // The icon arrives as free text, so only an exact match with a listed path is accepted.
  if (std::find(icons.begin(), icons.end(), c.icon) == icons.end()) return CommandResult::Refused(kUnknownIcon);
  return CommandResult::Done();
}

void ApplyCommand(Session&, const SetFactoryIcon& c) {
  (*FindFactory(c.factory))->iconPath = c.icon;
  DataHandler::Instance()->Save(false);
}

// Switching on and off.

Result<ActivateFactory> ActivateFactory::FromFields(const CommandFields& fields) {
  return OnlyFactory<ActivateFactory>(fields);
}

CommandResult CheckCommand(Session&, const ActivateFactory& c) {
  Result<FactoryData*> factory = FindFactory(c.factory);
  if (!factory) return CommandResult::Of(factory);
  // Applying the command twice would count the factory's power twice.
  if ((*factory)->isActiveFactory) return CommandResult::Refused(kActiveAlready);
  // The factory to be switched on is counted in: with 3 slots and 2 active, 3 > 3 is false and it
  // passes; with 3 active, 4 > 3 refuses it.
  if (ActiveCount() + 1 > GetActiveSlots(*DataHandler::Instance())) return CommandResult::Refused(kNoFreeSlot);
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const ActivateFactory& c) {
  FactoryData& factory = **FindFactory(c.factory);
  // The power counts against the budget only once the factory is active.
  factory.SetActiveFactory(true);
  ApplyFactoryPowerChange(session, factory.power, factory.id);
  // It now produces in the background, by a rate model that must be fresh.
  if (factory.id != FactoryManager::GetActiveFactory()) OfflineCalculations::UpdateFactoryValues(factory);
}

Result<DeactivateFactory> DeactivateFactory::FromFields(const CommandFields& fields) {
  return OnlyFactory<DeactivateFactory>(fields);
}

CommandResult CheckCommand(Session&, const DeactivateFactory& c) {
  Result<FactoryData*> factory = FindFactory(c.factory);
  if (!factory) return CommandResult::Of(factory);
  // An inactive factory has no power in the budget, so handing it back again would make the budget
  // wrong.
  if (!(*factory)->isActiveFactory) return CommandResult::Refused(kInactiveAlready);
  return CommandResult::Done();
}

void ApplyCommand(Session& session, const DeactivateFactory& c) {
  FactoryData& factory = **FindFactory(c.factory);
  // Handed back while it still counts as active, or the budget keeps it.
  ApplyFactoryPowerChange(session, -factory.power, factory.id);
  // The rate model is left as it stands; ActivateFactory refreshes it when the factory returns to
  // background production.
  factory.SetActiveFactory(false);
}

// Opening on the grid.

Result<OpenFactoryCommand> OpenFactoryCommand::FromFields(const CommandFields& fields) { return OnlyFactory<OpenFactoryCommand>(fields); }

// The factory only has to exist; an inactive one can be opened too.
CommandResult CheckCommand(Session&, const OpenFactoryCommand& c) { return CommandResult::Of(FindFactory(c.factory)); }

void ApplyCommand(Session&, const OpenFactoryCommand& c) {
  const int target = c.factory;
  // The factory left behind goes on producing in the background if it is
  // active: its rate model must follow the edits made while it was open.
  FactoryData* left = FactoryManager::GetOpenFactoryData();
  // Nothing is refreshed when no factory was open or the open one is opened again, though the
  // loading below still runs.
  if (left != nullptr && left->id != target && left->isActiveFactory) OfflineCalculations::UpdateFactoryValues(*left);
  // Loaded before the switch: what the old buildings held goes back into
  // the stock of the factory they stood in.
  BuildingManager::LoadLastOpen(target);
  // Active means open on the grid here; whether the factory produces is the separate flag
  // isActiveFactory, changed by ActivateFactory and DeactivateFactory.
  FactoryManager::SetActiveFactory(target);
}

// A new factory command needs its own line here to be part of the book.
void AddFactoryCommands(CommandBook& book) {
  book.Add<BuyFactory>();
  book.Add<BuySlot>();
  book.Add<RenameFactory>();
  book.Add<SetFactoryIcon>();
  book.Add<ActivateFactory>();
  book.Add<DeactivateFactory>();
  book.Add<OpenFactoryCommand>();
}

}  // namespace game
