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
