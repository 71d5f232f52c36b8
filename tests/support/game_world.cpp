#include "support/game_world.h"

#include "battle/pools/pool_managers_ctr.h"
#include "core/l_ctr.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "game/f_script.h"

namespace testing_support {

void ResetGame() {
    LCtr::ResetStatics();
    FScript::ResetStatics();
    PoolManagersCtr::ResetStatics();
    DataHooks::Reset();
    DataRoots::Reset();
}

}  // namespace testing_support
