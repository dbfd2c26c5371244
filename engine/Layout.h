#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/ContentStore.h"
#include "engine/Node.h"

namespace engine {

// Screens are data: a layout file (JSON, under assets/UI/) describes a
// tree of nodes with their rectangles, parts and animation triggers. The
// format is described in docs/layout-files.md.
struct LayoutResult {
  std::unique_ptr<Node> root;
  std::string error;  // empty on success; names the node and field otherwise
};

LayoutResult ParseLayout(const nlohmann::json& json, const std::string& fileName = "layout");
LayoutResult ParseLayoutText(std::string_view text, const std::string& fileName = "layout");
LayoutResult LoadLayout(const ContentStore& store, std::string_view path);

}  // namespace engine
