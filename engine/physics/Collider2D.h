#pragma once
// The base of the 2D colliders. A collider takes part in the simulation while it is
// active and enabled; it rides on the Rigidbody2D of its object or of the nearest
// parent that has one, and is static without one. Changes to the public fields
// (shape, offset, isTrigger, material) and to the object's layer, scale or pose are
// picked up at the next physics step or query.
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

namespace engine {

class Rigidbody2D;
class PhysicsSystem;

struct ContactPoint2D {
  glm::vec2 point{0.0f};    // world units
  glm::vec2 normal{0.0f};   // unit vector pointing away from the other collider
  float separation = 0.0f;  // world units, negative when the shapes overlap
};

// What a collision event tells the receiving component. Pointers are valid during the
// callback only.
struct Collision2D {
  Collider2D* collider = nullptr;         // the other object's collider
  Collider2D* otherCollider = nullptr;    // the receiving object's collider
  Rigidbody2D* rigidbody = nullptr;       // the other's body; nullptr when static
  Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body; nullptr when static
  SceneObject* gameObject = nullptr;      // the other object
  std::vector<ContactPoint2D> contacts;   // empty on Exit
  glm::vec2 relativeVelocity{0.0f};       // the other's velocity minus the receiver's

  int contactCount() const { return static_cast<int>(contacts.size()); }
  Transform* transform() const;
};

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger = false;
  glm::vec2 offset{0.0f};  // in the object's local space, before its scale
  float density = 1.0f;    // mass per square world unit, for automatic mass
  float friction = 0.4f;
  float bounciness = 0.0f;

  // The body the collider rides on: the nearest Rigidbody2D on its object or a parent.
  Rigidbody2D* attachedRigidbody() const;
  // World-space axis-aligned bounds of the shape, from the current transform.
  Bounds bounds() const;
  // World point inside the shape (triggers included).
  bool OverlapPoint(glm::vec2 worldPoint) const;

  // The outline in the object's local space (offset included, scale not yet).
  virtual std::vector<glm::vec2> LocalOutline() const = 0;
  // The same points written into `out` when they fit in `capacity`; returns how many
  // there are either way (nothing is written when they do not fit).
  virtual std::size_t WriteLocalOutline(glm::vec2* out, std::size_t capacity) const;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  uint64_t physicsId() const { return physicsId_; }

 private:
  friend class PhysicsSystem;
  uint64_t physicsId_;
  // The world's record of this collider, while it has one (the world clears it).
  PhysicsSystem* entryWorld_ = nullptr;
  void* entry_ = nullptr;
  // attachedRigidbody(), worked out again only when the hierarchy has changed.
  mutable Rigidbody2D* attachedCache_ = nullptr;
  mutable uint64_t attachedCacheVersion_ = ~0ull;
};

}  // namespace engine
