#pragma once
// An orthographic camera looking down -z at the xy plane. Screen points are pixels with
// the origin at the bottom-left (like touches); viewport points run 0..1 over the view.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, DepthOnly };

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 80.0f;  // half-height of the view in world units
  Color backgroundColor = Color::FromRGBA8(49, 77, 121);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws objects on layer n
  float depth = 0.0f;                  // cameras draw in increasing depth
  glm::vec2 shakeOffset{0.0f};         // added to the view position (camera shake)
  // Draw into this texture instead of the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  static Camera* main();
  // Enabled cameras of live objects, in creation order.
  static std::vector<Camera*> allCameras();

  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  // Pixel size of what the camera draws into: its target texture or the logical screen.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

  // The view's centre (transform position plus shake) and its world rectangle.
  glm::vec2 viewCenter() const;
  glm::vec2 viewMin() const;
  glm::vec2 viewMax() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t creationOrder_;
  bool registered_ = false;
};

}  // namespace engine
