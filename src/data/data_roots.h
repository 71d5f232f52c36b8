#pragma once
// The configuration and the player data the game runs on. The data controller owns the
// two roots and points these links at them (Bind); the data classes reach the other
// tree through them: a configuration entry asks the player's balance, the player data
// links itself to its configuration entries. Unbound, each link serves a default root
// of its own, so the data also works alone.

namespace ConfigDatas {
class GameConfigs;
}
namespace ClientDatas {
class GameDatas;
}

namespace DataRoots {

ConfigDatas::GameConfigs& GC();
ClientDatas::GameDatas& GD();
/// Points the links at the owner's roots (null: back to the default root). Call again
/// whenever a root object is replaced by another object.
void Bind(ConfigDatas::GameConfigs* gc, ClientDatas::GameDatas* gd);
/// Unbound, with fresh default roots (for tests and a new run).
void Reset();

}  // namespace DataRoots
