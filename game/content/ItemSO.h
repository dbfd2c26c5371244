#pragma once
#include <string>

#include "engine/Sprite.h"

namespace game {

// Item classes; they pick the warehouse tab and the icon folder.
namespace ItemType {
inline constexpr const char* Raw = "Raw";
inline constexpr const char* Refined = "Refined";
inline constexpr const char* Component = "Component";
inline constexpr const char* Final = "Final";
}  // namespace ItemType

class ItemSO {
 public:
  int GetId() const { return id; }
  const std::string& GetItemType() const { return type; }
  const std::string& GetName() const { return recordName; }
  double GetValue() const { return value; }
  engine::SpriteRef GetSprite() const;

  std::string recordName;  // also the name the player sees
  int id = -1;
  std::string type;
  double value = 0;
};

}  // namespace game
