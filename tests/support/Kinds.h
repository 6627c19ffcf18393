#pragma once
// The enemy kinds as the tests name them: by the type name their rows give
// ("WALK", "CITIZEN"), so a test reads like the design while the game itself only
// reads rows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/world/EnemyKinds.h"

namespace zanshin::testing {

inline EnemyType KindType(std::string_view typeName) {
  for (const EnemyKind& k : EnemyKinds::All())
    if (k.typeName == typeName) return k.type;
  ADD_FAILURE() << "no enemy kind " << typeName;
  return EnemyType{-1};
}

inline std::string KindTypeName(EnemyType type) {
  const EnemyKind* k = EnemyKinds::Of(type);
  return k ? k->typeName : std::string();
}

}  // namespace zanshin::testing
