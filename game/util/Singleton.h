#pragma once
// Long-lived managers: the first one registered wins and survives scene loads; a later
// duplicate removes its own object and stays inert.
#include "engine/core/Engine.h"

namespace zanshin {

// Returns false (and schedules the duplicate's removal) when another one holds `slot`.
template <class T>
bool ClaimSingleton(T*& slot, T* self) {
  auto& e = engine::Engine::Get();
  if (slot && slot != self) {
    e.Destroy(&self->gameObject());
    return false;
  }
  slot = self;
  e.DontDestroyOnLoad(&self->gameObject());
  return true;
}

template <class T>
void ReleaseSingleton(T*& slot, T* self) {
  if (slot == self) slot = nullptr;
}

}  // namespace zanshin
