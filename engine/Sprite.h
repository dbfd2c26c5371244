#pragma once
#include <string>

namespace engine {

// A picture of the content store, named by its path without extension
// ("Tiles/Empty1"). Drawing it is the renderer's business; game code only
// holds and compares these handles. Null where a picture does not exist.
struct Sprite {
  std::string path;
};
using SpriteRef = const Sprite*;

}  // namespace engine
