#pragma once
// A scene object: name, tag, layer, active flag, transform, parent and children, and
// its components.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

namespace detail {
// dynamic_cast<T*> from a component, remembered per most-derived type: where a T sits
// inside an object of a given dynamic type never changes, so after the first cast of a
// type every lookup is one table read by the component's type slot.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;         // no T inside
    constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN + 1;  // not cast yet
    thread_local std::vector<std::ptrdiff_t> offsets;     // by type slot
    const auto slot = static_cast<std::size_t>(c->typeSlot());
    auto* base = reinterpret_cast<char*>(c);
    if (slot < offsets.size()) {
      const std::ptrdiff_t o = offsets[slot];
      if (o != kUnknown) return o == kNotA ? nullptr : reinterpret_cast<T*>(base + o);
    } else {
      offsets.resize(slot + 1, kUnknown);
    }
    T* t = dynamic_cast<T*>(c);
    offsets[slot] = t ? reinterpret_cast<char*>(t) - base : kNotA;
    return t;
  }
}
}  // namespace detail

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(std::string name, uint64_t id);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  static constexpr const char* kUntagged = "Untagged";

  std::string name;
  int layer = 0;

  Transform transform{this};

  uint64_t id() const { return id_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Deactivating disables every component below and ends their routines; activating
  // enables them again (waking components that have never been woken).
  void SetActive(bool value);
  const std::string& tag() const { return tag_; }
  // Through the engine, which keeps its objects indexed by tag for the tag searches.
  void SetTag(std::string value);
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  // True between Destroy() and the end of the frame.
  bool isDestroying() const { return destroying_; }
  // A template's prototype: never active, never found, never ticked.
  bool isPrototype() const;
  bool surviveSceneLoads() const { return persistent_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  void SetParent(SceneObject* newParent, bool worldPositionStays = true);
  SceneObject* root();

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object, then its children depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy() || isPrototype())
      if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Counts every change of any object's parent, children or components, destruction
  // included: what is worked out from the hierarchy holds while the count stays.
  static std::uint64_t hierarchyVersion() { return hierarchyVersion_.load(std::memory_order_relaxed); }

  Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }

 private:
  friend class Engine;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy() || isPrototype())
      for (auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    for (auto* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::shared_ptr<Component> c);
  // Hierarchy activation changed from `wasActive` for this subtree.
  void PropagateActivation(bool nowActive);
  // Recomputes the cached hierarchy flag here and below, after activeSelf_, parent_
  // or prototype_ changed: every frame pass asks it of every object.
  void RefreshActiveInHierarchy();

  uint64_t id_;
  std::string tag_ = kUntagged;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool prototype_ = false;
  bool persistent_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
  // The frame passes that may have work here (Engine::TickPass bits): a component not
  // yet started, or started with its own Update, LateUpdate or FixedUpdate. Worked out
  // again after a component is added, starts or turns out to inherit a tick; a pass
  // skips an object without its bit.
  unsigned char Ticks() const;
  // Forgets the worked-out bits and puts the object back on its engine's list of
  // objects the passes visit.
  void TicksChanged();
  static void NoteHierarchyChanged() { hierarchyVersion_.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<std::uint64_t> hierarchyVersion_{0};
  mutable unsigned char ticks_ = 0;
  mutable bool ticksKnown_ = false;
  // The engine whose scene lists this object (null for prototypes and once destroyed),
  // and whether it is on that engine's list of objects the passes visit.
  Engine* scene_ = nullptr;
  bool ticking_ = false;
};

// An object's components as they are now, for a walk whose calls may add or remove
// components (removed ones are freed only at the end of the frame), without taking a
// share of each: most objects' lists fit on the stack.
class ComponentSnapshot {
 public:
  explicit ComponentSnapshot(const SceneObject& obj) {
    const auto& list = obj.components();
    n_ = list.size();
    if (n_ > kOnStack) {
      heap_.reserve(n_);
      for (const auto& c : list) heap_.push_back(c.get());
      items_ = heap_.data();
    } else {
      for (std::size_t i = 0; i < n_; ++i) stack_[i] = list[i].get();
    }
  }
  ComponentSnapshot(const ComponentSnapshot&) = delete;
  ComponentSnapshot& operator=(const ComponentSnapshot&) = delete;
  Component* const* begin() const { return items_; }
  Component* const* end() const { return items_ + n_; }

 private:
  static constexpr std::size_t kOnStack = 24;
  Component* stack_[kOnStack];
  std::vector<Component*> heap_;
  Component** items_ = stack_;
  std::size_t n_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
