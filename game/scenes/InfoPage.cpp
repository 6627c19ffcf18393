/*
 * Builds an explanation page as a tree of UI objects and keeps nothing between calls. InfoPage
 * makes the card with its title, picture well, body text and progress label, and returns it
 * inactive. PageButtons is called afterwards with that returned object, because the buttons are
 * anchored to its lower corners. KeyCap also serves InfoPage, for the pieces of a picture that
 * name a key instead of a sprite.
 */
#include "game/scenes/InfoPage.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/PageFocus.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/UiBuild.h"

namespace zanshin::ui {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;

namespace {
const Color kKeyInk = Color::FromRGBA8(255, 240, 214);
}  // namespace

SceneObject* KeyCap(SceneObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                    const std::string& key) {
  engine::Image* plate = Picture(parent, name, At(at, size), "ui/menu/button_primary");
  plate->raycastTarget = false;
  // The font is the smaller of half the plate's height and the size at which the text fits its
  // width, counting 0.62 of the font size per character. On a 100 by 100 plate "A" gets min(50,
  // 161) = 50 and "SPACE" gets min(50, 32.3) = 32.3. An empty key counts as one character, which
  // avoids a division by zero.
  const float fontSize =
      std::min(size.y * 0.5f, size.x / (0.62f * static_cast<float>(std::max<size_t>(key.size(), 1))));
  Label(&plate->gameObject(), name + "Text", Fill(), key, fontSize, TextAlign::MiddleCenter, kKeyInk);
  return &plate->gameObject();
}

SceneObject* InfoPage(SceneObject* parent, const std::string& name, const PageContent& content,
                      const std::string& progress) {
  // Kept below the top of the screen, so the score, the countdown and the streak bar
  // the later pages point at stay in view.
  engine::Image* card = Picture(parent, name, At({0.5f, 0.43f}, {1500, 780}), "ui/screens/page_card");
  SceneObject* page = &card->gameObject();
  Label(page, name + "Title", At({0.5f, 1.0f}, {1200, 90}, {0, -72}), content.title, 60, TextAlign::MiddleCenter,
        kPageTitle);

  engine::Image* wellImg = Picture(page, name + "Picture", At({0.27f, 0.52f}, {640, 420}), "ui/screens/stats_well");
  wellImg->raycastTarget = false;
  if (content.dark) wellImg->color = Color::FromRGBA8(88, 62, 96);
  SceneObject* well = &wellImg->gameObject();
  if (content.ground)
    Picture(well, name + "Ground", At({0.5f, 0.0f}, {600, 75}, {0, 48}), "scenery/Background_PlayerGround")
        ->raycastTarget = false;
  // Counts skipped entries too, so a piece's number in its name is its index in content.art.
  int i = 0;
  for (const Art& a : content.art) {
    const std::string pieceName = name + "Art" + std::to_string(i++);
    // A key cap uses only the place, the size and the key; tint, flip and caption apply to
    // sprites. An entry with neither sprite nor key draws nothing.
    if (a.sprite.empty()) {
      if (!a.key.empty()) KeyCap(well, pieceName, a.at, a.size, a.key);
      continue;
    }
    engine::Image* piece = Picture(well, pieceName, At(a.at, a.size), a.sprite, a.tint);
    piece->raycastTarget = false;
    if (a.flip) piece->gameObject().transform.localScale.x = -1.0f;
    if (!a.caption.empty())
      Label(&piece->gameObject(), pieceName + "Text", Fill(), a.caption, a.size.y * 0.55f, TextAlign::MiddleCenter,
            Color::White());
  }

  Label(page, name + "Body", At({0.735f, 0.52f}, {720, 440}), content.body, 34, TextAlign::MiddleLeft, kPageInk);
  if (!progress.empty())
    Label(page, name + "Progress", At({0.0f, 1.0f}, {200, 60}, {150, -72}), progress, 34, TextAlign::MiddleCenter,
          kPageInk.WithAlpha(0.6f));
  page->SetActive(false);
  return page;
}

void PageButtons(SceneObject* page, const std::string& backName, std::function<void()> back,
                 const std::string& nextName, std::function<void()> next, const std::string& nextCaption) {
  if (!backName.empty())
    TextButton(page, backName, At({0.0f, 0.0f}, {300, 104}, {220, 82}), "BACK", 44, std::move(back),
               "ui/menu/button_secondary");
  // PageFocus is added only together with a forward button, so a page without one has no PageFocus
  // component.
  if (!nextName.empty())
    page->AddComponent<PageFocus>()->first =
        TextButton(page, nextName, At({1.0f, 0.0f}, {300, 104}, {-220, 82}), nextCaption, 44, std::move(next))
            ->ref<engine::Button>();
}

}  // namespace zanshin::ui
