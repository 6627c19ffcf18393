/*
 * Keeps a shared list of the enabled cameras and converts points between world, viewport and
 * screen space. The conversions all rest on the view rectangle, which is worked out afresh on each
 * call from the transform, the shake offset, orthographicSize and the pixel size of the target.
 * Moving, shaking or retargeting a camera therefore changes the next result at once, with nothing
 * to refresh.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {
uint64_t g_nextCamera = 1;
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> r;
  return r;
}
}  // namespace

Camera::Camera() : creationOrder_(g_nextCamera++) {}
// Covers a camera destroyed while still listed; the list holds plain pointers, and erasing one
// that is absent does nothing.
Camera::~Camera() { std::erase(Cameras(), this); }

void Camera::OnEnable() {
  if (registered_) return;
  registered_ = true;
  // Keep creation order so "the first camera" is stable.
  auto& r = Cameras();
  // Finds the first camera created later: with 1 and 3 listed, enabling 2 puts it before 3.
  auto it = std::find_if(r.begin(), r.end(), [&](Camera* c) { return c->creationOrder_ > creationOrder_; });
  r.insert(it, this);
}

void Camera::OnDisable() {
  registered_ = false;
  std::erase(Cameras(), this);
}

std::vector<Camera*> Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
  // An active tagged camera wins; otherwise the oldest enabled one is used, or null when none is.
  if (Engine::Exists())
    for (auto* o : Engine::Get().FindGameObjectsWithTag("MainCamera"))
      if (auto* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  auto& r = Cameras();
  return r.empty() ? nullptr : r.front();
}

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  return RenderSystem::Exists() ? RenderSystem::Get().logicalWidth() : RenderSystem::kDefaultWidth;
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  return RenderSystem::Exists() ? RenderSystem::Get().logicalHeight() : RenderSystem::kDefaultHeight;
}

glm::vec2 Camera::viewCenter() const {
  glm::vec3 p = transform().position();
  return glm::vec2(p.x, p.y) + shakeOffset;
}

glm::vec2 Camera::viewMin() const {
  glm::vec2 half(orthographicSize * aspect(), orthographicSize);
  return viewCenter() - half;
}

glm::vec2 Camera::viewMax() const {
  glm::vec2 half(orthographicSize * aspect(), orthographicSize);
  return viewCenter() + half;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec2 mn = viewMin(), mx = viewMax();
  // z is the offset from the camera's own z, which ViewportToWorldPoint adds back: camera at -10,
  // point at 0, gives 10.
  return {(world.x - mn.x) / (mx.x - mn.x), (world.y - mn.y) / (mx.y - mn.y), world.z - transform().position().z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  glm::vec2 mn = viewMin(), mx = viewMax();
  return {mn.x + v.x * (mx.x - mn.x), mn.y + v.y * (mx.y - mn.y), transform().position().z + v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
  return ViewportToWorldPoint({s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

}  // namespace engine
