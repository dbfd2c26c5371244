// The contract menu: progress texts and their colours, turning a contract
// in by its reward, the bonus once every contract is delivered, and a new
// set on request.
#include "editing/EditFixture.h"
#include "game/screens/ContractMenuHandler.h"
#include "game/screens/ContractSlots.h"
#include "game/screens/OptionsCommands.h"

namespace game {
namespace {

constexpr int kPan = 40;  // any item will do; the contracts below are the test's own
// Ends in a slash so that a child's path can be added straight on; the additions wrap it in
// std::string first, as two C strings cannot be joined with +.
constexpr const char* kSlot0 = "Main/ContractMenu/Menu/Slots/Slot0/";

// Each test starts with the constructor's four contracts and the menu already open. The helpers
// look their objects up again on every call, and the tests act by pressing the scene's controls,
// then read the result from the model and from the nodes.
class ContractMenuTest : public EditTest {
 public:
  // The set is in place before Open, so the menu opens on it. The rewards are 3, 1, 1 and 2, 7
  // stars in all, and the fourth contract asks for nothing, so it can be delivered from an empty
  // stock.
  ContractMenuTest() {
    // Four contracts of the test's own: the first asks for 10 of one item.
    Data().contractData = {ContractData({{kPan, 10}}, 3, 100), ContractData({{kPan, 1}}, 1, 10),
                           ContractData({{kPan, 1}}, 1, 10), ContractData({}, 2, 0)};
    Data().allContractCompletionBonus = 5;
    Menu().Open();
  }
  DataHandler& Data() { return *DataHandler::Instance(); }
  ContractMenuHandler& Menu() { return *session().Find<ContractMenuHandler>(); }
  engine::Node& At(const std::string& path) { return *session().scene.Root().FindPath(path); }
  // Makes the stock exactly this amount, whatever an earlier case left: all that is held goes out
  // first, then the amount goes in.
  void Hold(double amount) {
    Inventory& stock = Data().warehouseInventory;
    stock.RemoveFromInventory(kPan, stock.GetAmount(kPan));
    stock.AddToInventory(kPan, amount);
  }
  // 70 frames of 1/60 s come to about 1.17 s.
  void Refresh() {
    for (int i = 0; i < 70; ++i) session().RunFrame(1 / 60.0f);  // past the second between refreshes
  }
  // Tells whether the button took the press, not whether the contract was paid: a refused turn-in
  // also returns true, so the tests check stars and stock besides.
  bool TurnIn(int slot) {
    return session().scene.Press(At("Main/ContractMenu/Menu/Slots/Slot" + std::to_string(slot) + "/RewardBG"));
  }
  const engine::TextPart& Progress() { return *At(std::string(kSlot0) + "Scroller/Content/Items/Item0/Text").text; }
};

TEST_F(ContractMenuTest, TheProgressTextIsFlooredWhileTheComparisonIsNot) {
  EXPECT_EQ(Menu().contractSlots.size(), static_cast<std::size_t>(ContractSlots::Of(session()).count));
  // 9.6 would round to 10 but has to read 9 and stay red. Exactly 10 is already enough, and 12.5
  // reads 12, not capped at the 10 asked for.
  const struct {
    double held;
    const char* text;
    engine::Color colour;
  } cases[] = {
      {0, "0 / 10", ContractMenuHandler::red},
      {9.6, "9 / 10", ContractMenuHandler::red},
      {10, "10 / 10", ContractMenuHandler::green},
      {12.5, "12 / 10", ContractMenuHandler::green},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    Hold(c.held);
    Refresh();
    EXPECT_EQ(Progress().text, c.text);
    EXPECT_EQ(Progress().color, c.colour);
  }
  EXPECT_EQ(At(std::string(kSlot0) + "RewardBG/Amount").GetText(), "<sprite=0>x3");
  EXPECT_EQ(At("Main/ContractMenu/Menu/BonusText").GetText(), "Bonus: 5<sprite=0>");
}

// Enough or not is told by the badge's shape too (a tick, a cross), and
// the high-contrast palette colours both the text and the badge.
TEST_F(ContractMenuTest, TheBadgeTellsEnoughByShapeInEitherPalette) {
  const std::string entry = std::string(kSlot0) + "Scroller/Content/Items/Item0/";
  const struct {
    bool highContrast;
    double held;
    const char* picture;
    engine::Color colour;  // of the text, and of the tick or the cross's disc
  } cases[] = {
      {false, 9.6, ContractMenuHandler::kCrossPicture, ContractMenuHandler::red},
      {false, 10, ContractMenuHandler::kTickPicture, ContractMenuHandler::green},
      {true, 9.6, ContractMenuHandler::kCrossPicture, ContractMenuHandler::lackingHighContrast},
      {true, 10, ContractMenuHandler::kTickPicture, ContractMenuHandler::enoughHighContrast},
  };
  constexpr engine::Color dark = ContractMenuHandler::kBadgeDark;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.held << (c.highContrast ? " high contrast" : ""));
    // Every case sets the switch, off as well as on, so none depends on the palette the one before
    // it left.
    ASSERT_TRUE(DoCommand(session(), SetSwitch{SetSwitch::Which::HighContrast, c.highContrast}).done);
    Hold(c.held);
    Refresh();
    EXPECT_TRUE(At(entry + "Mark").IsActiveSelf());
    const engine::ImagePart& glyph = *At(entry + "Mark/Glyph").image;
    const engine::ImagePart& disc = *At(entry + "Mark").image;
    // This compares addresses, not letters, which works because the table holds the very same
    // constant.
    const bool enough = c.picture == ContractMenuHandler::kTickPicture;
    EXPECT_EQ(glyph.sprite, c.picture);
    // The two colours trade places: a tick is coloured on a dark disc, a cross is dark on a
    // coloured disc.
    EXPECT_EQ(glyph.color, enough ? c.colour : dark);
    EXPECT_EQ(disc.color, enough ? dark : c.colour);
    EXPECT_EQ(Progress().color, c.colour);
  }
}

