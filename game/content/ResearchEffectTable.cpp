/*
 * Maps research nodes to the buildings and recipe categories they unlock, using one fixed table
 * that both queries share.
 */
#include "game/content/ResearchEffectTable.h"

#include <map>

namespace game {

namespace {

using K = ResearchUnlock::Kind;

ResearchUnlock B(int id) { return {K::Building, id}; }
ResearchUnlock C(int id) { return {K::RecipeCategory, id}; }

const std::map<int, std::vector<ResearchUnlock>>& Table() {
  // Built on the first call, so it does not depend on the order in which globals of other files
  // are set up.
  static const std::map<int, std::vector<ResearchUnlock>> table = {
      {1, {B(5)}},   {2, {B(6)}},   {3, {B(21)}},  {4, {B(22)}},  {5, {B(23)}},  {6, {B(24)}},
      {7, {B(25)}},  {8, {B(26)}},  {9, {B(27)}},  {10, {B(28)}}, {11, {B(52)}}, {12, {B(53)}},
      {13, {B(29)}}, {14, {B(30)}}, {15, {B(55)}}, {16, {B(56)}}, {17, {B(61)}}, {18, {B(62)}},
      {19, {B(64)}}, {20, {B(65)}}, {21, {B(49)}}, {22, {B(50)}}, {23, {B(37)}}, {24, {B(38)}},
      {25, {B(39)}}, {26, {B(40)}}, {27, {B(41)}}, {28, {B(42)}}, {29, {B(31)}}, {30, {B(32)}},
      {31, {C(22), C(23), C(24), C(40), C(41), C(42)}},
      {32, {B(16), C(16), C(17), C(18), B(17), C(31), C(32), C(33), B(15), C(37), C(38), C(39)}},
      {33, {C(25), C(26), C(27)}},
      {34, {C(28), C(29), C(30), C(34), C(35), C(36)}},
      {35, {B(43)}}, {36, {B(44)}}, {37, {B(45)}}, {38, {B(46)}},
  };
  return table;
}

}  // namespace

const std::vector<ResearchUnlock>& GetResearchUnlocks(int node) {
  // Static because a reference to it is returned. A node without an entry, such as 39, gets this
  // empty list.
  static const std::vector<ResearchUnlock> none;
  auto it = Table().find(node);
  return it == Table().end() ? none : it->second;
}

// The map is sorted by key, so its last entry has the highest node number, here 38. This needs a
// table that is not empty.
int GetLastResearchNodeWithUnlocks() { return Table().rbegin()->first; }

}  // namespace game
