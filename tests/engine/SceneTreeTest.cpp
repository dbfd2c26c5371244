/*
 * Builds small node trees and scenes in code and checks lookup, cloning, reparenting, placement,
 * presses, show and hide triggers, and typing. Input takes two routes: tests either call Press or
 * Tap on the scene directly, or send touches through UiTouch, which remembers the finger and the
 * focused field from one Update to the next. Presses are recorded through handlers that append to
 * a string or raise a counter. Fades and the regular check of whether a button is enabled advance
 * only when the scene is updated, so the tests call Update themselves, sometimes with a time of 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/UiTouch.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Root
//   Panel
//     RewardBG
//       Amount
//     Entry (Id)
//   Other
//     Amount
std::unique_ptr<Node> MakeTree() {
  // The two nodes named Amount hold different texts, so a test can tell which one a search found.
  auto root = std::make_unique<Node>("Root");
  Node* panel = root->CreateChild("Panel");
  panel->CreateChild("RewardBG")->CreateChild("Amount")->SetText("12");
  panel->CreateChild("Entry")->CreateChild("Id")->SetText("7");
  root->CreateChild("Other")->CreateChild("Amount")->SetText("other");
  return root;
}

TEST(SceneTree, FindsByNameAndPath) {
  auto root = MakeTree();
  const struct {
    const char* path;
    const char* text;  // null: not found
  } cases[] = {{"Panel/RewardBG/Amount", "12"}, {"Other/Amount", "other"}, {"Panel/Entry/Id", "7"},
               {"Panel/Amount", nullptr},       {"Nope", nullptr},         {"Panel//RewardBG/Amount", "12"}};
  // A path steps through direct children only, so Panel/Amount fails although an Amount lies
  // deeper. Empty segments are skipped, which is why the double slash works.
  for (auto c : cases) {
    Node* n = root->FindPath(c.path);
    if (c.text == nullptr) {
      EXPECT_EQ(n, nullptr) << c.path;
    } else {
      ASSERT_NE(n, nullptr) << c.path;
      EXPECT_EQ(n->GetText(), c.text) << c.path;
    }
  }
  // Depth-first: the first "Amount" is the one under Panel.
  EXPECT_EQ(root->FindDescendant("Amount")->GetText(), "12");
  // The root's own name is left out, so the result can be given back to FindPath.
  EXPECT_EQ(root->FindPath("Panel/RewardBG/Amount")->PathFromRoot(), "Panel/RewardBG/Amount");
}

TEST(SceneTree, CloneIsADeepCopyWithHandlers) {
  auto root = MakeTree();
  int pressed = 0;
  Node* entry = root->FindPath("Panel/Entry");
  entry->button.emplace();
  // The handler captures the counter by reference, so the original and its clone raise the same
  // one.
  entry->button->onPress = [&pressed] { ++pressed; };
  auto copy = entry->Clone();
  copy->FindChild("Id")->SetText("8");
  EXPECT_EQ(entry->FindChild("Id")->GetText(), "7");
  // The tree takes ownership of the copy, and the returned pointer stays good when the whole tree
  // moves into the scene below, since only the owning pointer moves.
  Node* placed = root->FindChild("Other")->AddChild(std::move(copy));
  Scene scene;
  scene.Root().AddChild(std::move(root));
  EXPECT_TRUE(scene.Press(*placed));
  EXPECT_EQ(pressed, 1);
}

TEST(SceneTree, ReparentingKeepsTheTreeATree) {
  auto root = MakeTree();
  Node* panel = root->FindChild("Panel");
  Node* amount = root->FindPath("Panel/RewardBG/Amount");
  // Accepting this would cut the branch off from the root and close it into a loop, so the call
  // leaves the panel where it was.
  panel->SetParent(*amount);  // under its own descendant: refused
  EXPECT_EQ(panel->Parent(), root.get());
  amount->SetParent(*root, 0);
  EXPECT_EQ(root->Child(0), amount);
  EXPECT_EQ(root->FindPath("Panel/RewardBG")->ChildCount(), 0u);
  // The root now holds Amount, Panel and Other, so index 2 is the last place.
  amount->SetSiblingIndex(2);
  EXPECT_EQ(amount->SiblingIndex(), 2);
}

TEST(SceneTree, ActiveInHierarchyNeedsEveryAncestor) {
  auto root = MakeTree();
  Node* amount = root->FindPath("Panel/RewardBG/Amount");
  EXPECT_TRUE(amount->IsActiveInHierarchy());
  // Hiding a parent leaves the child's own flag alone; only the answer for the whole chain
  // changes.
  root->FindChild("Panel")->Hide();
  EXPECT_TRUE(amount->IsActiveSelf());
  EXPECT_FALSE(amount->IsActiveInHierarchy());
}

// A 400 by 800 scene with a bar of three buttons along the bottom and a pop-up in the middle. Each
// button adds its name to `presses`, so that string shows which handlers ran and in what order.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : scene(400, 800) {
    Node* bar = scene.Root().CreateChild("Bar");
    // Four anchors, then four offsets in points. Both y anchors sit at the bottom edge, so the bar
    // runs from 800 - 100 = 700 to 800.
    bar->rect = {0, 1, 1, 1, 0, -100, 0, 0};  // the bottom 100 points
    bar->image.emplace();
    // Entries are 50 wide, 10 apart and 5 in from the edges: C starts at 5 + 2 * (50 + 10) = 125
    // and is 100 - 2 * 5 = 90 high.
    bar->layoutGroup = LayoutGroupPart{LayoutGroupPart::Kind::Horizontal, 10, 5, 50, 0, false};
    for (const char* name : {"A", "B", "C"}) {
      Node* b = bar->CreateChild(name);
      b->button.emplace();
      // Keeping the bare name pointer is fine because the names are string literals, which live as
      // long as the program.
      b->button->onPress = [this, name] { presses += name; };
      // The icon fills its button and has an image but no button part, so a tap on it must pass up
      // to the button.
      b->CreateChild("Icon")->image.emplace();
    }
    Node* popup = scene.Root().CreateChild("Popup");
    // Anchored at the centre (200, 400) and reaching 50 each way: 150 to 250 across, 350 to 450
    // down.
    popup->rect = {0.5f, 0.5f, 0.5f, 0.5f, -50, -50, 50, 50};
    popup->image.emplace();
    popup->animator.emplace();
    // The empty path means the node itself, true shows and false hides, and 0.2 is the tween in
    // seconds.
    popup->animator->triggers["Open"] = {{"", true, 0.2f}};
    popup->animator->triggers["Close"] = {{"", false, 0.2f}};
  }
  Scene scene;
  std::string presses;
};

TEST_F(SceneTest, RectsFollowAnchorsAndLists) {
  const struct {
    const char* path;
    Rect rect;
  } cases[] = {{"Bar", {0, 700, 400, 100}},  {"Bar/A", {5, 705, 50, 90}}, {"Bar/C", {125, 705, 50, 90}},
               {"Bar/C/Icon", {125, 705, 50, 90}}, {"Popup", {150, 350, 100, 100}}};
  for (auto c : cases) {
    Rect r = scene.RectOf(*scene.Root().FindPath(c.path));
    EXPECT_FLOAT_EQ(r.x, c.rect.x) << c.path;
    EXPECT_FLOAT_EQ(r.y, c.rect.y) << c.path;
    EXPECT_FLOAT_EQ(r.w, c.rect.w) << c.path;
    EXPECT_FLOAT_EQ(r.h, c.rect.h) << c.path;
  }
  // B moves up into A's place at the padding of 5.
  scene.Root().FindPath("Bar/A")->Hide();  // hidden entries take no place
  EXPECT_FLOAT_EQ(scene.RectOf(*scene.Root().FindPath("Bar/B")).x, 5);
}

TEST_F(SceneTest, TapsReachTheTopmostControl) {
  // A spans x 5 to 55 and B 65 to 115, so 62 falls in the gap between them. (200, 400) hits the
  // pop-up, which has an image but no button.
  const struct {
    float x, y;
    const char* pressed;  // null: nothing pressed
  } taps[] = {{30, 750, "Bar/A"}, {100, 750, "Bar/B"}, {62, 750, nullptr}, {200, 400, nullptr}, {10, 10, nullptr}};
  for (auto t : taps) {
    Node* hit = scene.Tap(t.x, t.y);
    if (t.pressed) {
      ASSERT_NE(hit, nullptr) << t.x << "," << t.y;
      EXPECT_EQ(hit->PathFromRoot(), t.pressed);
    } else {
      EXPECT_EQ(hit, nullptr) << t.x << "," << t.y;
    }
  }
  EXPECT_EQ(presses, "AB");
  EXPECT_TRUE(scene.IsOverUi(200, 400));  // the popup's image takes the tap
  EXPECT_FALSE(scene.IsOverUi(10, 10));
}

TEST_F(SceneTest, HiddenOrDisabledButtonsDoNotReact) {
  Node* a = scene.Root().FindPath("Bar/A");
  a->button->interactable = false;
  EXPECT_FALSE(scene.Press(*a));
  // B itself stays enabled; it is the hidden bar above it that stops the press.
  Node* b = scene.Root().FindPath("Bar/B");
  scene.Root().FindChild("Bar")->Hide();
  EXPECT_FALSE(scene.Press(*b));
  EXPECT_EQ(scene.Tap(100, 750), nullptr);
  EXPECT_EQ(presses, "");
}

TEST_F(SceneTest, TriggersShowAndHideWithTweens) {
  Node* popup = scene.Root().FindChild("Popup");
  scene.FireTrigger(*popup, "Close");
  EXPECT_FALSE(popup->IsActiveSelf());  // logic sees the change at once
  EXPECT_FLOAT_EQ(popup->fade, 1);      // the picture fades out
  scene.Update(0.1f);
  EXPECT_FLOAT_EQ(popup->fade, 0.5f);
  // The tween had 0.1 left, and the larger step must stop at 0 instead of running below it.
  scene.Update(0.2f);
  EXPECT_FLOAT_EQ(popup->fade, 0);
  // The node is active at once, but its fade starts from 0 and rises only with updates.
  scene.FireTrigger(*popup, "Open");
  EXPECT_TRUE(popup->IsActiveSelf());
  EXPECT_FLOAT_EQ(popup->fade, 0);
  scene.FireTrigger(*popup, "ForceClose");  // no actions of its own: Close, at once
  EXPECT_FALSE(popup->IsActiveSelf());
  EXPECT_FLOAT_EQ(popup->fade, 0);
  // An unknown trigger changes nothing but is still logged, and a forced one is logged under the
  // name that was asked for.
  scene.FireTrigger(*popup, "Unknown");
  EXPECT_EQ(popup->animator->fired, (std::vector<std::string>{"Close", "Open", "ForceClose", "Unknown"}));
}

// A pop-up written hidden in its layout file, then shown each way a screen
// shows things: it must end up fully visible.
TEST(SceneFades, ANodeLoadedHiddenIsDrawnInFullOnceShown) {
  const struct {
    const char* how;
    std::function<void(Scene&, Node&)> show;
  } ways[] = {
      {"by a trigger with a tween", [](Scene& s, Node& n) { s.FireTrigger(n, "Open"); }},
      {"by a trigger at once", [](Scene& s, Node& n) { s.FireTrigger(n, "ForceOpen"); }},
      {"by a plain show", [](Scene&, Node& n) { n.SetActive(true); }},
      {"by a plain show after a hide at once", [](Scene& s, Node& n) {
         s.FireTrigger(n, "Open");
         s.Update(1);
         // Hiding at once leaves the fade at 0, so the plain show has to bring it back to 1.
         s.FireTrigger(n, "ForceClose");
         n.Show();
       }},
      {"by a plain show while fading out", [](Scene& s, Node& n) {
         s.FireTrigger(n, "Open");
         s.Update(1);
         s.FireTrigger(n, "Close");
         // Half of the 0.2 fade-out has run. The show must also drop the rest of that tween, or
         // the later update would carry the fade on to 0.
         s.Update(0.1f);
         n.Show();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    // The pop-up starts inactive, so no trigger has set its fade before the first show.
    LayoutResult layout = ParseLayoutText(R"({"name": "Main", "children": [
        {"name": "Popup", "active": false, "image": "#ff0000ff",
         "triggers": {"Open": [{"show": "", "tween": 0.2}], "Close": [{"hide": "", "tween": 0.2}]},
         "children": [{"name": "Text", "text": "Not enough"}]}]})");
    ASSERT_TRUE(layout.root) << layout.error;
    Scene scene;
    Node* main = scene.Root().AddChild(std::move(layout.root));
    Node& popup = *main->FindChild("Popup");
    way.show(scene, popup);
    scene.Update(0.25f);  // longer than any tween
    EXPECT_TRUE(popup.IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(popup.fade, 1);
    // The child is checked too, as a visible frame with a faded text would still be wrong.
    EXPECT_FLOAT_EQ(popup.FindChild("Text")->fade, 1);
  }
}

TEST_F(SceneTest, ARefusedButtonTakesNoPressAndNoClick) {
  int clicks = 0;
  // Called for accepted presses only, so it also shows that a refused button makes no click.
  scene.onAnyPress = [&clicks](Node&) { ++clicks; };
  bool allowed = false;
  Node* a = scene.Root().FindPath("Bar/A");
  a->button->enabledWhen = [&allowed] { return allowed; };
  // Runs the check without letting any time pass, so IsEnabled has a current answer.
  scene.Update(0);
  EXPECT_FALSE(Scene::IsEnabled(*a));
  EXPECT_FALSE(scene.Press(*a));
  EXPECT_EQ(scene.Tap(30, 750), nullptr);
  EXPECT_EQ(presses, "");
  EXPECT_EQ(clicks, 0);
  // The check is asked again on a press, not only once a frame.
  allowed = true;
  // No update lies between the change and this press, so the press itself must ask again.
  EXPECT_TRUE(scene.Press(*a));
  EXPECT_EQ(presses, "A");
  EXPECT_EQ(clicks, 1);
  allowed = false;
  EXPECT_FALSE(scene.Press(*a));
  EXPECT_EQ(clicks, 1);
}

TEST_F(SceneTest, AHandlerMayDestroyItsOwnNode) {
  Node* a = scene.Root().FindPath("Bar/A");
  // The running handler is stored in the node it removes. Deleting the node right here would
  // destroy the function during its own call, so removal goes through DestroyLater.
  a->button->onPress = [this, a] { scene.DestroyLater(*a); };
  EXPECT_TRUE(scene.Press(*a));
  // The node is gone from lookups before the flush.
  EXPECT_EQ(scene.Root().FindPath("Bar/A"), nullptr);
  scene.FlushDestroyed();
}

TEST_F(SceneTest, ATapMustLiftOverTheButtonItLandedOn) {
  using P = TouchPhase;
  // Must outlive the separate touches, since it remembers where each finger landed.
  UiTouch ui;
  auto touch = [&](int finger, P phase, float x, float y, float dx = 0) {
    Touch t{finger, phase, x, y, dx, 0, 0};
    ui.Update(scene, std::span<const Touch>(&t, 1));
  };
  touch(0, P::Began, 30, 750);
  touch(0, P::Moved, 35, 750, 5);  // within the slop
  touch(0, P::Ended, 35, 750);
  touch(2, P::Began, 30, 750);
  // No move comes before this lift, so the lift's own position has to be compared with the button
  // the finger landed on.
  touch(2, P::Ended, 100, 750);  // lifted over another button: no tap
  EXPECT_EQ(presses, "A");
}

// The pressed look follows the finger: on while lifting would press the
// button, off once it moved away or lifted.
TEST_F(SceneTest, AButtonLooksPressedWhileAFingerWouldPressIt) {
  using P = TouchPhase;
  UiTouch ui;
  auto touch = [&](P phase, float x, float dx = 0) {
    Touch t{0, phase, x, 750, dx, 0, 0};
    ui.Update(scene, std::span<const Touch>(&t, 1));
  };
  Node* a = scene.Root().FindPath("Bar/A");
  Node* b = scene.Root().FindPath("Bar/B");
  touch(P::Began, 30);
  EXPECT_TRUE(a->button->pressed);
  EXPECT_FALSE(b->button->pressed);
  touch(P::Stationary, 30);
  EXPECT_TRUE(a->button->pressed) << "held still";
  touch(P::Moved, 36, 6);
  EXPECT_TRUE(a->button->pressed) << "within the slop";
  // The finger is 20 points from where it landed but still over A, which reaches to 55. The
  // distance ends the press here, not leaving the button.
  touch(P::Moved, 50, 14);
  EXPECT_FALSE(a->button->pressed) << "past the slop it is no tap any more";
  // Lifting over A after passing the slop must not press it.
  touch(P::Ended, 50);
  EXPECT_FALSE(a->button->pressed);
  EXPECT_EQ(presses, "");

  touch(P::Began, 30);
  touch(P::Ended, 30);
  EXPECT_FALSE(a->button->pressed) << "lifted";
  EXPECT_EQ(presses, "A");

  // A refused button neither looks pressed nor takes the tap.
  int clicks = 0;
  // Attached after the accepted press above, so it counts only what the refused tap does.
  scene.onAnyPress = [&clicks](Node&) { ++clicks; };
  a->button->enabledWhen = [] { return false; };
  scene.Update(0);
  touch(P::Began, 30);
  EXPECT_FALSE(a->button->pressed);
  touch(P::Ended, 30);
  EXPECT_EQ(presses, "A");
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextFields, TapFocusesTypingFollowsTheLimitAndEnterEnds) {
  Scene scene(400, 800);
  Node* field = scene.Root().CreateChild("Name");
  field->rect = {0, 0, 0, 0, 10, 10, 210, 50};
  // The 6 is the most characters the field takes.
  field->textInput = TextInputPart{"Name your factory", 6, nullptr};
  field->SetText("Mill");
  std::string ended;
  int endings = 0;
  // Counts the endings as well as keeping the text, so an ending reported twice would be noticed.
  field->textInput->onEndEdit = [&](const std::string& t) { ended = t, ++endings; };
  UiTouch ui;
  auto tap = [&](float x, float y) {
    Touch down{0, TouchPhase::Began, x, y, 0, 0, 0}, up{0, TouchPhase::Ended, x, y, 0, 0, 0};
    ui.Update(scene, std::span<const Touch>(&down, 1));
    ui.Update(scene, std::span<const Touch>(&up, 1));
  };
  // Edits arrive with no touches and go to whichever field has the focus.
  auto edit = [&](TextEdit e) { ui.Update(scene, {}, std::span<const TextEdit>(&e, 1)); };
  edit({TextEdit::Kind::Type, "x"});  // nothing focused: ignored
  EXPECT_EQ(field->GetText(), "Mill");
  tap(50, 30);
  ASSERT_EQ(ui.Focused(), field);
  edit({TextEdit::Kind::Type, "s\xc3\xa9\x01zz"});  // a control character is dropped; the limit is 6 characters
  // Mill has 4 characters, so s and the accented letter fill the limit and both z are dropped. The
  // text is then 7 bytes long, so the limit counts characters, not bytes.
  EXPECT_EQ(field->GetText(), "Mills\xc3\xa9");
  EXPECT_EQ(UiTouch::CountCharacters(field->GetText()), 6u);
  edit({TextEdit::Kind::Backspace, {}});  // removes the whole two-byte character
  EXPECT_EQ(field->GetText(), "Mills");
  edit({TextEdit::Kind::Enter, {}});
  EXPECT_EQ(ui.Focused(), nullptr);
  EXPECT_EQ(ended, "Mills");
  tap(50, 30);
  // The second focus ends without Enter, which brings the count to 2, one for each time the field
  // was entered.
  tap(300, 700);  // a touch elsewhere ends the typing too
  EXPECT_EQ(ui.Focused(), nullptr);
  EXPECT_EQ(endings, 2);
}

// The web raises the phone's keyboard inside the browser's touch handler
// when a lift lands on a field; anything nearer the finger than the field
// (a button on it), a hidden field or empty space does not.
TEST(TextFields, ATapLandsOnAFieldOnlyWhereTheFieldIsTheNearestControl) {
  Scene scene(400, 800);
  Node* field = scene.Root().CreateChild("Name");
  field->rect = {0, 0, 0, 0, 10, 10, 210, 50};
  field->textInput = TextInputPart{"Name", 20, nullptr};
  Node* clear = field->CreateChild("Clear");
  // Placed relative to the field, which starts at (10, 10), so on screen the button spans x 170 to
  // 210 and covers the point (190, 30).
  clear->rect = {0, 0, 0, 0, 160, 0, 200, 40};
  clear->button.emplace();
  Node* label = field->CreateChild("Label");  // a picture on the field is the field
  label->rect = {0, 0, 0, 0, 0, 0, 100, 40};
  label->image = ImagePart{};
  // (50, 30) lies on the label and (120, 30) on the bare field, and both count as the field. (190,
  // 30) belongs to the button and (300, 300) is empty space.
  struct Case {
    float x, y;
    bool field;
  } cases[] = {{50, 30, true}, {120, 30, true}, {190, 30, false}, {300, 300, false}};
  for (const Case& c : cases) EXPECT_EQ(UiTouch::LandsOnTextField(scene, c.x, c.y), c.field) << c.x << ", " << c.y;
  // The same point that counted as the field above must stop counting once the field is hidden.
  field->SetActive(false);
  EXPECT_FALSE(UiTouch::LandsOnTextField(scene, 50, 30));
}

}  // namespace
}  // namespace engine
