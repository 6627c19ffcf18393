#pragma once
// The 2D physics world over Box2D 2.4: one per Engine, added by the app (or a test)
// with Engine::AddSystem. Everything outside engine/physics speaks world units.
//
// Each fixed step (Time::fixedDeltaTime()):
//   1. Sync: colliders and bodies that appeared, changed or left since the last step
//      are created, rebuilt or removed; bodies whose transform game code moved are
//      teleported there; Rigidbody2D settings and the collision matrix are applied.
//   2. Box2D steps.
//   3. Dynamic and kinematic bodies write their position and rotation back to their
//      transforms.
//   4. Contacts: the touching collider pairs are compared with the last step's and the
//      events are delivered, Exit first, then Enter, then Stay, pairs in creation
//      order. Each event goes to every active and enabled component of both objects
//      (and of the rigidbody's object, when the collider sits on a child). A pair's
//      Enter or Stay goes out only if both colliders are still in the simulation when
//      its turn comes (an earlier handler may have switched one off); once it goes
//      out, every component of both sides hears it.
// Game code never runs inside a Box2D callback: Box2D only reports into lists.
//
// Leaving the simulation (collider or object disabled, rigidbody not simulated, layer
// pair ignored) ends that collider's contacts: the partner gets Exit at the next step;
// components that are no longer active get nothing. When a touching object is
// destroyed, its partners get Exit at once, while it still exists (at the end of the
// frame, when destruction happens).
//
// Kinematic bodies touch static and kinematic colliders through triggers too (Box2D
// itself only reports pairs with a dynamic body); solid contacts need a dynamic body.
#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;
struct RaycastHit2D;
struct ColliderDistance2D;

class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The current one (the first alive), or nullptr.
  static PhysicsSystem* Get();

  glm::vec2 gravity{0.0f, -98.1f};  // world units per second², i.e. 9.81 m/s² down
  int velocityIterations = 8;
  int positionIterations = 3;

  void FixedStep() override;
  // Brings the physics world up to date with the scene now (every step does).
  void SyncScene();
  // What a query needs, without a pass over the whole scene: a full sync only when
  // colliders or rigidbodies came or went or the layer matrix changed; otherwise only
  // the colliders on `layerMask`'s layers (or the named colliders) and their bodies
  // are brought up to date. A collider moved onto one of those layers since the last
  // step joins them at the next step.
  void SyncForQuery(uint32_t layerMask);
  void SyncForQuery(const Collider2D& a, const Collider2D* b = nullptr);
  // Full syncs since this system was made (a test holds it to one per step).
  long long fullSyncCount() const { return fullSyncs_; }

  int bodyCount() const;  // Box2D bodies (diagnostics, tests)
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

  // ---- used by the components and queries
  void OnColliderDisabled(Collider2D& c);
  void OnColliderDestroyed(Collider2D& c);
  void OnRigidbodyDisabled(Rigidbody2D& rb);
  b2Body* BodyOf(const Rigidbody2D& rb) const;
  // The collider's fixtures, valid until the world next changes.
  std::span<b2Fixture* const> FixturesOf(const Collider2D& c) const;
  // Collider behind a fixture of this world, if it is still in the simulation.
  Collider2D* ColliderOf(b2Fixture* f) const;
  b2World& world() { return *world_; }

 private:
  struct BodyEntry;
  struct ColliderEntry;
  struct PairState;
  struct ContactFilter;
  struct Event;

  // The records of a collider and a body, found through the component itself.
  ColliderEntry* EntryOf(const Collider2D& c) const;
  BodyEntry* EntryOf(const Rigidbody2D& rb) const;
  template <class T>
  void ForgetEntry(T* component) const;  // a record is gone: the component forgets it
  BodyEntry* EnsureRigidbody(Rigidbody2D& rb);
  BodyEntry* EnsureStaticBody(Collider2D& c);
  void DestroyBody(uint64_t bodyKey);
  void DetachCollider(uint64_t colliderId);
  void SyncCollider(Collider2D& c);
  void BuildFixtures(ColliderEntry& e, Collider2D& c, BodyEntry& body);
  void ApplyRigidbodySettings(BodyEntry& b, Rigidbody2D& rb);
  void Teleport(BodyEntry& b);
  void WriteBack(const std::vector<std::pair<uint64_t, glm::vec2>>& frozen);
  void CollectContacts(std::map<std::pair<uint64_t, uint64_t>, PairState>& out);
  void AddKinematicTriggerPairs(std::map<std::pair<uint64_t, uint64_t>, PairState>& out);
  void Deliver(const std::vector<Event>& events);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactFilter> filter_;
  // Keys: Rigidbody2D ids for bodies of rigidbodies, collider ids with the top bit set
  // for the static bodies of colliders without a rigidbody. Ordered, so runs repeat.
  std::map<uint64_t, std::unique_ptr<BodyEntry>> bodies_;
  std::map<uint64_t, std::unique_ptr<ColliderEntry>> colliders_;
  std::map<std::pair<uint64_t, uint64_t>, PairState> touching_;
  // The colliders in the world by the layer their fixtures were built with.
  std::vector<std::vector<uint64_t>> byLayer_;
  std::vector<uint64_t> queryIds_;  // SyncForQuery's copy of a layer's list
  void IndexLayer(uint64_t colliderId, int oldLayer, int newLayer);
  void EraseCollider(std::map<uint64_t, std::unique_ptr<ColliderEntry>>::iterator it);
  bool QueryNeedsFullSync() const;
  // One collider's shape and settings, and its body's place.
  void SyncOne(uint64_t colliderId);
  void FindRefilteredPairs();
  long long fullSyncs_ = 0;
  uint64_t seenRegistryVersion_ = ~0ull;
  uint64_t seenMatrixVersion_ = 0;
  bool refiltered_ = false;
};

}  // namespace engine
