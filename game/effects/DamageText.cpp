/*
 * Drives one pooled floating word from two sides. The animator pushes rise, alpha and scale
 * through callbacks bound in Awake, while the creator sets text, style and world position after
 * the copy is enabled. OnEnable times the copy's removal by its animation clip and settles which
 * label the setters write to. Everything that moves the word ends in Place, which projects the
 * world point plus its offsets onto the canvas.
 */
#include "game/effects/DamageText.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

void DamageText::Awake() {
  engine::Animator* a = animator.get();
  if (!a) return;
  a->BindFloat("rise", [this](float v) {
    rise = v;
    Place();
  });
  a->BindFloat("alpha", [this](float v) {
    if (auto* t = damageText.get()) t->color.a = v;
    // The shadow fades with the word but scaled by shadowAlpha: at v = 0.5 and 0.8 it gets 0.4.
    // SetStyle changes that factor, so it is read on each call.
    if (auto* t = shadow.get()) t->color.a = v * shadowAlpha;
  });
  a->BindFloat("scale", [this](float v) {
    if (auto* t = damageText.get()) t->transform().localScale = {v, v, 1.0f};
    if (auto* t = shadow.get()) t->transform().localScale = {v, v, 1.0f};
  });
}

void DamageText::OnEnable() {
  engine::Log::Debug("DamageText OnEnable start");
  engine::Animator* a = animator.get();
  auto clips = a ? a->GetCurrentClipInfo() : std::vector<engine::AnimatorClipInfo>{};
  engine::Log::Debug("DamageText clips: " + std::to_string(clips.size()));
  // Without an animator or a clip the lifetime is 0, and the removal below is scheduled with no
  // delay.
  lifetime = !clips.empty() && clips.front().clip ? clips.front().clip->length : 0.0f;
  rise = 0.0f;
  SceneObjectUtil::Destroy(&gameObject(), lifetime);
  // The Text on the animator's own object, if there is one, replaces the assigned label, so later
  // SetText and SetStyle calls write to it.
  if (a)
    if (auto* label = a->GetComponent<engine::Text>()) damageText = label->ref<engine::Text>();
  engine::Log::Debug("DamageText OnEnable end");
}

void DamageText::OnDisable() { engine::Log::Debug("DamageText disabled"); }

// Placed again each frame, because the camera can move while worldPosition stays fixed.
void DamageText::LateUpdate() { Place(); }

void DamageText::SetText(const std::string& text) {
  if (auto* t = damageText.get()) t->text = text;
  if (auto* t = shadow.get()) t->text = text;
}

void DamageText::SetStyle(const std::string& msg) {
  engine::Text* t = damageText.get();
  if (!t) return;
  // The perfect kill's word is the payoff: larger, white over a full black shadow (it
  // must read through the slow motion's grey grading and over the falling glass), and
  // lifted clear of the kill's gold seal. A pooled copy takes its plain size back.
  if (!plainTaken_) {
    // Taken once, before any perfect styling, so that repeated reuse cannot compound the scale or
    // the lift.
    baseFontSize = t->fontSize;
    plainShadowAlpha = shadowAlpha;
    plainLift = lift;
    plainTaken_ = true;
  }
  const bool perfect = msg == "PERFECT!";
  // Computed from the saved base, not the current size: a base of 20 gives 34 at a scale of 1.7,
  // and a later plain word returns to 20.
  t->fontSize = perfect ? baseFontSize * perfectScale : baseFontSize;
  if (auto* s = shadow.get()) s->fontSize = t->fontSize;
  shadowAlpha = perfect ? 1.0f : plainShadowAlpha;
  lift = perfect ? plainLift + perfectLift : plainLift;
  if (!plainColorTaken_) {
    plainColor = t->color;
    plainColorTaken_ = true;
  }
  // Only the hue changes here; the current alpha is kept because the animation drives it.
  t->color = perfect ? engine::Color::White().WithAlpha(t->color.a) : plainColor.WithAlpha(t->color.a);
}

void DamageText::SetColor(const std::string& msg) {
  engine::Text* t = damageText.get();
  if (!t) return;
  if (msg == "PERFECT!")
    t->color = engine::Color(0, 1, 0, 1);
  else if (msg == "GOOD")
    t->color = engine::Color::Blue();
  else if (msg == "OKAY")
    t->color = engine::Color::Yellow();
  else if (msg == "AWFUL")
    t->color = engine::Color::Red();
}

void DamageText::SetWorldPosition(const glm::vec3& p) {
  worldPosition = p;
  Place();
}

void DamageText::Place() {
  // The screen canvas has no world of its own: stand where the world point is seen.
  auto* rt = GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
  engine::Camera* cam = engine::Camera::main();
  // With no canvas or main camera the word keeps its last local position.
  if (!canvas || !cam) return;
  // Lift and rise are added in world units before projection, so their size on screen follows the
  // camera's view.
  glm::vec3 screen = cam->WorldToScreenPoint(worldPosition + glm::vec3(0.0f, lift + rise, 0.0f));
  glm::vec2 at = canvas->ScreenToCanvas({screen.x, screen.y});
  transform().localPosition = {at.x, at.y, 0.0f};
}

}  // namespace zanshin
