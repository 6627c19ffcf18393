#pragma once
// Small helpers for composing interface objects in code.
#include <glm/vec2.hpp>

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Painter.h"

namespace engine {
class SceneObject;
class Text;
class Image;
class Button;
}  // namespace engine

namespace zanshin::ui {

// The render layer of the screens' canvases and of the words drawn over the world.
inline constexpr int kUiLayer = 5;

// The menus' palette: ink and paper ink for text on parchment, vermilion for names and
// sums, gold for text on lacquer.
inline const engine::Color kInk(0.12f, 0.09f, 0.08f, 1.0f);
inline const engine::Color kPaperInk(0.30f, 0.22f, 0.16f, 1.0f);
inline const engine::Color kRed(0.62f, 0.10f, 0.08f, 1.0f);
inline const engine::Color kGold(1.0f, 0.82f, 0.30f, 1.0f);
// Cream for text on dark plates and over pictures.
inline const engine::Color kCream = engine::Color::FromRGBA8(255, 240, 214);

// A component's handler as a button's call; nothing once the component is gone.
template <class T>
std::function<void()> Bind(T* target, void (T::*handler)()) {
  if (!handler) return nullptr;
  return [ref = target->template ref<T>(), handler] {
    if (auto* t = ref.get()) (t->*handler)();
  };
}

struct Anchors {
  glm::vec2 min{0.5f}, max{0.5f};
  glm::vec2 offsetMin{-50.0f}, offsetMax{50.0f};
  glm::vec2 pivot{0.5f};
};
// Anchored at one point (fractions of the parent), with a size, centred there.
Anchors At(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0});
// Stretched over the whole parent.
Anchors Fill();

// A canvas whose content is kept inside the safe area (see SafeAreaCanvas), unless
// `safeArea` is false (the screen-wide wipes).
engine::SceneObject* Canvas(const std::string& name, int sortOrder, bool safeArea = true);
engine::SceneObject* Rect(engine::SceneObject* parent, const std::string& name, const Anchors& a);
engine::Text* Label(engine::SceneObject* parent, const std::string& name, const Anchors& a, const std::string& text,
                    float size, engine::TextAlign align = engine::TextAlign::MiddleCenter,
                    engine::Color color = engine::Color::White());
engine::Image* Picture(engine::SceneObject* parent, const std::string& name, const Anchors& a,
                       const std::string& sprite, engine::Color color = engine::Color::White());
// A button on an image; its object is named after the operation it is bound to.
engine::Button* PushButton(engine::SceneObject* parent, const std::string& name, const Anchors& a,
                           const std::string& sprite, engine::Color color, std::function<void()> onClick);

}  // namespace zanshin::ui
