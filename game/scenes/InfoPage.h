#pragma once
// The explanation pages of the tutorial and of the how-to-play book: a paper card
// with a title, a picture on the left composed from the game's own sprites, the text
// on the right, and the page's buttons along the bottom.
#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class SceneObject;
class Button;
}  // namespace engine

namespace zanshin::ui {

// One piece of a page's picture: a sprite placed in the picture's well (`at` in
// fractions of the well, `size` in canvas units) with an optional `caption` over it,
// or, without a sprite, a key cap showing `key`. `flip` mirrors the sprite.
struct Art {
  std::string sprite;
  glm::vec2 at{0.5f};
  glm::vec2 size{200.0f};
  engine::Color tint = engine::Color::White();
  bool flip = false;
  std::string key;
  std::string caption;
};

struct PageContent {
  std::string title;
  std::string body;  // lines broken with '\n'
  std::vector<Art> art;
  // The ground strip along the bottom of the well, for pictures of the ninja at play.
  bool ground = true;
  // A dusk-dark well, for white pieces such as the ring.
  bool dark = false;
};

// The page's card under `parent`, hidden, named `name`. `progress` ("3 / 13") is shown
// between the buttons when not empty.
engine::SceneObject* InfoPage(engine::SceneObject* parent, const std::string& name, const PageContent& content,
                              const std::string& progress);
// The buttons of a page, each named after its handler; an empty name leaves the place empty.
void PageButtons(engine::SceneObject* page, const std::string& backName, std::function<void()> back,
                 const std::string& nextName, std::function<void()> next, const std::string& nextCaption = "NEXT");
// A key cap (a plate with its key's name) at `at` in fractions of `parent`.
engine::SceneObject* KeyCap(engine::SceneObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                            const std::string& key);

}  // namespace zanshin::ui
