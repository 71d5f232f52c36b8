#pragma once
// The plain combat behaviour: the common enemies and the bosses without a skill
// (Boss1, Boss5) fight exactly as every enemy does.

#include "battle/chars/enemies_ctr.h"

class EnemiesCtr::Normals : public EnemiesCtr::Origins {};
