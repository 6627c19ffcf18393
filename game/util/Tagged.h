#pragma once
// The scene's objects of a tag now, as weak references (they may go while they are held).
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace zanshin {

inline std::vector<engine::Ref<engine::SceneObject>> TaggedRefs(const char* tag) {
  std::vector<engine::Ref<engine::SceneObject>> out;
  for (auto* o : engine::Engine::Get().FindGameObjectsWithTag(tag)) out.push_back(o->ref());
  return out;
}

}  // namespace zanshin
