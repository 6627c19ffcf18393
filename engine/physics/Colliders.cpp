/*
 * Keeps the registries of enabled colliders and bodies, and works out collider outlines, bounds
 * and point tests. Enabling or disabling a collider edits its registry and raises the shared
 * version; the physics system, when there is one, is also told directly as a collider leaves.
 * Shapes supply their outline in local space: bounds() takes it through the Transform, while
 * OverlapPoint asks the Box2D fixtures after a sync.
 */
#include <box2d/b2_fixture.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Registry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Units.h"

namespace engine {

namespace physics_detail {
// The pointers are not owned; the destructor takes a collider out. Ids grow with creation, so
// walking the map visits older colliders first, whatever their addresses.
std::map<uint64_t, Collider2D*>& EnabledColliders() {
  static std::map<uint64_t, Collider2D*> m;
  return m;
}
std::map<uint64_t, Rigidbody2D*>& EnabledRigidbodies() {
  static std::map<uint64_t, Rigidbody2D*> m;
  return m;
}
uint64_t& RegistryVersion() {
  static uint64_t version = 0;
  return version;
}
uint64_t NextId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace physics_detail

Transform* Collision2D::transform() const { return gameObject ? &gameObject->transform : nullptr; }

Collider2D::Collider2D() : physicsId_(physics_detail::NextId()) {}

// Repeats the removal for a collider that goes without OnDisable; erasing an absent id does
// nothing. The derived shape is already gone here, so nothing reached from this call may ask for
// LocalOutline().
Collider2D::~Collider2D() {
  physics_detail::EnabledColliders().erase(physicsId_);
  ++physics_detail::RegistryVersion();
  if (auto* sys = PhysicsSystem::Get()) sys->OnColliderDisabled(*this);
}

void Collider2D::OnEnable() {
  physics_detail::EnabledColliders()[physicsId_] = this;
  ++physics_detail::RegistryVersion();
}

void Collider2D::OnDisable() {
  physics_detail::EnabledColliders().erase(physicsId_);
  ++physics_detail::RegistryVersion();
  if (auto* sys = PhysicsSystem::Get()) sys->OnColliderDisabled(*this);
}

void Collider2D::OnDestroy() {
  if (auto* sys = PhysicsSystem::Get()) sys->OnColliderDestroyed(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Asked several times a step for every collider; the answer holds while no object's
  // parent, children or components change.
  const uint64_t version = SceneObject::hierarchyVersion();
  // A null answer is cached like any other. The stored version starts at the largest value, so the
  // first call does the search.
  if (attachedCacheVersion_ != version) {
    attachedCache_ = gameObject().GetComponentInParent<Rigidbody2D>();
    attachedCacheVersion_ = version;
  }
  return attachedCache_;
}

Bounds Collider2D::bounds() const {
  const Transform& t = transform();
  glm::vec3 pos = t.position();
  // A box's four corners (and most outlines) fit on the stack.
  constexpr std::size_t kOnStack = 16;
  glm::vec2 localStack[kOnStack];
  std::vector<glm::vec2> localHeap;
  const glm::vec2* local = localStack;
  std::size_t n = WriteLocalOutline(localStack, kOnStack);
  // A count above 16 means nothing was written, so the points are fetched on the heap: an outline
  // of 20 comes this way, a box does not.
  if (n > kOnStack) {
    localHeap = LocalOutline();
    local = localHeap.data();
    n = localHeap.size();
  }
  if (n == 0) return Bounds(pos, glm::vec3(0.0f));
  constexpr float inf = std::numeric_limits<float>::infinity();
  // z is the object's own at both ends, so the bounds are flat. An unscaled 2 by 1 box turned 90
  // degrees at (5, 5) gives x 4.5 to 5.5 and y 4 to 6.
  glm::vec3 lo(inf, inf, pos.z), hi(-inf, -inf, pos.z);
  glm::vec3 stack[kOnStack];
  std::vector<glm::vec3> heap;
  glm::vec3* world = stack;
  if (n > kOnStack) {
    heap.resize(n);
    world = heap.data();
  }
  for (std::size_t i = 0; i < n; ++i) world[i] = glm::vec3(local[i], 0.0f);
  t.TransformPoints(world, n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& w = world[i];
    lo.x = std::min(lo.x, w.x);
    lo.y = std::min(lo.y, w.y);
    hi.x = std::max(hi.x, w.x);
    hi.y = std::max(hi.y, w.y);
  }
  return Bounds::FromMinMax(lo, hi);
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
  auto* sys = PhysicsSystem::Get();
  if (!sys) return false;
  // Without this the fixtures could still have the shape or pose of the last step. An outline may
  // be split into several, and a hit in one is enough.
  sys->SyncForQuery(*this);
  b2Vec2 p = physics_units::ToB2(worldPoint);
  for (b2Fixture* f : sys->FixturesOf(*this))
    if (f->TestPoint(p)) return true;
  return false;
}

// Fallback built on LocalOutline(). A shape whose LocalOutline() calls this function, as the box's
// does, has to override both, or the two call each other without end.
std::size_t Collider2D::WriteLocalOutline(glm::vec2* out, std::size_t capacity) const {
  const std::vector<glm::vec2> outline = LocalOutline();
  if (outline.size() <= capacity) std::copy(outline.begin(), outline.end(), out);
  return outline.size();
}

std::vector<glm::vec2> BoxCollider2D::LocalOutline() const {
  std::vector<glm::vec2> out(4);
  WriteLocalOutline(out.data(), out.size());
  return out;
}

// Runs counter-clockwise from the lower left for a positive size. Size (2, 1) with offset (0.5, 0)
// gives (-0.5, -0.5), (1.5, -0.5), (1.5, 0.5), (-0.5, 0.5).
std::size_t BoxCollider2D::WriteLocalOutline(glm::vec2* out, std::size_t capacity) const {
  if (capacity < 4) return 4;
  glm::vec2 h = size * 0.5f;
  out[0] = offset + glm::vec2(-h.x, -h.y);
  out[1] = offset + glm::vec2(h.x, -h.y);
  out[2] = offset + glm::vec2(h.x, h.y);
  out[3] = offset + glm::vec2(-h.x, h.y);
  return 4;
}

std::vector<glm::vec2> PolygonCollider2D::LocalOutline() const {
  std::vector<glm::vec2> out;
  out.reserve(points.size());
  for (const auto& p : points) out.push_back(p + offset);
  return out;
}

std::size_t PolygonCollider2D::WriteLocalOutline(glm::vec2* out, std::size_t capacity) const {
  if (points.size() <= capacity)
    for (std::size_t i = 0; i < points.size(); ++i) out[i] = points[i] + offset;
  return points.size();
}

PolygonCollider2D::OutlineCheck PolygonCollider2D::CheckOutline(const std::vector<glm::vec2>& bodyOutline) {
  std::vector<b2Vec2> outline;
  outline.reserve(bodyOutline.size());
  for (const auto& p : bodyOutline) outline.push_back(physics_units::ToB2(p));
  auto result = physics_detail::MakeConvexPieces(outline);
  OutlineCheck check;
  check.pieces = static_cast<int>(result.pieces.size());
  check.dropped = result.dropped;
  check.problem = result.problem;
  // Only counts are compared. The test for one piece comes first, so pieces[0] is not read when
  // there are none.
  check.reshaped = result.pieces.size() != 1 || result.pieces[0].size() != bodyOutline.size();
  return check;
}

bool PolygonCollider2D::TakesAsIs(std::span<const glm::vec2> bodyOutline) {
  std::array<b2Vec2, b2_maxPolygonVertices> outline;
  if (bodyOutline.size() > outline.size()) return false;  // always more than one piece
  for (size_t i = 0; i < bodyOutline.size(); ++i) outline[i] = physics_units::ToB2(bodyOutline[i]);
  return physics_detail::TakenAsIs(std::span<const b2Vec2>(outline.data(), bodyOutline.size()));
}

float PolygonCollider2D::WeldDistance() { return physics_units::ToUnits(b2_linearSlop); }

}  // namespace engine
