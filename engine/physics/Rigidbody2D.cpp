/*
 * Lets game code use a body whether or not Box2D has one for it yet. Getters read the live body
 * and otherwise fall back to values held here or to the transform; velocities and forces go to the
 * body when it exists, and velocities are also stored here, while forces add up in the pending
 * fields only without one. Enabling and disabling keep the shared registry in step and move its
 * version on. World units and degrees are converted at each call.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Registry.h"
#include "engine/physics/Units.h"

namespace engine {

using namespace physics_units;

namespace {
// Null when no physics system is alive or it has no body for this component, so callers need a
// fallback.
b2Body* BodyFor(const Rigidbody2D& rb) {
  auto* sys = PhysicsSystem::Get();
  return sys ? sys->BodyOf(rb) : nullptr;
}
}  // namespace

Rigidbody2D::Rigidbody2D() : physicsId_(physics_detail::NextId()) {}

// Repeats OnDisable's steps so that no pointer to a dead component stays in the registry; erasing
// an id that is already gone does nothing.
Rigidbody2D::~Rigidbody2D() {
  physics_detail::EnabledRigidbodies().erase(physicsId_);
  ++physics_detail::RegistryVersion();
  if (auto* sys = PhysicsSystem::Get()) sys->OnRigidbodyDisabled(*this);
}

void Rigidbody2D::OnEnable() {
  physics_detail::EnabledRigidbodies()[physicsId_] = this;
  ++physics_detail::RegistryVersion();
}

void Rigidbody2D::OnDisable() {
  physics_detail::EnabledRigidbodies().erase(physicsId_);
  ++physics_detail::RegistryVersion();
  if (auto* sys = PhysicsSystem::Get()) sys->OnRigidbodyDisabled(*this);
}

glm::vec2 Rigidbody2D::velocity() const {
  if (b2Body* b = BodyFor(*this)) return FromB2(b->GetLinearVelocity());
  return velocity_;
}

// Frozen axes are zeroed before storing, so the held value and the body agree. With X frozen, (30,
// 40) is kept as (0, 40) and reaches Box2D as (0, 4).
void Rigidbody2D::SetVelocity(glm::vec2 v) {
  if (constraints & RigidbodyConstraints2D::FreezePositionX) v.x = 0.0f;
  if (constraints & RigidbodyConstraints2D::FreezePositionY) v.y = 0.0f;
  velocity_ = v;
  if (b2Body* b = BodyFor(*this)) b->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  if (b2Body* b = BodyFor(*this)) return b->GetAngularVelocity() * kRadToDeg;
  return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D's fixedRotation does not stop an angular velocity set from outside.
  if (freezeRotation()) degreesPerSecond = 0.0f;
  angularVelocity_ = degreesPerSecond;
  if (b2Body* b = BodyFor(*this)) b->SetAngularVelocity(degreesPerSecond / kRadToDeg);
}

// Pending amounts stay in world units and add up over several calls; a live body gets them
// converted, so 50 becomes 5. The true argument wakes a sleeping body.
void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  b2Body* b = BodyFor(*this);
  if (mode == ForceMode2D::Force) {
    if (b)
      b->ApplyForceToCenter(ForceToB2(force), true);
    else
      pendingForce_ += force;
  } else {
    if (b)
      b->ApplyLinearImpulseToCenter(ForceToB2(force), true);
    else
      pendingImpulse_ += force;
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  // Returning before the queueing below means a torque given while frozen is not kept for later.
  if (freezeRotation()) return;
  b2Body* b = BodyFor(*this);
  if (mode == ForceMode2D::Force) {
    if (b)
      b->ApplyTorque(TorqueToB2(torque), true);
    else
      pendingTorque_ += torque;
  } else {
    if (b)
      b->ApplyAngularImpulse(TorqueToB2(torque), true);
    else
      pendingAngularImpulse_ += torque;
  }
}

// Automatic mass comes from the colliders, so an active body not yet created is built by a full
// scene sync first, despite the const.
float Rigidbody2D::mass() const {
  b2Body* b = BodyFor(*this);
  if (!b && isActiveAndEnabled()) {
    if (auto* sys = PhysicsSystem::Get()) {
      sys->SyncScene();
      b = sys->BodyOf(*this);
    }
  }
  if (b) return b->GetMass();
  return useAutoMass_ ? 0.0f : customMass_;
}

// Only stores the value: with a body present, mass() still reports Box2D's own figure until the
// setting is applied. Zero, negative and NaN all become 1e-4.
void Rigidbody2D::SetMass(float m) {
  useAutoMass_ = false;
  customMass_ = m > 0.0f ? m : 1e-4f;
}

void Rigidbody2D::SetUseAutoMass(bool value) { useAutoMass_ = value; }

float Rigidbody2D::inertia() const {
  b2Body* b = BodyFor(*this);
  if (!b && isActiveAndEnabled()) {
    if (auto* sys = PhysicsSystem::Get()) {
      sys->SyncScene();
      b = sys->BodyOf(*this);
    }
  }
  return b ? InertiaFromB2(b->GetInertia()) : 0.0f;
}

glm::vec2 Rigidbody2D::position() const {
  if (b2Body* b = BodyFor(*this)) return FromB2(b->GetPosition());
  return glm::vec2(transform().position());
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = BodyFor(*this)) return b->GetAngle() * kRadToDeg;
  return transform().rotation();
}

// Only records the target; a second call before it is used replaces the first.
void Rigidbody2D::MovePosition(glm::vec2 worldPosition) {
  hasMoveTarget_ = true;
  moveTarget_ = worldPosition;
}

void Rigidbody2D::MoveRotation(float degrees) {
  hasMoveRotation_ = true;
  moveRotation_ = degrees;
}

bool Rigidbody2D::isSimulated() const { return isActiveAndEnabled() && simulated && BodyFor(*this) != nullptr; }

}  // namespace engine
