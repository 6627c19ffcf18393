/*
 * Turns the panel's pages. Drags, keys and the wheel all end in Settle, which takes a signed
 * fraction of a page, picks the new page and starts SmoothMove towards its rest place.
 * panelLocation holds that rest place, not the panel's present position, and drags are measured
 * from it. PageDots reads currentPage to light its dot.
 */
#include "game/menus/MenuSwiper.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputBlocker.h"
#include "game/audio/SoundManager.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
float CenterX(const engine::RectF& r) { return r.x + r.w * 0.5f; }
}  // namespace

// The screen's width stands in until Start can measure the real distance between two pages.
MenuSwiper::MenuSwiper() : width(engine::Input::screenSize().x) {}

// Page centres at 400 and 1480 give a width of 1080.
void MenuSwiper::Start() {
  panelLocation = transform().localPosition;
  if (gameRect && soundRect) {
    const float gameX = CenterX(gameRect->worldRect());
    const float soundX = CenterX(soundRect->worldRect());
    width = soundX - gameX;
  }
}

float MenuSwiper::ToCanvas(float pixels) const {
  const auto* rt = GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
  // At a scale factor of 1.5, 300 pixels are 200 canvas units; without a canvas the pixels pass
  // unchanged.
  return canvas ? pixels / canvas->scaleFactor() : pixels;
}

void MenuSwiper::Update() {
  if (engine::InputBlocker::IsBlocking()) return;
  for (const auto& o : overlays)
    if (o && o->activeInHierarchy()) return;
  // The arrows, and on a pad the D-pad or the stick pushed sideways.
  using engine::Input;
  static const engine::Key rights[] = {Input::KeyFromName("right"), Input::KeyFromName("pad dpright"),
                                       Input::KeyFromName("pad leftx+")};
  static const engine::Key lefts[] = {Input::KeyFromName("left"), Input::KeyFromName("pad dpleft"),
                                      Input::KeyFromName("pad leftx-")};
  auto any = [](const engine::Key(&keys)[3]) {
    for (engine::Key k : keys)
      if (Input::GetKeyDown(k)) return true;
    return false;
  };
  if (any(rights))
    TurnPage(+1);
  else if (any(lefts))
    TurnPage(-1);
  // The wheel rolled towards the player (down) reads on, like a page turned.
  const float wheel = engine::Input::mouseWheel().y;
  // Looked up after the keys, which therefore still turn pages that have a list. Rolling down
  // gives a negative wheel, so one step down scrolls by +80.
  if (auto it = pageLists.find(currentPage); it != pageLists.end() && it->second && wheel != 0.0f) {
    it->second->ScrollBy(-wheel * wheelStep);
    return;
  }
  if (wheel < 0.0f)
    TurnPage(+1);
  else if (wheel > 0.0f)
    TurnPage(-1);
}

void MenuSwiper::OnDrag(const engine::PointerEventData& e) {
  // The panel follows the finger horizontally from where it rested.
  transform().localPosition = panelLocation - glm::vec3(ToCanvas(e.pressPosition.x - e.position.x), 0.0f, 0.0f);
}

// With a width of 1080, a 300 unit drag is 0.28 of a page and passes the 0.2 threshold, while 150
// units is 0.14 and goes back.
void MenuSwiper::OnEndDrag(const engine::PointerEventData& e) {
  if (width == 0.0f) return;
  Settle(ToCanvas(e.pressPosition.x - e.position.x) / width);
}

void MenuSwiper::TurnPage(int direction) { Settle(direction > 0 ? 1.0f : -1.0f); }

// On the first or last page a swipe outwards changes nothing, so the panel eases back without a
// sound.
void MenuSwiper::Settle(float p) {
  glm::vec3 target = panelLocation;
  const char* sound = nullptr;
  if (std::fabs(p) < percentThreshold) {
    // Too short: back to where it rested.
  } else if (p > 0.0f && currentPage < totalPages) {
    currentPage += 1;
    // The panel moves left to bring in the page on the right, so the next page lies at minus
    // width.
    target += glm::vec3(-width, 0.0f, 0.0f);
    sound = "menuSwipe";
  } else if (p < 0.0f && currentPage >= 2) {
    currentPage -= 1;
    target += glm::vec3(width, 0.0f, 0.0f);
    sound = "menuSwipeLeft";
  }
  if (sound && Manager<SoundManager>()) Manager<SoundManager>()->Play(sound, engine::Random::Range(0.75f, 1.0f));
  // Starts from where the finger left the panel, so it doesn't jump on release.
  StartRoutine(SmoothMove(transform().localPosition, target, easing));
  // Moved at once, not when the easing ends, so it stays in step with currentPage and a quick
  // second turn adds a whole page to the new place.
  panelLocation = target;
}

engine::Routine MenuSwiper::SmoothMove(glm::vec3 start, glm::vec3 end, float seconds) {
  float t = 0.0f;
  while (t <= 1.0f) {
    // With no easing time, t goes straight past 1 and the first step lands on the end.
    t += seconds > 0.0f ? engine::Time::deltaTime() / seconds : 2.0f;
    const float c = std::clamp(t, 0.0f, 1.0f);
    // Slow at both ends: a quarter of the time covers about 0.16 of the way, half covers 0.5. The
    // clamp above keeps the last step from overshooting.
    const float s = c * c * (3.0f - 2.0f * c);
    transform().localPosition = start + (end - start) * s;
    co_await engine::NextFrame{};
  }
}

void PageDots::LateUpdate() {
  const MenuSwiper* s = swiper.get();
  if (!s) return;
  // Dot i stands for page i + 1, as pages count from 1.
  for (size_t i = 0; i < dots.size(); ++i)
    if (auto* d = dots[i].get()) d->color.a = static_cast<int32_t>(i) + 1 == s->currentPage ? 1.0f : 0.35f;
}

void MenuSwiper::WriteState(nlohmann::json& out) const {
  out = {{"currentPage", currentPage},
         {"totalPages", totalPages},
         {"panelLocation", {panelLocation.x, panelLocation.y, panelLocation.z}},
         {"width", width}};
}

}  // namespace zanshin
