#pragma once
// Layers, the layer collision matrix and the scene queries.
//
// Layers: 32 numbered layers (SceneObject::layer) with names. The defaults are
// "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4 and "UI" 5; the game
// names the others. The collision matrix says which layer pairs touch; switching a pair
// off ends the contacts between them (Exit at the next step), switching it back on lets
// them touch again (Enter).
//
// Queries see the scene as it is now: colliders added or moved since the last step
// are brought into the physics world first. They take a layer mask and ignore the
// collision matrix; triggers are included.
#include <glm/vec2.hpp>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // valid for the rest of the frame
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;  // world units from the origin
  float fraction = 0.0f;  // distance ÷ the cast's length
  Rigidbody2D* rigidbody() const;
  SceneObject* gameObject() const;
  explicit operator bool() const { return collider != nullptr; }
};

// Separation between two colliders' shapes. Overlapping shapes give isOverlapped and
// distance 0 (Box2D's distance does not measure penetration).
struct ColliderDistance2D {
  bool isValid = false;  // both colliders are in the simulation
  bool isOverlapped = false;
  float distance = std::numeric_limits<float>::infinity();  // world units
  glm::vec2 pointA{0.0f};                                   // nearest points on A and B
  glm::vec2 pointB{0.0f};
  glm::vec2 normal{0.0f};  // from A towards B
};

class Physics2D {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
  static constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;

  // ---- layers
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static uint32_t LayerBit(int layer);            // the layer's bit of a mask; 0 outside the layers
  static std::string LayerToName(int layer);      // "" when unnamed or out of range
  static void SetLayerName(int layer, std::string name);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);  // unknown names skipped

  // ---- collision matrix (symmetric; every pair touches by default)
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static uint32_t GetLayerCollisionMask(int layer);
  // Back to the default names and a full matrix (start-up and tests).
  static void ResetLayers();
  // Bumped on every matrix change; the physics world re-filters when it moves.
  static uint64_t matrixVersion();

  // ---- queries (world units; direction need not be unit length)
  static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              uint32_t layerMask = DefaultRaycastLayers);
  // Every collider the ray meets, once each, nearest first. A ray starting inside a
  // collider hits it at its origin (fraction 0, normal against the ray).
  static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                              float distance = std::numeric_limits<float>::infinity(),
                                              uint32_t layerMask = DefaultRaycastLayers);
  static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
  static Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask = AllLayers);
  // A box of `size` centred at `center`, turned by `angle` degrees.
  static std::vector<Collider2D*> OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle = 0.0f,
                                                uint32_t layerMask = AllLayers);
  static Collider2D* OverlapBox(glm::vec2 center, glm::vec2 size, float angle = 0.0f, uint32_t layerMask = AllLayers);
};

}  // namespace engine
