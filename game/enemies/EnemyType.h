#pragma once
// The kind of an enemy lives with the shared types: the run and the player read it too.
#include "game/shared/EnemyType.h"
