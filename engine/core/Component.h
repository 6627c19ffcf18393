#pragma once
// The base of every behaviour. The engine calls the hooks in the frame order written
// down in Engine.h.
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions note that they are not overridden, so the frame passes stop
  // calling them: most components have none of the three.
  virtual void Update() { NoteInherited(kInheritsUpdate); }
  virtual void FixedUpdate() { NoteInherited(kInheritsFixedUpdate); }
  virtual void LateUpdate() { NoteInherited(kInheritsLateUpdate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The window lost or regained the player's attention (desktop: focus, minimise).
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}
  // Contacts, delivered after the physics step to the components of both objects.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  // State dump: a component with a non-empty key writes its public fields under it.
  virtual std::string_view StateKey() const { return {}; }
  virtual void WriteState(nlohmann::json& /*out*/) const {}

  // Timed routines. Starting runs the first step at once. A routine cannot start on a
  // component that is not active and enabled (a warning is logged).
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string name, Routine routine);
  void StopRoutine(const std::string& name);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  int runningRoutineCount() const;

  // A small number for this object's most-derived type, the same for every object of
  // that type, handed out on first use: the type lookups index their tables by it.
  std::int32_t typeSlot() const {
    const std::int32_t s = typeSlot_.load(std::memory_order_relaxed);
    return s >= 0 ? s : AssignTypeSlot();
  }

  template <class T = Component>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

 private:
  friend class SceneObject;
  friend class Engine;
  friend struct RoutineState;
  friend struct Routine::promise_type;
  RoutineHandle Launch(std::string name, Routine::Handle h);
  void NoteInherited(unsigned char tick);
  std::int32_t AssignTypeSlot() const;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  static constexpr unsigned char kInheritsUpdate = 1, kInheritsFixedUpdate = 2, kInheritsLateUpdate = 4;
  unsigned char inheritedTicks_ = 0;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  mutable std::atomic<std::int32_t> typeSlot_{-1};
};

}  // namespace engine

// Users of Component always get SceneObject too.
#include "engine/core/SceneObject.h"
