/*
 * Keeps the tree of scene objects and tells components when they become active or inactive, and
 * converts between local and world space along the parent chain. SetActive and SetParent share one
 * order: note the old hierarchy flag, change the object, refresh the cached flags of the subtree,
 * and run hooks only if the flag flipped. Hooks therefore see flags that are already up to date.
 * Attach does the waking for a component added to an object that is already active.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"

namespace engine {

SceneObject::SceneObject(std::string n, uint64_t id) : name(std::move(n)), id_(id) {}
SceneObject::~SceneObject() { NoteHierarchyChanged(); }

void SceneObject::RefreshActiveInHierarchy() {
  bool active = activeSelf_ && !prototype_ && (!parent_ || parent_->activeInHierarchy_);
  // Only active objects need be on the ticking list: back on it when switched on.
  if (active && !activeInHierarchy_ && scene_ && !ticking_) scene_->NoteTicking(this);
  // Written before the recursion, because each child works out its own flag from this one.
  activeInHierarchy_ = active;
  for (SceneObject* child : children_) child->RefreshActiveInHierarchy();
}

bool SceneObject::isPrototype() const {
  // The answer comes from the root's flag alone, so an object deep inside a prototype's tree
  // counts as part of it.
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->prototype_;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void SceneObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  bool was = activeInHierarchy();
  activeSelf_ = value;
  RefreshActiveInHierarchy();
  bool now = activeInHierarchy();
  // Under an inactive parent, activeSelf_ changes but the hierarchy flag does not, so no hook runs
  // until the parent is switched on.
  if (was != now) PropagateActivation(now);
}

void SceneObject::PropagateActivation(bool nowActive) {
  // Components first, then children (a parent's hooks run before its children's).
  // Plain pointers: components are only ever freed at the end of the frame, and an
  // owning copy here costs two atomic counts per component on every pool hand-out.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The list is indexed and its size read again each turn, since a hook may attach a component
    // and reallocate it.
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (nowActive) {
      if (!activeInHierarchy()) return;  // a hook switched us off again
      if (!c->awoken_) {
        if (Engine::Exists() && Engine::Get().building()) continue;  // woken when the build closes
        // Set before the call, so a hook that switches the object off and on again does not wake
        // the component twice.
        c->awoken_ = true;
        c->Awake();
      }
      // Tested after Awake, which may have disabled the component or switched the object off.
      if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy()) {
        c->onEnableCalled_ = true;
        c->OnEnable();
      }
    } else if (c->onEnableCalled_) {
      // Only a component that had its OnEnable gets an OnDisable, which keeps the two paired.
      c->onEnableCalled_ = false;
      c->OnDisable();
      c->StopAllRoutines();
    }
  }
  if (children_.empty()) return;
  // Copied because hooks may reparent children. The tests in the loop then skip a child that has
  // moved away, and the rest if this object has flipped back.
  auto kids = children_;
  for (auto* child : kids)
    if (child->activeSelf_ && child->parent_ == this && activeInHierarchy() == nowActive)
      child->PropagateActivation(nowActive);
}

unsigned char SceneObject::Ticks() const {
  if (ticksKnown_) return ticks_;
  unsigned char t = 0;
  for (auto& c : components_) {
    if (!c->started_) {
      // An unstarted component asks only for the start pass. Beside a started one with just its
      // own Update, the result is kStartPass | kUpdatePass.
      t |= Engine::kStartPass;
      continue;
    }
    if (!(c->inheritedTicks_ & Component::kInheritsUpdate)) t |= Engine::kUpdatePass;
    if (!(c->inheritedTicks_ & Component::kInheritsLateUpdate)) t |= Engine::kLateUpdatePass;
    if (!(c->inheritedTicks_ & Component::kInheritsFixedUpdate)) t |= Engine::kFixedUpdatePass;
  }
  ticks_ = t;
  ticksKnown_ = true;
  return t;
}

void SceneObject::SetTag(std::string value) {
  if (value == tag_) return;
  // Untag runs while tag_ still holds the old value, and Tag once it holds the new one.
  if (scene_) scene_->Untag(this);
  tag_ = std::move(value);
  if (scene_) scene_->Tag(this);
}

void SceneObject::TicksChanged() {
  ticksKnown_ = false;
  if (scene_ && !ticking_) scene_->NoteTicking(this);
}

void SceneObject::Attach(std::shared_ptr<Component> c) {
  c->owner_ = this;
  components_.push_back(c);
  NoteHierarchyChanged();
  TicksChanged();
  if (!activeInHierarchy()) return;  // woken on activation (never, for prototypes)
  if (Engine::Exists() && Engine::Get().building()) {
    Engine::Get().QueueAwake(c.get());
    return;
  }
  c->awoken_ = true;
  c->Awake();
  // Awake may have disabled or destroyed the component, switched the object off, or already led to
  // OnEnable, so each is checked again.
  if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy() && !c->destroyed_) {
    c->onEnableCalled_ = true;
    c->OnEnable();
  }
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before the links change, since world values are worked out through the old parent.
  glm::vec3 wp = transform.position();
  float wr = transform.rotation();
  glm::vec3 ws = transform.lossyScale();
  bool was = activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  NoteHierarchyChanged();
  RefreshActiveInHierarchy();
  // Without this the local values stay as they are, and the object takes its place relative to the
  // new parent.
  if (worldPositionStays) {
    transform.SetPosition(wp);
    transform.SetRotation(wr);
    glm::vec3 ps = parent_ ? parent_->transform.lossyScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent scaled by 2 becomes a local 3. An axis on which the
    // parent's scale is 0 takes the world value, avoiding a division by zero.
    transform.localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

// ---- Transform

namespace {
struct Turn {
  float c, s;
};
Turn TurnOf(float degrees) {
  float r = degrees * glm::pi<float>() / 180.0f;
  // Most transforms are not turned: cos and sin of (either) zero are known exactly.
  if (r == 0.0f) return {1.0f, r};
  return {std::cos(r), std::sin(r)};
}
// Turns about the z axis and leaves z alone: (1, 0) turned by 90 degrees becomes (0, 1).
glm::vec3 Apply(const Turn& t, const glm::vec3& v) { return {v.x * t.c - v.y * t.s, v.x * t.s + v.y * t.c, v.z}; }
glm::vec3 Rotate(const glm::vec3& v, float degrees) { return Apply(TurnOf(degrees), v); }
}  // namespace

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform : nullptr; }
const std::vector<SceneObject*>& Transform::children() const { return owner_->children(); }
Transform* Transform::GetChild(int index) const {
  auto& c = children();
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return &c[static_cast<size_t>(index)]->transform;
}
// Looks at direct children only and returns the first match, or nullptr.
Transform* Transform::Find(const std::string& childName) const {
  for (auto* c : children())
    if (c->name == childName) return &c->transform;
  return nullptr;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  // Scale, then turn, then move: (1, 0) with scale 2, rotation 90 and position (5, 0) goes through
  // (2, 0) and (0, 2) to (5, 2).
  glm::vec3 p = Rotate(local * localScale, localRotation) + localPosition;
  if (auto* par = parent()) return par->TransformPoint(p);
  return p;
}

// Gives the points what TransformPoint would, in place, but works out each level's sine and cosine
// once for the whole batch.
void Transform::TransformPoints(glm::vec3* points, std::size_t count) const {
  for (const Transform* level = this; level; level = level->parent()) {
    const Turn turn = TurnOf(level->localRotation);
    for (std::size_t i = 0; i < count; ++i)
      points[i] = Apply(turn, points[i] * level->localScale) + level->localPosition;
  }
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  // Undoes the outermost parent first, then each level down to this one, in the reverse order of
  // TransformPoint. An axis with scale 0 cannot be undone and gives 0.
  glm::vec3 p = parent() ? parent()->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition, -localRotation);
  return {localScale.x != 0 ? p.x / localScale.x : 0.0f, localScale.y != 0 ? p.y / localScale.y : 0.0f,
          localScale.z != 0 ? p.z / localScale.z : 0.0f};
}

glm::vec3 Transform::position() const {
  // localPosition is already in the parent's space, so this object's own scale and rotation play
  // no part.
  if (auto* par = parent()) return par->TransformPoint(localPosition);
  return localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  if (auto* par = parent())
    localPosition = par->InverseTransformPoint(world);
  else
    localPosition = world;
}

float Transform::rotation() const {
  float r = localRotation;
  // A plain sum that is not wrapped: 350 under a parent at 20 reads 370.
  for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  float pr = 0.0f;
  for (Transform* p = parent(); p; p = p->parent()) pr += p->localRotation;
  localRotation = worldDegrees - pr;
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale;
  for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale;
  return s;
}

}  // namespace engine
