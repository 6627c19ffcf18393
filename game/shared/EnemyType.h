#pragma once
// The kind of an enemy, stored in each enemy's `type`: the place of its row among the
// enemy kinds (world/EnemyKinds.h), which say everything else about it.
#include <cstdint>

namespace zanshin {

enum class EnemyType : int32_t {};

}  // namespace zanshin
