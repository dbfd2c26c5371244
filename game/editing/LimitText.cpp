/*
 * Picks a sentence by the kind of limit and fills in its figures, where `carried` is what gets
 * through or is used and `asked` is what is wanted or available.
 */
#include "game/editing/LimitText.h"

#include "game/content/ItemInfo.h"
#include "game/services/NumberHandler.h"

namespace game {

namespace {

std::string Rate(double perSecond) { return NumberHandler::GetDisplay(perSecond, 2) + "/s"; }

// An id without a definition still gives readable text, such as "item 7".
std::string ItemName(int id) {
  const ItemSO* item = ItemInfo::GetItemInfo(id);
  return item ? item->recordName : "item " + std::to_string(id);
}

}  // namespace

std::string LimitText(const Limit& limit) {
  switch (limit.kind) {
    case LimitKind::Source:
      return "This " + limit.building + " makes " + Rate(limit.carried) + ": nothing after it holds the stream back.";
    case LimitKind::Belt:
      return std::string("This ") + (limit.building == "Splitter" ? "splitter" : "belt") + " carries " +
             Rate(limit.carried) + " of the " + Rate(limit.asked) + " asked.";
    case LimitKind::Input:
      return "This " + limit.building + " gets " + Rate(limit.carried) + " of the " + Rate(limit.asked) + " of " +
             ItemName(limit.itemId) + " it needs.";
    case LimitKind::Crafter:
      // With 4 carried and 6 asked the text adds that the ingredients would feed 6; with equal
      // figures that half is left out.
      if (limit.asked > limit.carried) {
        return "This " + limit.building + " makes " + Rate(limit.carried) + " at full speed; its ingredients would feed " +
               Rate(limit.asked) + ".";
      }
      return "This " + limit.building + " makes " + Rate(limit.carried) + " at full speed.";
    // Both figures are amounts of power here, so they skip Rate and its "/s".
    case LimitKind::Power:
      return "Nothing runs: the factories use " + NumberHandler::GetDisplay(limit.carried, 2) + " power of the " +
             NumberHandler::GetDisplay(limit.asked, 2) + " there is.";
  }
  // Reached only by a kind that no case names.
  return {};
}

}  // namespace game
