/*
 * Polls the platform's safe area every frame and raises the shared callback list when the
 * rectangle differs from the one kept. The first reading, in Awake, is stored without an
 * announcement, so a listener has to fetch the starting area itself.
 */
#include "game/menus/SafeAreaDetector.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Canvas.h"
#include "game/util/Manager.h"

namespace zanshin {

BasicCallbackList<engine::RectF> SafeAreaDetector::OnSafeAreaChanged;

engine::RectF SafeAreaDetector::CurrentSafeArea() {
  const glm::vec2 size = engine::Canvas::screenSize();
  const engine::RectF screen{0.0f, 0.0f, size.x, size.y};
  const engine::RectF area = engine::Canvas::safeArea().Intersect(screen);
  return area.w > 0.0f && area.h > 0.0f ? area : screen;
}

void SafeAreaDetector::Awake() {
  ClaimManager(this);
  safeArea = CurrentSafeArea();
}

void SafeAreaDetector::OnDestroy() { ReleaseManager(this); }

void SafeAreaDetector::Update() {
  const engine::RectF now = CurrentSafeArea();
  if (now.x == safeArea.x && now.y == safeArea.y && now.w == safeArea.w && now.h == safeArea.h) return;
  // Stored before the raise, so a handler that reads safeArea already finds the new area.
  safeArea = now;
  if (!OnSafeAreaChanged.empty()) OnSafeAreaChanged.Raise(now);
}

void SafeAreaDetector::WriteState(nlohmann::json& out) const {
  out = {{"safeArea", {safeArea.x, safeArea.y, safeArea.w, safeArea.h}}};
}

}  // namespace zanshin
