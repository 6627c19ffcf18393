#pragma once
// Long-lived managers, reached one way: Manager<T>() is the one live T, or nullptr.
//
//   Manager<T>()          the one instance of T, or nullptr
//   ClaimManager(this)    in Awake: the first one wins and survives scene loads; a later
//                         duplicate removes its own object and returns false
//   SetManager(this)      in Awake: the newest one of a screen-owned manager wins (the
//                         run, the camera rig); it goes with its screen
//   RegisterFirst(this)   in Awake: the first one of a screen-owned manager wins while it
//                         lives (the menu pages); false for a later one, which stays inert
//   ReleaseManager(this)  in OnDestroy: clears the slot if `this` holds it
//
// Where a component needs a single collaborator, hand it a reference at composition in
// scenes/ instead.
#include "engine/core/Engine.h"

namespace zanshin {

template <class T>
struct ManagerSlot {
  static inline T* instance = nullptr;
};

template <class T>
T* Manager() {
  return ManagerSlot<T>::instance;
}

template <class T>
bool ClaimManager(T* self) {
  T*& slot = ManagerSlot<T>::instance;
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
void SetManager(T* self) {
  ManagerSlot<T>::instance = self;
}

template <class T>
bool RegisterFirst(T* self) {
  T*& slot = ManagerSlot<T>::instance;
  if (slot && slot != self) return false;
  slot = self;
  return true;
}

template <class T>
void ReleaseManager(T* self) {
  if (ManagerSlot<T>::instance == self) ManagerSlot<T>::instance = nullptr;
}

}  // namespace zanshin
