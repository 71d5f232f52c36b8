#pragma once
// The ballista bolt: flies and lands as a common arrow, with its own pictures. It only
// ever hurts enemies, and silently (the machine's thud is the shot itself).

#include "battle/projectiles/arrow_commons_ctr.h"

class Arrow_BallistaCtr : public Arrow_CommonsCtr {
public:
    void FinishTarget() override;
    void SetChangeArrow(int idArrow) override;
};
