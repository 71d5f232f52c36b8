#include "support/game_world.h"

#include "core/l_ctr.h"

namespace testing_support {

void ResetGame() {
    LCtr::ResetStatics();
}

}  // namespace testing_support
