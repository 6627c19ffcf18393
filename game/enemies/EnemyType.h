#pragma once
// The kind of an enemy lives with the shared types: the run, the player and the items
// read it too.
#include "game/shared/EnemyType.h"
