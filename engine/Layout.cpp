/*
 * Turns the JSON description of a screen into a tree of Node objects, or into one error message.
 * LoadLayout finds and reads the asset, ParseLayoutText parses its text as JSON, and ParseLayout
 * runs the Parser over the result; each hands on to the next, so a caller can enter at whichever
 * stage suits its input. The parser descends from the root and converts each field into a part or
 * property of the node. The first mistake throws, which frees the half-built tree, and ParseLayout
 * turns the exception into the error, so a result holds either a tree or a message.
 */
#include "engine/Layout.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

using nlohmann::json;

namespace {

// Thrown inside the loader only; turned into LayoutResult::error.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Walks one document. The file name and the where argument serve error messages only and have no
// effect on the tree. Absent optional fields take a default, either the one in the part's struct
// or one passed as a fallback here.
class Parser {
 public:
  explicit Parser(std::string fileName) : file_(std::move(fileName)) {}

  // Builds a node and, by recursion, its whole subtree. The name is read first because later
  // messages need the node's own path: with where "Menu" and name "Play", problems are reported at
  // "Menu/Play". A bad name itself can only be reported against the parent's path.
  std::unique_ptr<Node> ParseNode(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "a node must be an object");
    auto node = std::make_unique<Node>(String(j, "name", where, ""));
    std::string here = where.empty() ? node->Name() : where + "/" + node->Name();
    // Goes over the fields that are present instead of asking for the known ones, so that a
    // misspelt field is an error and not silently ignored. A new node field needs a branch here.
    // Name and children are skipped because they are handled outside the loop.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      if (key == "name" || key == "children") continue;
      if (key == "active") node->SetActive(Bool(v, here, key));
      else if (key == "tag") node->tag = StringValue(v, here, key);
      else if (key == "rect") ParseRect(*node, v, here);
      else if (key == "world") ParseWorld(*node, v, here);
      else if (key == "image") node->image = ParseImage(v, here);
      else if (key == "text") node->text = ParseText(v, here);
      else if (key == "button") node->button = ParseButton(v, here);
      else if (key == "slider") node->slider = ParseSlider(v, here);
      else if (key == "input") node->textInput = ParseInput(v, here);
      else if (key == "scroll") node->scroll = ParseScroll(v, here);
      else if (key == "layout") node->layoutGroup = ParseLayoutGroup(v, here);
      else if (key == "triggers") node->animator = ParseTriggers(v, here);
      else Fail(here, "unknown field \"" + key + "\"");
    }
    // AddChild appends here, so the array order becomes the sibling order. A node without
    // "children" is a leaf.
    if (auto c = j.find("children"); c != j.end()) {
      if (!c->is_array()) Fail(here, "\"children\" must be an array");
      for (const json& child : *c) node->AddChild(ParseNode(child, here));
    }
    return node;
  }

 private:
  // Callers rely on this not returning: the code after a failed check uses the value as if the
  // check had passed, as ColorValue does when it dereferences its colour.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw LayoutError(file_ + ": node \"" + (where.empty() ? "(root)" : where) + "\": " + what);
  }

  // Whole numbers are accepted as well as fractions, so 3 reads as 3.0, but a quoted "3" is
  // refused.
  float Number(const json& v, const std::string& where, const std::string& field) const {
    if (!v.is_number()) Fail(where, "\"" + field + "\" must be a number");
    return v.get<float>();
  }
  bool Bool(const json& v, const std::string& where, const std::string& field) const {
    if (!v.is_boolean()) Fail(where, "\"" + field + "\" must be true or false");
    return v.get<bool>();
  }
  std::string StringValue(const json& v, const std::string& where, const std::string& field) const {
    if (!v.is_string()) Fail(where, "\"" + field + "\" must be a text");
    return v.get<std::string>();
  }
  // The fallback stands in for an absent field only. A field that is present with the wrong type,
  // null included, still fails; NumberOr follows the same rule.
  std::string String(const json& obj, const char* field, const std::string& where, const char* fallback) const {
    auto it = obj.find(field);
    return it == obj.end() ? fallback : StringValue(*it, where, field);
  }
  float NumberOr(const json& obj, const char* field, const std::string& where, float fallback) const {
    auto it = obj.find(field);
    return it == obj.end() ? fallback : Number(*it, where, field);
  }
  // Insists on the exact count, so callers may index the result without checking its size.
  std::vector<float> Numbers(const json& v, const std::string& where, const std::string& field, std::size_t count) const {
    if (!v.is_array() || v.size() != count) Fail(where, "\"" + field + "\" must be " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const json& n : v) out.push_back(Number(n, where, field));
    return out;
  }
  Color ColorValue(const json& v, const std::string& where, const std::string& field) const {
    auto c = Color::FromHex(StringValue(v, where, field));
    if (!c) Fail(where, "\"" + field + "\" must be a colour like \"#rrggbb\" or \"#rrggbbaa\"");
    return *c;
  }
  // Must run before a part's fields are read: it proves that obj is an object and that it holds no
  // unknown names. A new field has to be added to the caller's list as well as read there, or
  // files using it are refused.
  void CheckKeys(const json& obj, const std::string& where, const std::string& part,
                 std::initializer_list<const char*> allowed) const {
    if (!obj.is_object()) Fail(where, "\"" + part + "\" must be an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      if (!known) Fail(where, "unknown field \"" + part + "." + it.key() + "\"");
    }
  }

  // Fills the rectangle from one of two forms. The presence of "size" selects the first, in which
  // "anchor" and "offset" are not read.
  void ParseRect(Node& node, const json& v, const std::string& where) {
    CheckKeys(v, where, "rect", {"anchor", "offset", "at", "pivot", "pos", "size"});
    RectTransform& t = node.rect;
    if (v.contains("size")) {
      // A box of fixed size placed around an anchor point.
      auto size = Numbers(v["size"], where, "rect.size", 2);
      auto at = v.contains("at") ? Numbers(v["at"], where, "rect.at", 2) : std::vector<float>{0.5f, 0.5f};
      // Without a pivot, the box uses the same fractions as its anchor point, so at [1, 1] puts
      // the box's own maximum corner there.
      auto pivot = v.contains("pivot") ? Numbers(v["pivot"], where, "rect.pivot", 2) : at;
      auto pos = v.contains("pos") ? Numbers(v["pos"], where, "rect.pos", 2) : std::vector<float>{0, 0};
      t.anchorMinX = t.anchorMaxX = at[0];
      t.anchorMinY = t.anchorMaxY = at[1];
      // The pivot is the point of the box, as a fraction of its size, that lands on the anchor
      // point shifted by pos. With at [1, 0], size [100, 40], pos [-10, 10] and no pivot, x runs
      // from -10 - 100 = -110 to -10, and y from 10 - 0 = 10 to 50.
      t.offsetMinX = pos[0] - pivot[0] * size[0];
      t.offsetMinY = pos[1] - pivot[1] * size[1];
      t.offsetMaxX = t.offsetMinX + size[0];
      t.offsetMaxY = t.offsetMinY + size[1];
      return;
    }
    // Without a size the edges are given directly, both lists in the order min x, min y, max x,
    // max y. If either list is left out, its four values keep the defaults of RectTransform.
    if (v.contains("anchor")) {
      auto a = Numbers(v["anchor"], where, "rect.anchor", 4);
      t.anchorMinX = a[0], t.anchorMinY = a[1], t.anchorMaxX = a[2], t.anchorMaxY = a[3];
    }
    if (v.contains("offset")) {
      auto o = Numbers(v["offset"], where, "rect.offset", 4);
      t.offsetMinX = o[0], t.offsetMinY = o[1], t.offsetMaxX = o[2], t.offsetMaxY = o[3];
    }
  }

  // One scale drives both axes, so a layout file cannot stretch a node unevenly.
  void ParseWorld(Node& node, const json& v, const std::string& where) {
    CheckKeys(v, where, "world", {"x", "y", "rotation", "scale"});
    node.world.x = NumberOr(v, "x", where, 0);
    node.world.y = NumberOr(v, "y", where, 0);
    node.world.rotationDegrees = NumberOr(v, "rotation", where, 0);
    node.world.scaleX = node.world.scaleY = NumberOr(v, "scale", where, 1);
  }

  // A bare string is shorthand for a colour: "#ff0000" sets the color and leaves the other fields
  // at their defaults.
  ImagePart ParseImage(const json& v, const std::string& where) {
    ImagePart image;
    if (v.is_string()) {
      image.color = ColorValue(v, where, "image");
      return image;
    }
    CheckKeys(v, where, "image", {"sprite", "color", "raycast"});
    image.sprite = String(v, "sprite", where, "");
    if (v.contains("color")) image.color = ColorValue(v["color"], where, "image.color");
    if (v.contains("raycast")) image.raycastTarget = Bool(v["raycast"], where, "image.raycast");
    return image;
  }

  // A bare string is the text itself. It has to be tested before CheckKeys, which refuses anything
  // but an object.
  TextPart ParseText(const json& v, const std::string& where) {
    TextPart text;
    if (v.is_string()) {
      text.text = v.get<std::string>();
      return text;
    }
    CheckKeys(v, where, "text", {"text", "size", "color", "align", "fit"});
    if (v.contains("fit")) text.fit = Bool(v["fit"], where, "text.fit");
    text.text = String(v, "text", where, "");
    // Passing the current size as the fallback keeps the default in TextPart alone.
    text.size = NumberOr(v, "size", where, text.size);
    if (v.contains("color")) text.color = ColorValue(v["color"], where, "text.color");
    std::string align = String(v, "align", where, "center");
    if (align == "left") text.align = TextAlign::Left;
    else if (align == "center") text.align = TextAlign::Center;
    else if (align == "right") text.align = TextAlign::Right;
    else Fail(where, "\"text.align\" must be left, center or right");
    return text;
  }

  ButtonPart ParseButton(const json& v, const std::string& where) {
    ButtonPart button;
    if (v.is_boolean()) return button;
    CheckKeys(v, where, "button", {"interactable"});
    if (v.contains("interactable")) button.interactable = Bool(v["interactable"], where, "button.interactable");
    return button;
  }

  SliderPart ParseSlider(const json& v, const std::string& where) {
    CheckKeys(v, where, "slider", {"min", "max", "value", "whole"});
    SliderPart s;
    s.minValue = NumberOr(v, "min", where, 0);
    s.maxValue = NumberOr(v, "max", where, 1);
    s.value = NumberOr(v, "value", where, s.minValue);
    if (v.contains("whole")) s.wholeNumbers = Bool(v["whole"], where, "slider.whole");
    // Compared after the defaults are filled in, so {"min": 2} alone fails, because max is then 1.
    // Equal ends are accepted.
    if (s.maxValue < s.minValue) Fail(where, "\"slider.max\" is below \"slider.min\"");
    return s;
  }

  TextInputPart ParseInput(const json& v, const std::string& where) {
    CheckKeys(v, where, "input", {"placeholder", "limit"});
    TextInputPart in;
    in.placeholder = String(v, "placeholder", where, "");
    // Read as a float and cut towards zero, so 12.9 becomes 12.
    in.characterLimit = static_cast<int>(NumberOr(v, "limit", where, 0));
    return in;
  }

  ScrollPart ParseScroll(const json& v, const std::string& where) {
    CheckKeys(v, where, "scroll", {"horizontal", "vertical", "zoom"});
    ScrollPart s;
    if (v.contains("horizontal")) s.horizontal = Bool(v["horizontal"], where, "scroll.horizontal");
    if (v.contains("vertical")) s.vertical = Bool(v["vertical"], where, "scroll.vertical");
    if (v.contains("zoom")) {
      const json& z = v["zoom"];
      // The tests run left to right, so the elements are touched only once two of them are known
      // to exist.
      if (!z.is_array() || z.size() != 2 || !z[0].is_number() || !z[1].is_number()) {
        Fail(where, "\"scroll.zoom\" must be [least, most]");
      }
      s.minZoom = z[0].get<float>();
      s.maxZoom = z[1].get<float>();
      // The range has to include 1: [0.5, 3] passes, while [1.5, 3] and [0, 2] are refused.
      if (!(s.minZoom > 0 && s.minZoom <= 1 && s.maxZoom >= 1)) {
        Fail(where, "\"scroll.zoom\" must hold 1: least in (0, 1], most 1 or more");
      }
      // Giving a zoom range is what switches zooming on; there is no separate flag in the file.
      s.zoomable = true;
    }
    return s;
  }

  LayoutGroupPart ParseLayoutGroup(const json& v, const std::string& where) {
    CheckKeys(v, where, "layout", {"kind", "spacing", "padding", "cell", "fit"});
    LayoutGroupPart g;
    std::string kind = String(v, "kind", where, "vertical");
    if (kind == "vertical") g.kind = LayoutGroupPart::Kind::Vertical;
    else if (kind == "horizontal") g.kind = LayoutGroupPart::Kind::Horizontal;
    else if (kind == "grid") g.kind = LayoutGroupPart::Kind::Grid;
    else Fail(where, "\"layout.kind\" must be vertical, horizontal or grid");
    g.spacing = NumberOr(v, "spacing", where, 0);
    g.padding = NumberOr(v, "padding", where, 0);
    // A cell size is accepted with every kind, not just grid.
    if (v.contains("cell")) {
      auto cell = Numbers(v["cell"], where, "layout.cell", 2);
      g.cellWidth = cell[0];
      g.cellHeight = cell[1];
    }
    if (v.contains("fit")) g.fit = Bool(v["fit"], where, "layout.fit");
    return g;
  }

  // Trigger names are free-form, so the outer object is checked by hand and CheckKeys is applied
  // to each action instead. Actions keep their order in the list, and an empty list still
  // registers its trigger.
  AnimatorPart ParseTriggers(const json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "\"triggers\" must be an object");
    AnimatorPart anim;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!it.value().is_array()) Fail(where, "trigger \"" + it.key() + "\" must be a list of actions");
      auto& actions = anim.triggers[it.key()];
      for (const json& a : it.value()) {
        std::string field = "triggers." + it.key();
        CheckKeys(a, where, field, {"show", "hide", "tween"});
        TriggerAction action;
        // Equal answers mean that both are present or both are missing, so this one test demands
        // exactly one of them.
        if (a.contains("show") == a.contains("hide")) Fail(where, "each action of \"" + field + "\" needs show or hide");
        action.show = a.contains("show");
        action.path = StringValue(action.show ? a["show"] : a["hide"], where, field);
        action.tweenSeconds = NumberOr(a, "tween", where, action.tweenSeconds);
        actions.push_back(std::move(action));
      }
    }
    return anim;
  }

  std::string file_;
};

}  // namespace

