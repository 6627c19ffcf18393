#pragma once
// A 2D physics body. Velocities are in world units per second and degrees per second;
// mass comes from the colliders' area × density unless set. The settings fields are
// applied at the next physics step; velocities, forces and moves act on the body at
// once (or when it is created, at the next step, for a body added this frame).
#include <glm/vec2.hpp>

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

// Flags for Rigidbody2D::constraints.
struct RigidbodyConstraints2D {
  enum : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezeRotation = 1u << 2,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
  };
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1.0f;
  unsigned constraints = RigidbodyConstraints2D::None;
  // Off: the body and its colliders leave the simulation (no contacts, no ray hits).
  bool simulated = true;
  float drag = 0.0f;          // linear damping
  float angularDrag = 0.05f;  // angular damping
  CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;

  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 unitsPerSecond);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  // Force: applied over the next step. Impulse: changes the velocity at once.
  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Automatic mass (area × density of the colliders) until SetMass is called.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool value);
  float inertia() const;

  glm::vec2 position() const;
  float rotation() const;  // degrees
  // Moves the body there over the next step (pushing what is in the way).
  void MovePosition(glm::vec2 worldPosition);
  void MoveRotation(float degrees);

  bool freezeRotation() const { return (constraints & RigidbodyConstraints2D::FreezeRotation) != 0; }
  // Taking part now: active, enabled, simulated and known to the physics world.
  bool isSimulated() const;

  void OnEnable() final;
  void OnDisable() final;

  uint64_t physicsId() const { return physicsId_; }

 private:
  friend class PhysicsSystem;
  uint64_t physicsId_;
  // The world's record of this body, while it has one (the world clears it).
  PhysicsSystem* entryWorld_ = nullptr;
  void* entry_ = nullptr;
  bool useAutoMass_ = true;
  float customMass_ = 1.0f;
  // State held while no Box2D body exists (before the first step, or while disabled).
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;
  glm::vec2 pendingForce_{0.0f};
  glm::vec2 pendingImpulse_{0.0f};
  float pendingTorque_ = 0.0f;
  float pendingAngularImpulse_ = 0.0f;
  bool hasMoveTarget_ = false;
  glm::vec2 moveTarget_{0.0f};
  bool hasMoveRotation_ = false;
  float moveRotation_ = 0.0f;
};

}  // namespace engine
