#pragma once
// The explanation pages of the tutorial and of the how-to-play book: a paper card
// with a title, a picture on the left composed from the game's own sprites, the text
// on the right, and the page's buttons along the bottom.
#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/scenes/UiBuild.h"

namespace engine {
class SceneObject;
class Button;
}  // namespace engine

namespace zanshin::ui {

// The pages' palette: plain and soft ink on paper, the red of titles, the gold of highlights.
inline constexpr engine::Color kPageInk = engine::Color::FromRGBA8(62, 36, 28);
inline constexpr engine::Color kPageInkSoft = engine::Color::FromRGBA8(112, 74, 56);
inline constexpr engine::Color kPageTitle = engine::Color::FromRGBA8(178, 46, 34);
inline constexpr engine::Color kPageGold = engine::Color::FromRGBA8(255, 214, 120);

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
// The forward button takes the keyboard's focus whenever the page is shown.
void PageButtons(engine::SceneObject* page, const std::string& backName, std::function<void()> back,
                 const std::string& nextName, std::function<void()> next, const std::string& nextCaption = "NEXT");
// A key cap (a plate with its key's name) at `at` in fractions of `parent`.
engine::SceneObject* KeyCap(engine::SceneObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                            const std::string& key);

// One page of a menu's row of pages: the object, the menu's field that holds it, and
// its back and next buttons (named after their handlers; none where there is no handler).
template <class Menu>
struct PageSpec {
  const char* name;
  engine::Ref<engine::SceneObject> Menu::*field;
  const char* backName;
  void (Menu::*back)();
  const char* nextName;
  void (Menu::*next)();
  PageContent content;
};

// Builds a row of pages under `parent`, numbered "i / n", each kept in its field.
// `lastCaption` names the last page's forward button. Returns the pages in order.
template <class Menu>
std::vector<engine::SceneObject*> BuildPages(engine::SceneObject* parent, Menu* m,
                                             const std::vector<PageSpec<Menu>>& pages,
                                             const std::string& lastCaption = "NEXT") {
  std::vector<engine::SceneObject*> out;
  for (size_t i = 0; i < pages.size(); ++i) {
    const PageSpec<Menu>& p = pages[i];
    const std::string progress = std::to_string(i + 1) + " / " + std::to_string(pages.size());
    engine::SceneObject* page = InfoPage(parent, p.name, p.content, progress);
    m->*p.field = page->ref();
    PageButtons(page, p.backName ? p.backName : "", Bind(m, p.back), p.nextName ? p.nextName : "", Bind(m, p.next),
                i + 1 == pages.size() ? lastCaption : "NEXT");
    out.push_back(page);
  }
  return out;
}

}  // namespace zanshin::ui