// Fail has already put the file name into a LayoutError, so only the library's own exceptions get
// it added here. Other exceptions, such as running out of memory, pass through to the caller.
LayoutResult ParseLayout(const json& j, const std::string& fileName) {
  try {
    return {Parser(fileName).ParseNode(j, ""), {}};
  } catch (const LayoutError& e) {
    return {nullptr, e.what()};
  } catch (const json::exception& e) {
    return {nullptr, fileName + ": " + e.what()};
  }
}

LayoutResult ParseLayoutText(std::string_view text, const std::string& fileName) {
  // With exceptions off, bad syntax yields a discarded value instead of a throw, so the message
  // carries no position. Comments are allowed in layout files.
  json j = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (j.is_discarded()) return {nullptr, fileName + ": not valid JSON"};
  return ParseLayout(j, fileName);
}

// A missing asset and an unreadable file get separate messages. Later errors are prefixed with the
// bare file name, not the full path on disk.
LayoutResult LoadLayout(const ContentStore& store, std::string_view path) {
  auto asset = store.Find(path);
  if (!asset) return {nullptr, std::string(path) + ": layout file not found under " + store.Root().string()};
  auto text = ReadWholeFile(asset->file);
  if (!text) return {nullptr, asset->file.string() + ": cannot be read"};
  return ParseLayoutText(*text, asset->file.filename().string());
}

}  // namespace engine
