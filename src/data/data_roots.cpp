/*
 * Serves the bound root where there is one, otherwise a default root created on first use and kept
 * until Reset.
 */
#include "data/data_roots.h"

#include <memory>

#include "data/client_datas.h"
#include "data/game_configs.h"

namespace DataRoots {
namespace {
std::unique_ptr<ConfigDatas::GameConfigs> ownGC;
std::unique_ptr<ClientDatas::GameDatas> ownGD;
ConfigDatas::GameConfigs* boundGC = nullptr;
ClientDatas::GameDatas* boundGD = nullptr;
}  // namespace

ConfigDatas::GameConfigs& GC() {
    if (boundGC) return *boundGC;
    if (!ownGC) ownGC = std::make_unique<ConfigDatas::GameConfigs>();
    return *ownGC;
}

ClientDatas::GameDatas& GD() {
    if (boundGD) return *boundGD;
    if (!ownGD) ownGD = std::make_unique<ClientDatas::GameDatas>();
    return *ownGD;
}

// Stores plain pointers without ownership, so the owner must bind again or bind null before its
// roots go away. Either link can be null on its own.
void Bind(ConfigDatas::GameConfigs* gc, ClientDatas::GameDatas* gd) {
    boundGC = gc;
    boundGD = gd;
}

void Reset() {
    boundGC = nullptr;
    boundGD = nullptr;
    // Destroys the default roots, so references obtained earlier from GC or GD to them become
    // invalid.
    ownGC.reset();
    ownGD.reset();
}

}  // namespace DataRoots
