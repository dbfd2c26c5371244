#pragma once
#include <vector>

namespace game {

class FactoryData;

// Which factory is open on screen and which factories are active. The
// values live only while the game runs; they are rebuilt from the saved
// factories at every launch.
class FactoryManager {
 public:
  struct State {
    int activeFactory = 0;
    std::vector<int> allActiveFactories;  // in the order they were added
  };

  static void LoadOnGameStart();
  static void LoadActiveFactories();
  static void OnFirstLaunch();
  static void OnNormalLaunch();
  // Opens a factory: it becomes the open one and the last open one, and the
  // HUD shows its name and power. The caller loads its layout.
  static void SetActiveFactory(int id);
  static int GetActiveFactory();
  // The open factory's data (its layout, its own stock), or null before
  // the game's state is made.
  static FactoryData* GetOpenFactoryData();
  static const std::vector<int>& GetAllActiveFactories();
  static void AddActiveFactory(int id);
  static void RemoveActiveFactory(int id);

 private:
  static State& GetState();
};

}  // namespace game
