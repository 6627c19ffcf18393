#pragma once
// Private to engine/physics: the colliders and rigidbodies that are active and
// enabled, by id (creation order), kept by the components themselves so a physics
// world made later still finds them.
#include <cstdint>
#include <map>

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::physics_detail {

std::map<uint64_t, Collider2D*>& EnabledColliders();
std::map<uint64_t, Rigidbody2D*>& EnabledRigidbodies();
uint64_t NextId();
// Moves on whenever a collider or rigidbody joins or leaves the lists above.
uint64_t& RegistryVersion();

}  // namespace engine::physics_detail
