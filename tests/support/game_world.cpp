#include "support/game_world.h"

#include "game/game_statics.h"

namespace testing_support {

void ResetGame() { ResetGameStatics(); }

}  // namespace testing_support
