#pragma once

namespace game {

class Session;

// Makes the open factory's animated records follow the grid's tiles: from
// here on every building placed or loaded on the grid gets its record.
void InstallOpenFactoryAnimation(Session& session);

}  // namespace game
