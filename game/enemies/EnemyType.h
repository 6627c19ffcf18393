#pragma once
// The enemy kinds live with the shared types: items remove kinds from the spawner's
// tiers without knowing the enemies.
#include "game/shared/EnemyType.h"
