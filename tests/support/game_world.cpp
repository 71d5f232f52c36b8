#include "support/game_world.h"

#include "battle/pools/pool_managers_ctr.h"
#include "core/core_hooks.h"
#include "core/device_clock.h"
#include "core/dt_ctr.h"
#include "core/l_ctr.h"
#include "core/m_ctr.h"
#include "core/playfab_ctr.h"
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
    DTCtr::ResetStatics();
    MCtr::ResetStatics();
    PlayfabCtr::ResetClock();
    CoreHooks::Reset();
    DeviceClock::Reset();
}

}  // namespace testing_support
