/*
 * Mirrors enabled colliders and rigidbodies into a Box2D world, steps it and turns what touched
 * into component events. Records owned by two maps tie the sides together: a component holds a raw
 * pointer to its record, and body and fixture user data point back at the same records, so a
 * record has to be unlinked before it is freed. A sync makes bodies, then fixtures, then applies
 * poses and settings, because mass depends on the fixtures. A step syncs, simulates, writes poses
 * back and replaces the stored touching pairs before it calls a handler. Queries share the sync
 * path, usually for just the colliders they need.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Registry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Units.h"

namespace engine {

using namespace physics_units;

namespace {
PhysicsSystem* g_current = nullptr;
// Keeps keys made from collider ids apart from rigidbody ids in one map, so ids must stay below
// 2^63. Collider id 5 gives 0x8000000000000005, and such static bodies sort after the bodies of
// rigidbodies.
constexpr uint64_t kStaticBodyBit = 1ull << 63;
// Two shape inputs closer than this (world units) build the same fixtures.
constexpr float kShapeTolerance = 1e-4f;

}  // namespace

// Links one Box2D body to its scene object. The entry lives on the heap behind a unique_ptr, so
// raw pointers to it in user data, components and ColliderEntry stay valid until bodies_ drops it.
struct PhysicsSystem::BodyEntry {
  uint64_t key = 0;
  b2Body* body = nullptr;
  Ref<Rigidbody2D> rb;      // empty: the static body of a collider without a rigidbody
  Ref<SceneObject> follow;  // the object whose transform the body mirrors
  // The pose on which transform and body last agreed. Teleport takes any difference from it as a
  // move made by game code.
  glm::vec2 syncedPos{0.0f};
  float syncedRot = 0.0f;
  std::vector<uint64_t> colliders;
  // Set whenever fixtures, body type or rotation lock change, since Box2D then recomputes the mass
  // from density and a custom mass has to be applied again.
  bool massDirty = true;
  bool fresh = true;  // velocities still to set once the colliders give it its centre of mass
  bool appliedAutoMass = true;
  float appliedMass = 0.0f;
  // Set for the step by MovePosition/MoveRotation; the body's own velocity comes back after.
  bool restoreVelocity = false;
  b2Vec2 savedVelocity{0.0f, 0.0f};
  float savedAngularVelocity = 0.0f;
};

// Holds the inputs the fixtures were built from, so that a sync can tell by comparison whether
// they need rebuilding. Fixtures point back here through their user data.
struct PhysicsSystem::ColliderEntry {
  uint64_t id = 0;
  Ref<Collider2D> collider;
  uint64_t bodyKey = 0;
  BodyEntry* body = nullptr;  // bodies_[bodyKey], which takes this entry with it
  std::vector<b2Fixture*> fixtures;
  // What the fixtures were built from.
  std::vector<glm::vec2> shape;  // body space, world units
  bool isTrigger = false;
  float density = 0.0f, friction = 0.0f, bounciness = 0.0f;
  // The layer under which byLayer_ lists this collider and which the contact filter reads. It
  // follows the object's layer at a sync, not at once.
  int layer = 0;
};

// One touching pair of colliders, however many of their fixtures touch. With the lower id first, a
// pair has one map key whichever way round Box2D reports it.
struct PhysicsSystem::PairState {
  Ref<Collider2D> a, b;  // a has the lower id
  bool trigger = false;
  std::vector<ContactPoint2D> points;  // normals point from a towards b
};

struct PhysicsSystem::Event {
  enum Kind { Enter, Stay, Exit } kind;
  PairState pair;
};

// Decides by the layers stored in the entries, so a layer change takes effect after a sync and a
// Refilter. It looks up the mask of a's layer alone, which needs a matrix that reads the same both
// ways.
struct PhysicsSystem::ContactFilter : b2ContactFilter {
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto* ea = reinterpret_cast<const ColliderEntry*>(a->GetUserData().pointer);
    auto* eb = reinterpret_cast<const ColliderEntry*>(b->GetUserData().pointer);
    if (!ea || !eb) return false;
    return (Physics2D::GetLayerCollisionMask(ea->layer) & Physics2D::LayerBit(eb->layer)) != 0;
  }
};

// The filter is handed over as a raw pointer, so filter_ has to outlive the world's use of it. The
// first system made becomes the current one; a later one leaves it in place.
PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(ToB2(gravity))), filter_(std::make_unique<ContactFilter>()) {
  world_->SetContactFilter(filter_.get());
  byLayer_.resize(Physics2D::kLayerCount);
  if (!g_current) g_current = this;
  seenMatrixVersion_ = Physics2D::matrixVersion();
}

PhysicsSystem::~PhysicsSystem() {
  if (Engine::Exists()) Engine::Get().RemoveSystem(this);
  if (g_current == this) g_current = nullptr;
  // Components can outlive this system, so their pointers into the two maps are cleared while the
  // records still exist.
  for (auto& [id, e] : colliders_) ForgetEntry(e->collider.get());
  for (auto& [key, b] : bodies_) ForgetEntry(b->rb.get());
  colliders_.clear();
  bodies_.clear();
  // Reset by hand because filter_ is declared after world_ and would otherwise be destroyed first,
  // while the world still held a pointer to it.
  world_.reset();  // takes every body and fixture with it
}

PhysicsSystem* PhysicsSystem::Get() { return g_current; }

int PhysicsSystem::bodyCount() const { return world_->GetBodyCount(); }

// ---------------------------------------------------------------- bodies

PhysicsSystem::ColliderEntry* PhysicsSystem::EntryOf(const Collider2D& c) const {
  return c.entryWorld_ == this ? static_cast<ColliderEntry*>(c.entry_) : nullptr;
}

PhysicsSystem::BodyEntry* PhysicsSystem::EntryOf(const Rigidbody2D& rb) const {
  return rb.entryWorld_ == this ? static_cast<BodyEntry*>(rb.entry_) : nullptr;
}

// Accepts null, for a component that is already gone, and leaves a component alone that has since
// been registered with another system.
template <class T>
void PhysicsSystem::ForgetEntry(T* component) const {
  if (component && component->entryWorld_ == this) {
    component->entryWorld_ = nullptr;
    component->entry_ = nullptr;
  }
}

// Returns the existing body or makes one at the transform's present pose. Later changes to the
// rigidbody's settings arrive through ApplyRigidbodySettings, not here.
PhysicsSystem::BodyEntry* PhysicsSystem::EnsureRigidbody(Rigidbody2D& rb) {
  if (BodyEntry* known = EntryOf(rb)) return known;
  auto entry = std::make_unique<BodyEntry>();
  entry->key = rb.physicsId_;
  entry->rb = rb.ref<Rigidbody2D>();
  entry->follow = rb.gameObject().ref();
  const Transform& t = rb.transform();
  entry->syncedPos = glm::vec2(t.position());
  entry->syncedRot = t.rotation();
  b2BodyDef def;
  def.type = rb.bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb.bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                         : b2_staticBody;
  def.position = ToB2(entry->syncedPos);
  def.angle = entry->syncedRot / kRadToDeg;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.freezeRotation() ? 0.0f : rb.angularVelocity_ / kRadToDeg;
  def.gravityScale = rb.gravityScale;
  def.linearDamping = rb.drag;
  def.angularDamping = rb.angularDrag;
  def.fixedRotation = rb.freezeRotation();
  def.bullet = rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous;
  def.enabled = rb.simulated;
  // AddKinematicTriggerPairs reads this pointer back to compare the keys of two kinematic bodies.
  def.userData.pointer = reinterpret_cast<uintptr_t>(entry.get());
  entry->body = world_->CreateBody(&def);
  BodyEntry* raw = entry.get();
  bodies_.emplace(entry->key, std::move(entry));
  rb.entryWorld_ = this;
  rb.entry_ = raw;
  return raw;
}

// Gives a collider without a rigidbody a static body of its own, found by key and not through the
// component. DetachCollider destroys that body together with its collider.
PhysicsSystem::BodyEntry* PhysicsSystem::EnsureStaticBody(Collider2D& c) {
  uint64_t key = c.physicsId_ | kStaticBodyBit;
  auto it = bodies_.find(key);
  if (it != bodies_.end()) return it->second.get();
  auto entry = std::make_unique<BodyEntry>();
  entry->key = key;
  entry->follow = c.gameObject().ref();
  const Transform& t = c.transform();
  entry->syncedPos = glm::vec2(t.position());
  entry->syncedRot = t.rotation();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(entry->syncedPos);
  def.angle = entry->syncedRot / kRadToDeg;
  def.userData.pointer = reinterpret_cast<uintptr_t>(entry.get());
  entry->body = world_->CreateBody(&def);
  BodyEntry* raw = entry.get();
  bodies_.emplace(key, std::move(entry));
  return raw;
}

// Drops the collider records before the body. EraseCollider leaves the body's id list untouched,
// which is what allows the loop to walk that list. Until the world destroys the body, its fixtures
// carry pointers to freed records, so no step or query may come in between.
void PhysicsSystem::DestroyBody(uint64_t key) {
  auto it = bodies_.find(key);
  if (it == bodies_.end()) return;
  for (uint64_t cid : it->second->colliders)  // fixtures go with the body
    if (auto c = colliders_.find(cid); c != colliders_.end()) EraseCollider(c);
  world_->DestroyBody(it->second->body);
  ForgetEntry(it->second->rb.get());
  bodies_.erase(it);
}

// Does nothing for an unknown id, so it can be called for colliders that were never added. The
// fixtures go first, while the record that lists them exists, and the id leaves the body's list
// before a static body is destroyed, so that DestroyBody does not look for it again.
void PhysicsSystem::DetachCollider(uint64_t id) {
  auto it = colliders_.find(id);
  if (it == colliders_.end()) return;
  ColliderEntry& e = *it->second;
  auto bit = bodies_.find(e.bodyKey);
  if (bit != bodies_.end()) {
    BodyEntry& b = *bit->second;
    for (b2Fixture* f : e.fixtures) b.body->DestroyFixture(f);
    std::erase(b.colliders, id);
    b.massDirty = true;
  }
  EraseCollider(it);
  if (bit != bodies_.end() && (bit->first & kStaticBodyBit)) DestroyBody(bit->first);
}

// A layer outside the valid range, such as -1, means no list: it serves as the old layer on first
// insertion and as the new one on removal. Lists stay sorted by id, so 5 goes into {2, 7, 9}
// before 7 and queries sync colliders in a repeatable order.
void PhysicsSystem::IndexLayer(uint64_t id, int oldLayer, int newLayer) {
  if (oldLayer == newLayer) return;
  if (oldLayer >= 0 && oldLayer < Physics2D::kLayerCount) std::erase(byLayer_[static_cast<size_t>(oldLayer)], id);
  if (newLayer >= 0 && newLayer < Physics2D::kLayerCount) {
    auto& list = byLayer_[static_cast<size_t>(newLayer)];
    list.insert(std::lower_bound(list.begin(), list.end(), id), id);
  }
}

// Removes the bookkeeping alone. The caller has to deal with the fixtures and with the body's list
// of collider ids.
void PhysicsSystem::EraseCollider(std::map<uint64_t, std::unique_ptr<ColliderEntry>>::iterator it) {
  IndexLayer(it->first, it->second->layer, -1);
  ForgetEntry(it->second->collider.get());
  colliders_.erase(it);
}

// Leaves touching_ as it is: the next step no longer finds the pair among its contacts and reports
// the Exit then.
void PhysicsSystem::OnColliderDisabled(Collider2D& c) { DetachCollider(c.physicsId_); }

void PhysicsSystem::OnColliderDestroyed(Collider2D& c) {
  DetachCollider(c.physicsId_);
  // Its partners hear of the end now, while the collider can still be named.
  std::vector<PairState> ended;
  // Pairs are taken out of touching_ before delivery, so the next step does not report the same
  // Exit again and handlers do not run during this walk.
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first.first == c.physicsId_ || it->first.second == c.physicsId_) {
      ended.push_back(std::move(it->second));
      it = touching_.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<Event> events;
  for (auto& p : ended) {
    // Only the partner: the destroyed side is out of the scene already.
    Collider2D* a = p.a.get();
    // Puts the partner in a, so Deliver serves it first. The normals are flipped with the swap to
    // keep them running from a towards b.
    if (a == &c) {
      std::swap(p.a, p.b);
      for (auto& pt : p.points) pt.normal = -pt.normal;
    }
    events.push_back({Event::Exit, std::move(p)});
  }
  Deliver(events);
}

void PhysicsSystem::OnRigidbodyDisabled(Rigidbody2D& rb) {
  auto it = bodies_.find(rb.physicsId_);
  if (it == bodies_.end()) return;
  // Kept for when it comes back (a pooled copy keeps moving as it was).
  rb.velocity_ = FromB2(it->second->body->GetLinearVelocity());
  rb.angularVelocity_ = it->second->body->GetAngularVelocity() * kRadToDeg;
  // Also drops the records of the colliders on this body. Their pairs stay in touching_ and end at
  // the next step.
  DestroyBody(rb.physicsId_);
}

b2Body* PhysicsSystem::BodyOf(const Rigidbody2D& rb) const {
  const BodyEntry* b = EntryOf(rb);
  return b ? b->body : nullptr;
}

// Empty both for a collider that is not in the world and for one whose outline was rejected. The
// span views the record's own vector, so a rebuild invalidates it.
std::span<b2Fixture* const> PhysicsSystem::FixturesOf(const Collider2D& c) const {
  const ColliderEntry* e = EntryOf(c);
  if (!e) return {};
  return e->fixtures;
}

Collider2D* PhysicsSystem::ColliderOf(b2Fixture* f) const {
  auto* e = reinterpret_cast<const ColliderEntry*>(f->GetUserData().pointer);
  if (!e) return nullptr;
  Collider2D* c = e->collider.get();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

// ---------------------------------------------------------------- sync

namespace {

// The collider's outline in the body's frame, world units. Most outlines fit on the
// stack: the shape is only copied out when it changed.
class BodySpaceOutline {
 public:
  // points_ may point into this object's own stack_, so a copied object would go on reading the
  // buffer of the original.
  BodySpaceOutline(const BodySpaceOutline&) = delete;
  BodySpaceOutline& operator=(const BodySpaceOutline&) = delete;
  BodySpaceOutline(const Collider2D& c, const SceneObject* bodyObject) {
    n_ = c.WriteLocalOutline(stack_, kOnStack);
    // A count above 16 means the outline did not fit the buffer, so it is fetched again as a
    // vector and points_ moves to that.
    if (n_ > kOnStack) {
      heap_ = c.LocalOutline();
      n_ = heap_.size();
      points_ = heap_.data();
    }
    ToBodySpace(c, bodyObject, std::span<glm::vec2>(points_, n_));
  }
  std::span<const glm::vec2> points() const { return {points_, n_}; }
  std::vector<glm::vec2> ToVector() const { return {points_, points_ + n_}; }

 private:
  static void ToBodySpace(const Collider2D& c, const SceneObject* bodyObject, std::span<glm::vec2> outline);
  static constexpr std::size_t kOnStack = 16;
  glm::vec2 stack_[kOnStack];
  std::vector<glm::vec2> heap_;
  glm::vec2* points_ = stack_;
  std::size_t n_ = 0;
};

void BodySpaceOutline::ToBodySpace(const Collider2D& c, const SceneObject* bodyObject, std::span<glm::vec2> outline) {
  const Transform& t = c.transform();
  // On the body's own object, position and rotation already come from the body, which leaves the
  // scale to apply.
  if (bodyObject == &c.gameObject()) {
    glm::vec2 s(t.lossyScale());
    for (auto& p : outline) p *= s;
    return;
  }
  // A child's collider rides on its parent's body.
  const Transform& bt = bodyObject->transform;
  glm::vec2 bp(bt.position());
  // The negative angle undoes the body's rotation. With the body at (10, 0) turned by 90 degrees,
  // world point (10, 2) becomes (0, 2) after the subtraction and (2, 0) after the rotation.
  float r = -bt.rotation() / kRadToDeg;
  float cs = std::cos(r), sn = std::sin(r);
  for (auto& p : outline) {
    glm::vec2 w = glm::vec2(t.TransformPoint(glm::vec3(p, 0.0f))) - bp;
    p = {w.x * cs - w.y * sn, w.x * sn + w.y * cs};
  }
}

// Compares with the shape last built, not the one last seen, so slow changes add up. Growing by
// 0.00006 per step passes once, then 0.00012 exceeds the tolerance of 0.0001 and forces a rebuild.
bool SameShape(const std::vector<glm::vec2>& a, std::span<const glm::vec2> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].x - b[i].x) > kShapeTolerance || std::fabs(a[i].y - b[i].y) > kShapeTolerance) return false;
  return true;
}

}  // namespace

// Brings one collider's record and fixtures in line with the component: it detaches, moves to
// another body, refilters or rebuilds, and does the least that the change calls for. The call may
// free the record, so callers must look it up again afterwards.
void PhysicsSystem::SyncCollider(Collider2D& c) {
  Rigidbody2D* rb = c.attachedRigidbody();
  if (rb && !rb->isActiveAndEnabled()) {
    // A switched-off rigidbody takes its colliders out with it.
    DetachCollider(c.physicsId_);
    return;
  }
  uint64_t wantKey = rb ? rb->physicsId_ : (c.physicsId_ | kStaticBodyBit);
  ColliderEntry* known = EntryOf(c);
  // The collider gained, lost or changed its rigidbody. Fixtures cannot move between bodies, so
  // the record is dropped and built anew on the right one.
  if (known && known->bodyKey != wantKey) {
    DetachCollider(c.physicsId_);
    known = nullptr;
  }
  BodyEntry* body = rb ? EnsureRigidbody(*rb) : EnsureStaticBody(c);
  SceneObject* bodyObject = body->follow.get();
  if (!bodyObject) return;
  const BodySpaceOutline shape(c, bodyObject);
  int layer = c.gameObject().layer;
  if (known) {
    ColliderEntry& e = *known;
    if (SameShape(e.shape, shape.points()) && e.isTrigger == c.isTrigger && e.density == c.density &&
        e.friction == c.friction && e.bounciness == c.bounciness) {
      // A layer change needs no new fixtures. The stored layer is updated because the filter reads
      // it, and refiltered_ makes the caller's FindRefilteredPairs look for new pairs.
      if (e.layer != layer) {
        IndexLayer(e.id, e.layer, layer);
        e.layer = layer;
        for (b2Fixture* f : e.fixtures) f->Refilter();
        refiltered_ = true;
      }
      return;
    }
    // The fixtures are replaced but the record stays, so the pointers held by the component and by
    // the new fixtures' user data remain good.
    for (b2Fixture* f : e.fixtures) body->body->DestroyFixture(f);
    e.fixtures.clear();
  } else {
    auto entry = std::make_unique<ColliderEntry>();
    entry->id = c.physicsId_;
    entry->collider = c.ref<Collider2D>();
    entry->bodyKey = wantKey;
    entry->body = body;
    entry->layer = -1;  // not indexed yet
    body->colliders.push_back(c.physicsId_);
    known = colliders_.emplace(c.physicsId_, std::move(entry)).first->second.get();
    c.entryWorld_ = this;
    c.entry_ = known;
  }
  ColliderEntry& e = *known;
  // Stored before the build and kept even if the outline is rejected. The next sync then sees the
  // same shape and neither tries again nor repeats the warning until an input changes.
  e.shape = shape.ToVector();
  e.isTrigger = c.isTrigger;
  e.density = c.density;
  e.friction = c.friction;
  e.bounciness = c.bounciness;
  IndexLayer(e.id, e.layer, layer);
  e.layer = layer;
  BuildFixtures(e, c, *body);
  // Creating or destroying fixtures makes Box2D work out the mass from density, which would
  // overwrite a custom mass.
  body->massDirty = true;
}

// Splits the outline into convex pieces, as Box2D polygons must be convex, and makes one fixture
// for each. The caller has emptied e.fixtures; after a rejected outline it stays empty and the
// collider touches nothing.
void PhysicsSystem::BuildFixtures(ColliderEntry& e, Collider2D& c, BodyEntry& body) {
  std::vector<b2Vec2> outline;
  outline.reserve(e.shape.size());
  for (const auto& p : e.shape) outline.push_back(ToB2(p));
  auto result = physics_detail::MakeConvexPieces(outline);
  if (!result.problem.empty()) {
    // A bad outline must never reach Box2D: its assertions end the process.
    Log::Warning("The collider on '" + c.gameObject().name + "' is left out of the physics world: " + result.problem);
    return;
  }
  if (result.dropped > 0)
    Log::Warning("The collider on '" + c.gameObject().name + "' lost " + std::to_string(result.dropped) +
                 " sliver piece(s) too thin to simulate");
  for (const auto& piece : result.pieces) {
    // A local shape is enough because CreateFixture clones it. A negative density counts as 0, so
    // the piece adds no mass.
    b2PolygonShape poly;
    poly.Set(piece.data(), static_cast<int32>(piece.size()));
    b2FixtureDef fd;
    fd.shape = &poly;
    fd.density = DensityToB2(std::max(0.0f, e.density));
    fd.friction = e.friction;
    fd.restitution = e.bounciness;
    fd.isSensor = e.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    e.fixtures.push_back(body.body->CreateFixture(&fd));
  }
}

// Pushes the component's settings to the body at each sync. It has to run after the body's
// colliders are synced, because custom mass, first velocities and waiting pushes depend on the
// mass and centre that the fixtures give.
void PhysicsSystem::ApplyRigidbodySettings(BodyEntry& b, Rigidbody2D& rb) {
  b2Body* body = b.body;
  b2BodyType type = rb.bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                    : rb.bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                : b2_staticBody;
  if (body->GetType() != type) {
    body->SetType(type);
    b.massDirty = true;
  }
  body->SetGravityScale(rb.gravityScale);
  body->SetLinearDamping(rb.drag);
  body->SetAngularDamping(rb.angularDrag);
  body->SetBullet(rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous);
  bool fixedRot = rb.freezeRotation();
  if (body->IsFixedRotation() != fixedRot) {
    body->SetFixedRotation(fixedRot);
    b.massDirty = true;
  }
  bool enabled = rb.simulated;
  if (body->IsEnabled() != enabled) body->SetEnabled(enabled);

  // A changed custom mass matters only while automatic mass is off. ResetMassData comes first so
  // that the scaling below starts from density-based values and not from an earlier custom mass.
  if (b.massDirty || b.appliedAutoMass != rb.useAutoMass_ || (!rb.useAutoMass_ && b.appliedMass != rb.customMass_)) {
    body->ResetMassData();
    if (!rb.useAutoMass_ && type == b2_dynamicBody) {
      b2MassData md;
      body->GetMassData(&md);
      float autoMass = md.mass;
      float centralI = md.I - md.mass * b2Dot(md.center, md.center);
      float m = rb.customMass_;
      float newCentralI = autoMass > 0.0f ? centralI * (m / autoMass) : 0.0f;
      md.mass = m;
      // With rotation locked or no automatic mass there is no central inertia to scale. Passing 0
      // then keeps the offset term from being taken for real inertia.
      md.I = newCentralI > 0.0f ? newCentralI + m * b2Dot(md.center, md.center) : 0.0f;
      body->SetMassData(&md);
    }
    b.massDirty = false;
    b.appliedAutoMass = rb.useAutoMass_;
    b.appliedMass = rb.customMass_;
  }

  // When the centre moves, Box2D adjusts the linear velocity by the spin. At 2 rad/s, a shift from
  // (0, 0) to (1, 0) adds (0, 2), so the intended velocities are set again, once.
  if (b.fresh) {
    // Velocities belong to the centre of mass, which the first fixtures just moved.
    body->SetLinearVelocity(ToB2(rb.velocity_));
    body->SetAngularVelocity(fixedRot ? 0.0f : rb.angularVelocity_ / kRadToDeg);
    b.fresh = false;
  }
  // Pushes given before the body existed, now that its mass is known.
  if (rb.pendingForce_ != glm::vec2(0.0f)) body->ApplyForceToCenter(ForceToB2(rb.pendingForce_), true);
  if (rb.pendingImpulse_ != glm::vec2(0.0f)) body->ApplyLinearImpulseToCenter(ForceToB2(rb.pendingImpulse_), true);
  if (rb.pendingTorque_ != 0.0f && !fixedRot) body->ApplyTorque(TorqueToB2(rb.pendingTorque_), true);
  if (rb.pendingAngularImpulse_ != 0.0f && !fixedRot)
    body->ApplyAngularImpulse(TorqueToB2(rb.pendingAngularImpulse_), true);
  // Cleared even where nothing was applied, such as torque on a locked rotation, so an old push
  // does not go off when the lock is lifted. Clearing also keeps a query and the following step
  // from applying the same push twice.
  rb.pendingForce_ = glm::vec2(0.0f);
  rb.pendingImpulse_ = glm::vec2(0.0f);
  rb.pendingTorque_ = 0.0f;
  rb.pendingAngularImpulse_ = 0.0f;

  if (fixedRot && body->GetAngularVelocity() != 0.0f) body->SetAngularVelocity(0.0f);
  b2Vec2 v = body->GetLinearVelocity();
  if ((rb.constraints & RigidbodyConstraints2D::FreezePositionX) && v.x != 0.0f) v.x = 0.0f;
  if ((rb.constraints & RigidbodyConstraints2D::FreezePositionY) && v.y != 0.0f) v.y = 0.0f;
  if (v != body->GetLinearVelocity()) body->SetLinearVelocity(v);
}

// Moves the body to where game code put its object and leaves its velocity alone. The exact
// comparison works because WriteBack stores the values as the transform returns them.
void PhysicsSystem::Teleport(BodyEntry& b) {
  SceneObject* o = b.follow.get();
  if (!o) return;
  glm::vec2 p(o->transform.position());
  float r = o->transform.rotation();
  if (p == b.syncedPos && r == b.syncedRot) return;
  b.body->SetTransform(ToB2(p), r / kRadToDeg);
  // SetTransform does not wake a sleeping body, which would then hang at its new place without
  // falling.
  b.body->SetAwake(true);
  b.syncedPos = p;
  b.syncedRot = r;
}

void PhysicsSystem::SyncScene() {
  // Box2D locks the world during a step and forbids creating or destroying bodies and fixtures
  // until it ends.
  if (world_->IsLocked()) return;
  ++fullSyncs_;
  seenRegistryVersion_ = physics_detail::RegistryVersion();
  world_->SetGravity(ToB2(gravity));
  // Rigidbodies come first so that even one without colliders gets a body. Poses and settings
  // follow in a pass of their own, once every collider has its fixtures.
  for (auto& [id, rb] : physics_detail::EnabledRigidbodies()) EnsureRigidbody(*rb);
  for (auto& [id, c] : physics_detail::EnabledColliders()) SyncCollider(*c);
  for (auto& [key, b] : bodies_) {
    Teleport(*b);
    if (Rigidbody2D* rb = b->rb.get()) ApplyRigidbodySettings(*b, *rb);
  }
  if (seenMatrixVersion_ != Physics2D::matrixVersion()) {
    seenMatrixVersion_ = Physics2D::matrixVersion();
    for (auto& [id, e] : colliders_)
      for (b2Fixture* f : e->fixtures) f->Refilter();
    refiltered_ = true;
  }
  FindRefilteredPairs();
}

void PhysicsSystem::FindRefilteredPairs() {
  if (refiltered_) {
    // Refilter only queues the pairs; Box2D would pair them after the next step and
    // they would touch one step late. Pair them now (the world is not stepping).
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
    refiltered_ = false;
  }
}

// seenRegistryVersion_ starts with all bits set, so a query made before the first step finds a
// difference and gets a full sync.
bool PhysicsSystem::QueryNeedsFullSync() const {
  return seenRegistryVersion_ != physics_detail::RegistryVersion() || seenMatrixVersion_ != Physics2D::matrixVersion();
}

void PhysicsSystem::SyncOne(uint64_t colliderId) {
  auto it = colliders_.find(colliderId);
  if (it == colliders_.end()) return;
  BodyEntry* body = it->second->body;
  if (Collider2D* c = it->second->collider.get()) {
    SyncCollider(*c);
    // SyncCollider may have freed the old record and its static body, or moved the collider to
    // another body. Neither the iterator nor the earlier body pointer may be used past this point
    // without a fresh lookup.
    const ColliderEntry* e = EntryOf(*c);  // the sync may have taken it out
    if (!e) return;
    body = e->body;
  }
  BodyEntry& b = *body;
  Teleport(b);
  if (Rigidbody2D* rb = b.rb.get()) ApplyRigidbodySettings(b, *rb);
}

// Walks the layers by mask bit: 0b101 syncs the colliders listed under layers 0 and 2.
// FindRefilteredPairs waits until the end, so one search for pairs covers all of them.
void PhysicsSystem::SyncForQuery(uint32_t layerMask) {
  if (world_->IsLocked()) return;
  if (QueryNeedsFullSync()) return SyncScene();
  for (int layer = 0; layer < Physics2D::kLayerCount; ++layer)
    if (layerMask & (1u << layer)) {
      // A sync may take colliders off the list: walk a copy, kept between queries.
      queryIds_.assign(byLayer_[static_cast<size_t>(layer)].begin(), byLayer_[static_cast<size_t>(layer)].end());
      for (uint64_t id : queryIds_) SyncOne(id);
    }
  FindRefilteredPairs();
}

void PhysicsSystem::SyncForQuery(const Collider2D& a, const Collider2D* b) {
  if (world_->IsLocked()) return;
  if (QueryNeedsFullSync()) return SyncScene();
  SyncOne(a.physicsId_);
  if (b) SyncOne(b->physicsId_);
  FindRefilteredPairs();
}

// ---------------------------------------------------------------- step

void PhysicsSystem::FixedStep() {
  // Has to come first: the move velocities below are measured from syncedPos and syncedRot, which
  // this call brings up to the transforms.
  SyncScene();
  float dt = Time::fixedDeltaTime();

  // MovePosition/MoveRotation: a velocity that gets there in one step, for this step.
  std::vector<std::pair<uint64_t, glm::vec2>> frozen;
  for (auto& [key, b] : bodies_) {
    Rigidbody2D* rb = b->rb.get();
    if (!rb) continue;
    if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
      b->restoreVelocity = true;
      b->savedVelocity = b->body->GetLinearVelocity();
      b->savedAngularVelocity = b->body->GetAngularVelocity();
      // Distance divided by step time: from x = 10 to a target of 11 with dt = 0.02 gives 50 units
      // per second. Going by velocity instead of a teleport lets the body meet others on its way.
      if (rb->hasMoveTarget_) b->body->SetLinearVelocity(ToB2((rb->moveTarget_ - b->syncedPos) / dt));
      if (rb->hasMoveRotation_ && !rb->freezeRotation())
        b->body->SetAngularVelocity((rb->moveRotation_ - b->syncedRot) / kRadToDeg / dt);
      rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
    }
    // Remembers the position before the step, which WriteBack needs to put a frozen axis back.
    if (rb->constraints & RigidbodyConstraints2D::FreezePosition) frozen.emplace_back(key, b->syncedPos);
  }

  world_->Step(dt, velocityIterations, positionIterations);
  WriteBack(frozen);

  std::map<std::pair<uint64_t, uint64_t>, PairState> now;
  CollectContacts(now);
  AddKinematicTriggerPairs(now);

  // Exits can be moved out because touching_ is about to be replaced. Enters and stays are copied
  // because their pairs live on in it.
  std::vector<Event> exits, enters, stays;
  for (auto& [key, p] : touching_)  // replaced below: its pairs move into the events
    if (!now.count(key)) exits.push_back({Event::Exit, std::move(p)});
  for (auto& [key, p] : now) {
    if (touching_.count(key))
      stays.push_back({Event::Stay, p});
    else
      enters.push_back({Event::Enter, p});
  }
  // Replaced before delivery: a handler that leads to OnColliderDestroyed must find this step's
  // pairs there, not the moved-out ones.
  touching_ = std::move(now);
  std::vector<Event> events;
  events.reserve(exits.size() + enters.size() + stays.size());
  for (auto* list : {&exits, &enters, &stays})
    for (auto& e : *list) events.push_back(std::move(e));
  Deliver(events);
}

void PhysicsSystem::WriteBack(const std::vector<std::pair<uint64_t, glm::vec2>>& frozen) {
  auto frozenAt = [&](uint64_t key) -> const glm::vec2* {
    for (auto& [k, p] : frozen)
      if (k == key) return &p;
    return nullptr;
  };
  for (auto& [key, b] : bodies_) {
    Rigidbody2D* rb = b->rb.get();
    SceneObject* o = b->follow.get();
    if (!rb || !o) continue;
    b2Body* body = b->body;
    // Comes before the checks below so that a disabled body gets its velocity back too, and before
    // the frozen axes so that they also clear the restored velocity.
    if (b->restoreVelocity) {
      body->SetLinearVelocity(b->savedVelocity);
      body->SetAngularVelocity(b->savedAngularVelocity);
      b->restoreVelocity = false;
    }
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    glm::vec2 p = FromB2(body->GetPosition());
    if (const glm::vec2* keep = frozenAt(key)) {
      // Box2D has no per-axis lock: put the frozen axis back after the step.
      b2Vec2 v = body->GetLinearVelocity();
      // With only X frozen at (3, 5), a body that ended at (3.2, 4.8) goes back to (3, 4.8) and
      // loses its x velocity, while y goes on as simulated.
      if (rb->constraints & RigidbodyConstraints2D::FreezePositionX) {
        p.x = keep->x;
        v.x = 0.0f;
      }
      if (rb->constraints & RigidbodyConstraints2D::FreezePositionY) {
        p.y = keep->y;
        v.y = 0.0f;
      }
      body->SetTransform(ToB2(p), body->GetAngle());
      body->SetLinearVelocity(v);
    }
    // Physics knows no depth, so the object's own z is kept.
    float z = o->transform.position().z;
    o->transform.SetPosition(glm::vec3(p, z));
    if (!rb->freezeRotation()) o->transform.SetRotation(body->GetAngle() * kRadToDeg);
    // Read back from the transform instead of taken from p, because rounding on the way through
    // could differ and Teleport would take that for a move by game code.
    b->syncedPos = glm::vec2(o->transform.position());
    b->syncedRot = o->transform.rotation();
  }
}

// Gathers the solver's contacts into one entry per collider pair. Colliders made of several pieces
// can have several contacts: two pieces with two points each give one pair with four points.
void PhysicsSystem::CollectContacts(std::map<std::pair<uint64_t, uint64_t>, PairState>& out) {
  for (b2Contact* ct = world_->GetContactList(); ct; ct = ct->GetNext()) {
    if (!ct->IsTouching() || !ct->IsEnabled()) continue;
    b2Fixture* fa = ct->GetFixtureA();
    b2Fixture* fb = ct->GetFixtureB();
    auto* ea = reinterpret_cast<ColliderEntry*>(fa->GetUserData().pointer);
    auto* eb = reinterpret_cast<ColliderEntry*>(fb->GetUserData().pointer);
    if (!ea || !eb || ea->id == eb->id) continue;
    // If fixture A belongs to id 9 and B to id 4, the pair is stored as (4, 9), and the normal,
    // which runs from 9 to 4, has to be negated.
    bool swapped = ea->id > eb->id;
    if (swapped) std::swap(ea, eb);
    auto [it, inserted] = out.try_emplace({ea->id, eb->id});
    PairState& p = it->second;
    // The first contact settles the trigger flag for the pair, as all fixtures of a collider are
    // built with the same sensor setting.
    if (inserted) {
      p.a = ea->collider;
      p.b = eb->collider;
      p.trigger = fa->IsSensor() || fb->IsSensor();
    }
    if (p.trigger) continue;
    b2WorldManifold wm;
    ct->GetWorldManifold(&wm);
    glm::vec2 n(wm.normal.x, wm.normal.y);  // from fixture A to fixture B
    if (swapped) n = -n;
    for (int i = 0; i < ct->GetManifold()->pointCount; ++i)
      p.points.push_back({FromB2(wm.points[i]), n, ToUnits(wm.separations[i])});
  }
}

void PhysicsSystem::AddKinematicTriggerPairs(std::map<std::pair<uint64_t, uint64_t>, PairState>& out) {
  // Box2D makes no contacts between bodies of which none is dynamic; triggers on
  // moving kinematic bodies still need to see static and kinematic colliders.
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  };
  // Reusing one list saves an allocation per fixture, and it is cleared before each query.
  Query q;  // one list for every query of the step
  for (auto& [key, b] : bodies_) {
    b2Body* body = b->body;
    // A disabled body has no proxies in the broad phase, so its fixtures have no AABB to ask for.
    if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      q.found.clear();
      world_->QueryAABB(&q, f->GetAABB(0));
      for (b2Fixture* g : q.found) {
        b2Body* other = g->GetBody();
        // Pairs with a dynamic body already came through CollectContacts.
        if (other == body || other->GetType() == b2_dynamicBody) continue;
        // Two kinematic bodies: the one with the lower key tests the pair.
        if (other->GetType() == b2_kinematicBody &&
            reinterpret_cast<const BodyEntry*>(other->GetUserData().pointer)->key < key)
          continue;
        if (!f->IsSensor() && !g->IsSensor()) continue;
        // The filter and the exact overlap test are run by hand because no b2Contact exists for
        // these pairs. The AABB query compares enlarged boxes and so also reports fixtures that
        // are merely near.
        if (!filter_->ShouldCollide(f, g)) continue;
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform())) continue;
        auto* ea = reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer);
        auto* eb = reinterpret_cast<ColliderEntry*>(g->GetUserData().pointer);
        if (!ea || !eb || ea->id == eb->id) continue;
        if (ea->id > eb->id) std::swap(ea, eb);
        auto [it, inserted] = out.try_emplace({ea->id, eb->id});
        // Several pieces may find the same pair; the first one fills it in.
        if (inserted) {
          it->second.a = ea->collider;
          it->second.b = eb->collider;
          it->second.trigger = true;
        }
      }
    }
  }
}

// ---------------------------------------------------------------- delivery

namespace {

// A missing or unsimulated rigidbody counts as standing still, which makes the other side's motion
// the whole relative velocity.
glm::vec2 VelocityOf(Rigidbody2D* rb) { return rb && rb->isSimulated() ? rb->velocity() : glm::vec2(0.0f); }

// The objects whose components hear about a collider's contacts: its own, and its
// rigidbody's when that sits on a parent.
struct Listeners {
  std::array<SceneObject*, 2> objects{};
  std::size_t count = 0;
  explicit Listeners(Collider2D& c) {
    objects[count++] = &c.gameObject();
    if (Rigidbody2D* rb = c.attachedRigidbody())
      if (&rb->gameObject() != &c.gameObject()) objects[count++] = &rb->gameObject();
  }
  SceneObject* const* begin() const { return objects.data(); }
  SceneObject* const* end() const { return objects.data() + count; }
};


}  // namespace

// Works on a list of its own, so handlers may change the scene or set off a nested Deliver through
// OnColliderDestroyed. The references are resolved per event, as a collider may have gone since
// the list was made.
void PhysicsSystem::Deliver(const std::vector<Event>& events) {
  for (const Event& ev : events) {
    Collider2D* a = ev.pair.a.get();
    Collider2D* b = ev.pair.b.get();
    if (!a || !b) continue;
    // Each side gets its own view of the pair, with itself as otherCollider and its partner as
    // collider.
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = side == 0 ? a : b;
      Collider2D* other = side == 0 ? b : a;
      // An earlier handler may have taken either collider out: no Enter or Stay then.
      if (ev.kind != Event::Exit && !(a->isActiveAndEnabled() && b->isActiveAndEnabled())) break;
      // Objects on their way out (destroyed at the end of this frame) hear no Exit.
      if (ev.kind == Event::Exit && self->gameObject().isDestroying()) continue;
      // Stays empty for triggers, whose handlers receive the other collider directly. An Exit
      // carries no contact points.
      Collision2D col;
      if (!ev.pair.trigger) {
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->attachedRigidbody();
        col.otherRigidbody = self->attachedRigidbody();
        col.gameObject = &other->gameObject();
        if (ev.kind != Event::Exit) {
          // Stored normals run from a to b; each side gets the one pointing at itself.
          float sign = side == 0 ? -1.0f : 1.0f;
          for (auto pt : ev.pair.points) {
            pt.normal *= sign;
            col.contacts.push_back(pt);
          }
        }
        // Measured after the step, as other minus self: a partner at (2, 0) and a receiver at (5,
        // 0) give (-3, 0).
        col.relativeVelocity = VelocityOf(col.rigidbody) - VelocityOf(col.otherRigidbody);
      }
      for (SceneObject* obj : Listeners(*self)) {
        for (Component* comp : ComponentSnapshot(*obj)) {
          // Tested just before each call, because a handler earlier in the loop may have switched
          // this component off.
          if (!comp->isActiveAndEnabled()) continue;
          if (ev.pair.trigger) {
            switch (ev.kind) {
              case Event::Enter: comp->OnTriggerEnter2D(*other); break;
              case Event::Stay: comp->OnTriggerStay2D(*other); break;
              case Event::Exit: comp->OnTriggerExit2D(*other); break;
            }
          } else {
            switch (ev.kind) {
              case Event::Enter: comp->OnCollisionEnter2D(col); break;
              case Event::Stay: comp->OnCollisionStay2D(col); break;
              case Event::Exit: comp->OnCollisionExit2D(col); break;
            }
          }
        }
      }
    }
  }
}

}  // namespace engine

// Box2D times its own step (the world's profile, which nothing here reads) with about
// four clock reads per island per step, a tenth of a bot run's CPU. The library calls
// its timer through the dynamic linker, so these definitions, linked into every program
// that steps a world, take the calls and cost nothing.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
// The times in the world's step profile come from this call, so they read 0.
float b2Timer::GetMilliseconds() const { return 0.0f; }
