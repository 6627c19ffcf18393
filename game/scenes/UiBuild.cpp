/*
 * Composes interface objects from code: At and Fill describe a rectangle, and the builders turn it
 * into a scene object. Rect is the base step that creates the child and copies the anchors; Label
 * and Picture add a component to it, and PushButton adds a button to a Picture. Canvas makes the
 * root such children hang from.
 */
#include "game/scenes/UiBuild.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/SafeAreaPanel.h"

namespace zanshin::ui {

// Both anchors sit on the same point, so the size does not depend on the parent. A size of {300,
// 60} with offset {70, 82} gives offsetMin {-80, 52} and offsetMax {220, 112}.
Anchors At(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  Anchors a;
  a.min = a.max = anchor;
  a.offsetMin = offset - size * 0.5f;
  a.offsetMax = offset + size * 0.5f;
  return a;
}

Anchors Fill() {
  Anchors a;
  a.min = {0, 0};
  a.max = {1, 1};
  a.offsetMin = a.offsetMax = {0, 0};
  return a;
}

engine::SceneObject* Canvas(const std::string& name, int sortOrder, bool safeArea) {
  auto* o = engine::Engine::Get().CreateObject(name);
  o->layer = 5;  // UI
  o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
  if (safeArea) o->AddComponent<SafeAreaCanvas>();
  return o;
}

engine::SceneObject* Rect(engine::SceneObject* parent, const std::string& name, const Anchors& a) {
  auto* o = engine::Engine::Get().CreateObject(name, parent);
  o->layer = 5;
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->anchorMin = a.min;
  rt->anchorMax = a.max;
  rt->offsetMin = a.offsetMin;
  rt->offsetMax = a.offsetMax;
  rt->pivot = a.pivot;
  return o;
}

engine::Text* Label(engine::SceneObject* parent, const std::string& name, const Anchors& a, const std::string& text,
                    float size, engine::TextAlign align, engine::Color color) {
  auto* t = Rect(parent, name, a)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  return t;
}

engine::Image* Picture(engine::SceneObject* parent, const std::string& name, const Anchors& a,
                       const std::string& sprite, engine::Color color) {
  auto* img = Rect(parent, name, a)->AddComponent<engine::Image>();
  img->sprite = sprite;
  img->color = color;
  return img;
}

engine::Button* PushButton(engine::SceneObject* parent, const std::string& name, const Anchors& a,
                           const std::string& sprite, engine::Color color, std::function<void()> onClick) {
  auto* img = Picture(parent, name, a, sprite, color);
  auto* b = img->gameObject().AddComponent<engine::Button>();
  // An empty call is not registered; Bind returns one for a null handler, and the button is then
  // built without a listener.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace zanshin::ui
