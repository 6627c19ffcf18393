/*
 * Sets the camera's orthographic half-height from the size of a play area and the screen's pixel
 * size. Start picks the area by the mirror flag and fits its width; the three fits differ only in
 * the formula they hand to Apply. Without a camera or an area, a fit changes nothing.
 */
#include "game/effects/CameraZoom.h"

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
// Guards the divisions below against zero; NaN fails the comparisons too.
bool Usable(float w, float h, float W, float H) { return w > 0.0f && h > 0.0f && W > 0.0f && H > 0.0f; }
}  // namespace

float CameraZoom::HorizontalHalfHeight(float w, float h, float W, float H) {
  if (!Usable(w, h, W, H)) return 0.0f;
  // Height follows from width and screen shape: an area 160 wide on 1920 x 1080 gives 45, whatever
  // h is.
  return w * H / W * 0.5f;
}

float CameraZoom::VerticalHalfHeight(float w, float h, float W, float H) {
  if (!Usable(w, h, W, H)) return 0.0f;
  return h * 0.5f;
}

float CameraZoom::EntireHalfHeight(float w, float h, float W, float H) {
  if (!Usable(w, h, W, H)) return 0.0f;
  if (W / H >= w / h) return h * 0.5f;
  // The screen is narrower than the area, so width decides: 200 x 100 on 1600 x 1000 gives 2 / 1.6
  // * 50 = 62.5, which shows exactly 200 across.
  return (w / h) / (W / H) * h * 0.5f;
}

void CameraZoom::Awake() {
  if (Manager<CameraZoom>() && Manager<CameraZoom>() != this) return;  // the first live one keeps the job
  SetManager(this);
  if (auto* c = GetComponent<engine::Camera>()) cam = c->ref<engine::Camera>();
}

void CameraZoom::Start() {
  const bool mirror = Manager<GameRun>() && Manager<GameRun>()->isEightMirrorEquipped;
  HorizontalFit(mirror ? mirrorArea.get() : defaultArea.get());
}

void CameraZoom::OnDestroy() { ReleaseManager(this); }

template <class Fit>
void CameraZoom::Apply(const engine::SpriteRenderer* area, Fit fit) {
  engine::Camera* c = cam.get();
  if (!c || !area) return;
  glm::vec2 size = glm::vec2(area->bounds().size());
  float half = fit(size.x, size.y, static_cast<float>(c->pixelWidth()), static_cast<float>(c->pixelHeight()));
  // An area without size would collapse the view; keep the current one.
  if (half > 0.0f) c->orthographicSize = half;
}

void CameraZoom::HorizontalFit(const engine::SpriteRenderer* area) { Apply(area, HorizontalHalfHeight); }
void CameraZoom::VerticalFit(const engine::SpriteRenderer* area) { Apply(area, VerticalHalfHeight); }
void CameraZoom::EntireFit(const engine::SpriteRenderer* area) { Apply(area, EntireHalfHeight); }

void CameraZoom::WriteState(nlohmann::json& out) const {
  out["defaultSize"] = defaultSize;
  out["mirrorSize"] = mirrorSize;
  if (const auto* c = cam.get()) out["orthographicSize"] = c->orthographicSize;
}

}  // namespace zanshin
