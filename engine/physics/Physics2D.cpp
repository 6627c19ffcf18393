/*
 * Keeps the process-wide layer names and collision matrix, and answers scene queries against the
 * Box2D world. The layer functions share one settings object, whose version number moves when the
 * matrix does, so a holder of an older number can tell that it is stale. Queries first bring the
 * physics world up to date, then convert world units to metres, let Box2D find candidate fixtures,
 * and map each fixture back to its collider before applying the layer mask. Since one collider may
 * own several fixtures, results are reduced to one per collider before they are returned in world
 * units.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Units.h"

namespace engine {

using namespace physics_units;

namespace {

// Row i of the matrix is the mask of layers that layer i collides with. The matrix is kept
// symmetric: bit b of row a equals bit a of row b.
struct LayerSettings {
  std::array<std::string, Physics2D::kLayerCount> names;
  std::array<uint32_t, Physics2D::kLayerCount> matrix;
  uint64_t version = 1;
  LayerSettings() { Reset(); }
  void Reset() {
    names.fill({});
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    matrix.fill(Physics2D::AllLayers);
    // Counts on instead of going back to 1, so a reader that remembers an earlier version still
    // notices the reset.
    version++;
  }
};

LayerSettings& Layers() {
  static LayerSettings s;
  return s;
}

// Guards both the array indexing and the shift in LayerBit, where shifting a 32-bit value by 32 or
// more would be undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }

// Rays longer than this are cut here: Box2D needs an end point.
constexpr float kLongestRay = 1e6f;

// A layer outside 0 to 31 has bit 0, so such an object matches no mask, not even AllLayers.
bool InMask(const Collider2D& c, uint32_t mask) { return (Physics2D::LayerBit(c.gameObject().layer) & mask) != 0; }

// Exact overlap of the outlines (b2TestOverlap also counts Box2D's collision skin).
bool Overlaps(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA.Set(&a, 0);
  in.proxyB.Set(&b, 0);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = false;
  b2SimplexCache cache;
  // b2Distance reads the cache as a starting simplex, so the count must be zero for a fresh
  // calculation.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  // The distance comes from float arithmetic, so touching shapes may give a tiny positive value;
  // the tolerance is in metres.
  return out.distance <= 10.0f * b2_epsilon;
}

}  // namespace

// ---------------------------------------------------------------- layers

uint32_t Physics2D::LayerBit(int layer) { return ValidLayer(layer) ? 1u << layer : 0u; }

int Physics2D::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // unnamed layer. When two layers share a name, the lower number wins.
  if (name.empty()) return -1;
  auto& n = Layers().names;
  for (int i = 0; i < kLayerCount; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Physics2D::LayerToName(int layer) {
  return ValidLayer(layer) ? Layers().names[static_cast<size_t>(layer)] : std::string();
}

// Leaves the version alone, because names play no part in which layers collide.
void Physics2D::SetLayerName(int layer, std::string name) {
  if (ValidLayer(layer)) Layers().names[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name becomes layer -1, whose bit is 0 and adds nothing. With the default names,
  // "Default" and "Water" give 1 | 16 = 17.
  for (auto n : names) mask |= Physics2D::LayerBit(NameToLayer(n));
  return mask;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& s = Layers();
  uint32_t before = s.matrix[static_cast<size_t>(a)];
  if (ignore) {
    // Both rows change together to keep the symmetry: for layers 0 and 4, row 0 loses bit 4 and
    // row 4 loses bit 0. When a equals b, both statements touch the same bit.
    s.matrix[static_cast<size_t>(a)] &= ~Physics2D::LayerBit(b);
    s.matrix[static_cast<size_t>(b)] &= ~Physics2D::LayerBit(a);
  } else {
    s.matrix[static_cast<size_t>(a)] |= Physics2D::LayerBit(b);
    s.matrix[static_cast<size_t>(b)] |= Physics2D::LayerBit(a);
  }
  // Comparing row a alone is enough, since row b mirrors it. Repeating a setting leaves the
  // version still, so it triggers no needless re-filtering.
  if (s.matrix[static_cast<size_t>(a)] != before) s.version++;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  // Needed for b as well: its bit would be 0, and the test below would then report the pair as
  // ignored.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (Layers().matrix[static_cast<size_t>(a)] & Physics2D::LayerBit(b)) == 0;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  return ValidLayer(layer) ? Layers().matrix[static_cast<size_t>(layer)] : 0u;
}

void Physics2D::ResetLayers() { Layers().Reset(); }

uint64_t Physics2D::matrixVersion() { return Layers().version; }

// ---------------------------------------------------------------- queries

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
SceneObject* RaycastHit2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

namespace {

// Gives null when there is no physics system, which each caller must check. Syncing comes before
// the world is read, otherwise fixtures could be out of date.
PhysicsSystem* Synced(uint32_t layerMask) {
  auto* sys = PhysicsSystem::Get();
  if (sys) sys->SyncForQuery(layerMask);
  return sys;
}

// Fixtures whose fat bounding box meets `box`.
std::vector<b2Fixture*> Candidates(PhysicsSystem& sys, const b2AABB& box) {
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } q;
  sys.world().QueryAABB(&q, box);
  // The vector is a member of q, not a local variable, so without the explicit move it would be
  // copied.
  return std::move(q.found);
}

// A ray that starts inside a collider hits it where it starts: `hit` is called for
// each fixture in the mask that holds point `p`, in the tree's order.
template <class Hit>
void ForEachColliderAround(PhysicsSystem& sys, const b2Vec2& p, uint32_t layerMask, Hit&& hit) {
  // The small box, in metres, only gathers candidates; TestPoint makes the exact decision.
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  for (b2Fixture* f : Candidates(sys, box)) {
    Collider2D* c = sys.ColliderOf(f);
    if (c && InMask(*c, layerMask) && f->TestPoint(p)) hit(c);
  }
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  auto* sys = Synced(layerMask);
  float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too, along with a zero direction and a
  // negative distance.
  if (!sys || !(len > 0.0f) || !(distance >= 0.0f)) return hits;
  glm::vec2 dir = direction / len;
  float dist = std::min(distance, kLongestRay);

  // Box2D ray casts ignore filter bits and report sensors: the mask is applied here.
  struct Cast : b2RayCastCallback {
    PhysicsSystem* sys;
    uint32_t mask;
    std::vector<std::pair<Collider2D*, RaycastHit2D>> found;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = sys->ColliderOf(f);
      // Returning -1 tells Box2D to carry on as if this fixture were not there, leaving the ray
      // unclipped.
      if (!c || !InMask(*c, mask)) return -1.0f;
      RaycastHit2D h;
      h.collider = c;
      h.point = FromB2(point);
      h.normal = {normal.x, normal.y};
      h.fraction = fraction;
      found.emplace_back(c, h);
      return 1.0f;  // keep going: we want every hit
    }
  } cast;
  cast.sys = sys;
  cast.mask = layerMask;
  b2Vec2 p1 = ToB2(origin);
  // Box2D asserts on a zero-length ray, so a cast of distance 0 relies only on the test around the
  // origin below.
  if (dist > 0.0f) sys->world().RayCast(&cast, p1, ToB2(origin + dir * dist));

  // Box2D's shape casts report no hit for a ray starting inside a solid shape, so those colliders
  // are added here at fraction 0, which sorts them first.
  ForEachColliderAround(*sys, p1, layerMask, [&](Collider2D* c) {
    RaycastHit2D h;
    h.collider = c;
    h.point = origin;
    h.normal = -dir;
    h.fraction = 0.0f;
    cast.found.emplace_back(c, h);
  });

  // One hit per collider (a split polygon has several fixtures), nearest first.
  std::stable_sort(cast.found.begin(), cast.found.end(),
                   [](const auto& x, const auto& y) { return x.second.fraction < y.second.fraction; });
  for (auto& [c, h] : cast.found) {
    // The list is sorted, so the first hit met for a collider is its nearest: pieces hit at
    // fractions 0.2 and 0.5 leave only the 0.2 one.
    bool seen = std::any_of(hits.begin(), hits.end(), [&, c = c](const RaycastHit2D& o) { return o.collider == c; });
    if (seen) continue;
    // Measured against the cut length, in world units: fraction 0.25 of a 20-unit ray is 5. With
    // length 0 the division is skipped and the fraction stays 0.
    h.distance = h.fraction * dist;
    if (dist > 0.0f) h.fraction = h.distance / dist;
    hits.push_back(h);
  }
  return hits;
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask) {
  // RaycastAll's first hit, found without gathering the others: the cast is clipped at
  // the nearest hit so far, and a tie goes to the one met first, as RaycastAll's stable
  // sort has it.
  auto* sys = Synced(layerMask);
  float len = glm::length(direction);
  if (!sys || !(len > 0.0f) || !(distance >= 0.0f)) return {};
  glm::vec2 dir = direction / len;
  float dist = std::min(distance, kLongestRay);

  struct Nearest : b2RayCastCallback {
    PhysicsSystem* sys;
    uint32_t mask;
    bool found = false;
    RaycastHit2D best;
    void Offer(Collider2D* c, glm::vec2 point, glm::vec2 normal, float fraction) {
      // The strict comparison keeps the earlier hit on a tie. A fraction 0 offered after the cast
      // still beats a ray hit further along.
      if (found && !(fraction < best.fraction)) return;
      best.collider = c;
      best.point = point;
      best.normal = normal;
      best.fraction = fraction;
      found = true;
    }
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = sys->ColliderOf(f);
      if (!c || !InMask(*c, mask)) return -1.0f;
      Offer(c, FromB2(point), {normal.x, normal.y}, fraction);
      // Box2D shortens the ray to this fraction, so later fixtures beyond it are skipped. It is
      // set by now, because the first offer is accepted.
      return best.fraction;  // nothing beyond the nearest can come first
    }
  } cast;
  cast.sys = sys;
  cast.mask = layerMask;
  b2Vec2 p1 = ToB2(origin);
  if (dist > 0.0f) sys->world().RayCast(&cast, p1, ToB2(origin + dir * dist));

  ForEachColliderAround(*sys, p1, layerMask, [&](Collider2D* c) { cast.Offer(c, origin, -dir, 0.0f); });
  if (!cast.found) return {};
  RaycastHit2D h = cast.best;
  h.distance = h.fraction * dist;
  if (dist > 0.0f) h.fraction = h.distance / dist;
  return h;
}

ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) {
  ColliderDistance2D result;
  auto* sys = PhysicsSystem::Get();
  if (!sys) return result;
  // Must precede FixturesOf, so that the fixtures fetched reflect both colliders as they are now.
  sys->SyncForQuery(a, &b);
  const auto fa = sys->FixturesOf(a);
  const auto fb = sys->FixturesOf(b);
  if (fa.empty() || fb.empty() || !a.isActiveAndEnabled() || !b.isActiveAndEnabled()) return result;
  result.isValid = true;
  float best = std::numeric_limits<float>::infinity();
  // Each piece of A is measured against each piece of B, and the closest pair supplies the
  // distance and both points. Three pieces against two take six measurements.
  for (b2Fixture* x : fa)
    for (b2Fixture* y : fb) {
      b2DistanceInput in;
      in.proxyA.Set(x->GetShape(), 0);
      in.proxyB.Set(y->GetShape(), 0);
      in.transformA = x->GetBody()->GetTransform();
      in.transformB = y->GetBody()->GetTransform();
      in.useRadii = false;  // the outline itself, not Box2D's collision skin
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      if (out.distance < best) {
        best = out.distance;
        result.pointA = FromB2(out.pointA);
        result.pointB = FromB2(out.pointB);
      }
    }
  result.distance = ToUnits(best);
  result.isOverlapped = best <= 10.0f * b2_epsilon;
  if (result.isOverlapped) result.distance = 0.0f;
  glm::vec2 d = result.pointB - result.pointA;
  float dl = glm::length(d);
  // Coinciding nearest points give no direction, so the normal stays zero instead of dividing by
  // zero.
  result.normal = dl > 0.0f ? d / dl : glm::vec2(0.0f);
  return result;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, uint32_t layerMask) {
  auto* sys = Synced(layerMask);
  if (!sys) return nullptr;
  b2Vec2 p = ToB2(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  for (b2Fixture* f : Candidates(*sys, box)) {
    Collider2D* c = sys->ColliderOf(f);
    // With several colliders over the point, the winner is the first in the tree's order, which
    // says nothing about drawing order or depth.
    if (c && InMask(*c, layerMask) && f->TestPoint(p)) return c;
  }
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  auto* sys = Synced(layerMask);
  if (!sys) return out;
  b2PolygonShape box;
  // SetAsBox takes half extents, and abs lets a negative size work: (4, -2) becomes (2, 1).
  glm::vec2 h = glm::abs(size) * 0.5f;
  box.SetAsBox(ToMetres(h.x), ToMetres(h.y), ToB2(center), angle / kRadToDeg);
  // The box was built with its centre and angle already applied, so it needs no further transform.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB aabb;
  box.ComputeAABB(&aabb, identity, 0);
  for (b2Fixture* f : Candidates(*sys, aabb)) {
    Collider2D* c = sys->ColliderOf(f);
    // Skips a collider already accepted through another of its pieces. One whose earlier piece
    // missed is still tested with the next.
    if (!c || !InMask(*c, layerMask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (Overlaps(box, identity, *f->GetShape(), f->GetBody()->GetTransform())) out.push_back(c);
  }
  return out;
}

Collider2D* Physics2D::OverlapBox(glm::vec2 center, glm::vec2 size, float angle, uint32_t layerMask) {
  auto all = OverlapBoxAll(center, size, angle, layerMask);
  // The first in the tree's order, not the nearest to the centre.
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
