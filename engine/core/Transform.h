#pragma once
// Position, rotation (degrees about z) and scale of a scene object, relative to its
// parent. World values are composed through the parent chain.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace engine {

// Rotations are kept in degrees; this turns one into radians.
inline constexpr float kDegToRad = 3.14159265358979f / 180.0f;

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  float localRotation = 0.0f;  // degrees, counter-clockwise about z
  glm::vec3 localScale{1.0f};

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  void SetPosition(float x, float y) { SetPosition({x, y, position().z}); }
  float rotation() const;  // world z rotation, degrees
  void SetRotation(float worldDegrees);
  glm::vec3 lossyScale() const;
  void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }

  // Maps a point from this transform's local space to world space and back.
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  // TransformPoint on each point in place, working each level's turn out once.
  void TransformPoints(glm::vec3* points, std::size_t count) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  Transform* parent() const;
  SceneObject& gameObject() const { return *owner_; }
  const std::vector<SceneObject*>& children() const;
  int childCount() const { return static_cast<int>(children().size()); }
  Transform* GetChild(int index) const;
  Transform* Find(const std::string& childName) const;

 private:
  SceneObject* owner_;
};

}  // namespace engine