TEST_F(ContractMenuTest, TheRewardTurnsAContractInOnceOrSaysWhy) {
  Hold(9.6);
  const double stars = Data().contractStars;
  // No Refresh comes between Hold and the press, so the refusal cannot depend on the timed redraw
  // having run.
  EXPECT_TRUE(TurnIn(0));
  EXPECT_EQ(At("Main/ErrorMenu/ErrorText").GetText(), "Not Enough Items!");
  EXPECT_FALSE(Data().contractData[0].IsCompleted());
  EXPECT_EQ(Data().warehouseInventory.GetAmount(kPan), 9.6);

  Hold(10);
  EXPECT_TRUE(TurnIn(0));
  EXPECT_TRUE(Data().contractData[0].IsCompleted());
  EXPECT_EQ(Data().contractStars, stars + 3);
  EXPECT_EQ(Data().warehouseInventory.GetAmount(kPan), 0);
  EXPECT_TRUE(At(std::string(kSlot0) + "CompletedMask").IsActiveSelf());
  // Checked with no frames run since the press: turning in recolours the text itself.
  EXPECT_EQ(Progress().color, ContractMenuHandler::black);
  // Pressed again (the mask stands over it): refused, nothing paid.
  Hold(10);
  // The stock is full again, so only the contract being completed can be the reason for the
  // refusal.
  EXPECT_TRUE(TurnIn(0));
  EXPECT_EQ(Data().contractStars, stars + 3);
  EXPECT_EQ(Data().warehouseInventory.GetAmount(kPan), 10);
}

TEST_F(ContractMenuTest, TheLastDeliveryOpensTheBonusWhichPaysOnceAndBringsANewSet) {
  // Just enough for the whole set: 10 + 1 + 1 + 0.
  Hold(12);
  const double stars = Data().contractStars;
  for (int slot : {3, 0, 1}) EXPECT_TRUE(TurnIn(slot));  // the empty contract goes at once
  EXPECT_FALSE(At("Main/ContractMenu/BonusMenu").IsActiveSelf());
  // The fourth delivery, made out of slot order: what opens the bonus is that none is left, not
  // which slot came last.
  EXPECT_TRUE(TurnIn(2));
  EXPECT_TRUE(At("Main/ContractMenu/BonusMenu").IsActiveSelf());
  EXPECT_EQ(At("Main/ContractMenu/BonusMenu/Box/Text").GetText(), "Bonus: 5<sprite=0>");
  EXPECT_EQ(Data().contractStars, stars + 3 + 1 + 1 + 2);
  EXPECT_TRUE(session().scene.Press(At("Main/ContractMenu/BonusMenu/Box/CollectButton")));
  // 7 from the rewards and 5 from the bonus, hence the 12 below.
  EXPECT_EQ(Data().contractStars, stars + 7 + 5);
  ASSERT_EQ(Data().contractData.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(Data().contractData[i].IsCompleted());
    EXPECT_FALSE(At("Main/ContractMenu/Menu/Slots/Slot" + std::to_string(i) + "/CompletedMask").IsActiveSelf());
  }
  // The bonus menu closed: pressing its button again pays nothing.
  EXPECT_FALSE(session().scene.Press(At("Main/ContractMenu/BonusMenu/Box/CollectButton")));
  EXPECT_EQ(Data().contractStars, stars + 12);
}

TEST_F(ContractMenuTest, NewContractsReplaceTheSetWithoutABonus) {
  const double stars = Data().contractStars;
  EXPECT_TRUE(session().scene.Press(At("Main/ContractMenu/Menu/NewContractsButton")));
  EXPECT_TRUE(At("Main/ContractMenu/NewContractMenu").IsActiveSelf()) << "it asks first";
  EXPECT_TRUE(session().scene.Press(At("Main/ContractMenu/NewContractMenu/Box/YesButton")));
  EXPECT_EQ(Data().contractStars, stars);
  ASSERT_EQ(Data().contractData.size(), 4u);
  // A reward of 3 is the mark of the test's own first contract.
  EXPECT_NE(Data().contractData[0].GetReward(), 3) << "a set the generator drew, not the test's";
  EXPECT_FALSE(At("Main/ContractMenu/NewContractMenu").IsActiveSelf());
}

TEST_F(ContractMenuTest, AnItemsPanelSaysWhatIsHeldAgainstWhatIsAsked) {
  Hold(4);
  EXPECT_TRUE(session().scene.Press(At(std::string(kSlot0) + "Scroller/Content/Items/Item0")));
  EXPECT_TRUE(At("Main/ContractMenu/ItemInfoPanel").IsActiveSelf());
  // The 4 is read with no frame run since Hold, so the panel cannot be relying on the last timed
  // refresh.
  EXPECT_EQ(At("Main/ContractMenu/ItemInfoPanel/Box/About").GetText(), "You have 4 / 10");
}

}  // namespace
}  // namespace game
