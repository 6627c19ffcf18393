/*
 * Searches the engine's objects afresh on a call, and answers false without an engine.
 */
#include "engine/ui/InputBlocker.h"

#include "engine/core/Engine.h"

namespace engine {

bool InputBlocker::IsBlocking() {
  if (!Engine::Exists()) return false;
  for (auto* b : Engine::Get().FindObjectsOfType<InputBlocker>())
    if (b->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace engine
