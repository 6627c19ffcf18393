#pragma once
// The screens around the runs: home, the menu screen with its pages, the shop and
// the equip screen, and the menu-effects template; the results screen has its own
// file. Also the pieces every such screen is made of.
#include <functional>
#include <string>

#include "game/scenes/UiBuild.h"

namespace engine {
class Engine;
class Button;
class SceneObject;
}  // namespace engine

namespace zanshin {

void RegisterMenuScreens(engine::Engine& engine);

namespace ui {
// A screen's canvas with the desktop keys (Escape, focus, Return).
engine::SceneObject* ScreenCanvas(const std::string& name);
// The frame that shows the focused button; built last so it draws above the rest.
void AddFocusFrame(engine::SceneObject* canvas);
// Escape presses this button.
void SetBackButton(engine::SceneObject* canvas, engine::Button* back);
// A button with a caption on the lacquered plate (or `sprite`).
engine::Button* TextButton(engine::SceneObject* parent, const std::string& name, const Anchors& a,
                           const std::string& caption, float size, std::function<void()> onClick,
                           const std::string& sprite = "ui/menu/button_primary");
// A square button showing an icon.
engine::Button* IconButton(engine::SceneObject* parent, const std::string& name, const Anchors& a,
                           const std::string& icon, std::function<void()> onClick);
// The round back button, top left.
engine::Button* BackButton(engine::SceneObject* canvas, std::function<void()> onClick);
// A screen's title over its band, top centre.
void Title(engine::SceneObject* canvas, const std::string& text);
}  // namespace ui

}  // namespace zanshin
