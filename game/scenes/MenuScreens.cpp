/*
 * Builds the home and menu screens in code and registers their builders with the engine by name.
 * Both builders first make sure the persistent managers exist, then create a canvas, put the
 * screen's menu component on it and hang pictures and buttons whose presses are bound to that
 * component's methods. The small ui helpers do the repeated work, and the keyboard navigation that
 * ScreenCanvas adds is shared state: the helpers for the focus frame and the back button look it
 * up on the canvas, so the canvas has to be made first.
 */
#include "game/scenes/MenuScreens.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Text.h"
#include "game/effects/MenuEffects.h"
#include "game/effects/TransitionManager.h"
#include "game/menus/HomeMenu.h"
#include "game/menus/MenuSwiper.h"
#include "game/menus/ScreenOpening.h"
#include "game/records/RunData.h"
#include "game/scenes/MenuPages.h"
#include "game/scenes/Persistent.h"
#include "game/scenes/ResultsScreen.h"
#include "game/scenes/ScreenTuning.h"
#include "game/scenes/ShopScreens.h"

namespace zanshin {

using engine::Color;
using engine::SceneObject;

namespace ui {

// Order 0 keeps a screen under the quit prompt at 30 and the transition canvas at 1000.
SceneObject* ScreenCanvas(const std::string& name) {
  SceneObject* canvas = Canvas(name, 0);
  canvas->AddComponent<engine::KeyboardNavigation>();
  return canvas;
}

// The 10 by 10 size is only a start, and the frame begins hidden; the navigation gets a reference
// to it. On a canvas without navigation nothing is wired and the frame just stays hidden.
void AddFocusFrame(SceneObject* canvas) {
  engine::Image* frame = Picture(canvas, "FocusFrame", At({0, 0}, {10, 10}), "ui/screens/focus_frame");
  // The frame lies over the button it marks, so it must not catch the presses meant for that
  // button.
  frame->raycastTarget = false;
  frame->gameObject().SetActive(false);
  if (auto* nav = canvas->GetComponent<engine::KeyboardNavigation>())
    nav->focusFrame = frame->GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();
}

// The canvas holds one back button at a time, so a later call replaces the earlier one. `back`
// must not be null.
void SetBackButton(SceneObject* canvas, engine::Button* back) {
  if (auto* nav = canvas->GetComponent<engine::KeyboardNavigation>()) nav->backButton = back->ref<engine::Button>();
}

// The caption is stretched over the button as a child named after it. BuildHomeScreen reaches that
// caption as the button's first child, so no other child may be added ahead of it here.
engine::Button* TextButton(SceneObject* parent, const std::string& name, const Anchors& a, const std::string& caption,
                           float size, std::function<void()> onClick, const std::string& sprite) {
  engine::Button* b = PushButton(parent, name, a, sprite, Color::White(), std::move(onClick));
  Label(&b->gameObject(), name + "Text", Fill(), caption, size, engine::TextAlign::MiddleCenter,
        Color::FromRGBA8(255, 240, 214));
  return b;
}

engine::Button* IconButton(SceneObject* parent, const std::string& name, const Anchors& a, const std::string& icon,
                           std::function<void()> onClick) {
  return PushButton(parent, name, a, icon, Color::White(), std::move(onClick));
}

// Registers itself with the canvas, so Escape and a press run the same handler. Its offset of 95
// below the top edge matches the title band's, which keeps the two level.
engine::Button* BackButton(SceneObject* canvas, std::function<void()> onClick) {
  engine::Button* b =
      IconButton(canvas, "BackButton", At({0.0f, 1.0f}, {130, 130}, {100, -95}), "ui/icons/back", std::move(onClick));
  SetBackButton(canvas, b);
  return b;
}

void Title(SceneObject* canvas, const std::string& text) {
  SceneObject* band =
      &Picture(canvas, "TitleBand", At({0.5f, 1.0f}, {760, 130}, {0, -95}), "ui/screens/title_band")->gameObject();
  Label(band, "TitleText", Fill(), text, 66, engine::TextAlign::MiddleCenter, Color::FromRGBA8(255, 236, 200));
}

}  // namespace ui

namespace {

std::shared_ptr<engine::Template> MenuEffectsTemplate() {
  return std::make_shared<engine::Template>(
      "MenuEffects", [](SceneObject& o) { o.AddComponent<MenuEffects>(); }, "MenuEffects", 0);
}

// A desktop's way out: the Quit button in the corner, and the question Escape asks.
void BuildHomeQuit(SceneObject* canvas, HomeMenu& home) {
  using namespace ui;
  // This button calls the same handler as the prompt's QUIT button, so a press on it skips the
  // question; only Escape goes through the prompt.
  TextButton(canvas, "QuitButton", At({0.93f, 0.06f}, {220, 90}), "QUIT", 44, ui::Bind(&home, &HomeMenu::QuitButton),
             "ui/menu/button_secondary");
  // The prompt is a canvas of its own above the home screen, with its own navigation, so its focus
  // and its back button are separate from those of the screen beneath.
  SceneObject* prompt = Canvas("QuitPromptCanvas", 30);
  prompt->AddComponent<engine::KeyboardNavigation>();
  Picture(prompt, "QuitDim", Fill(), "", Color(0.0f, 0.0f, 0.0f, 0.55f));
  SceneObject* panel = &Picture(prompt, "QuitPanel", At({0.5f, 0.5f}, {760, 400}), "ui/menu/panel_paper")->gameObject();
  Label(panel, "QuitQuestionText", At({0.5f, 0.7f}, {680, 110}), "Quit?", 72, engine::TextAlign::MiddleCenter,
        ::zanshin::kPageInk);
  TextButton(panel, "QuitYesButton", At({0.72f, 0.26f}, {300, 110}), "QUIT", 50,
             ui::Bind(&home, &HomeMenu::QuitButton));
  engine::Button* no = TextButton(panel, "QuitNoButton", At({0.28f, 0.26f}, {300, 110}), "STAY", 50,
                                  ui::Bind(&home, &HomeMenu::QuitNoButton), "ui/menu/button_secondary");
  // While the prompt's keys are in use, Escape means STAY, the choice that loses nothing.
  SetBackButton(prompt, no);
  AddFocusFrame(prompt);
  prompt->SetActive(false);
  home.quitPrompt = prompt->ref();
  // Escape on the home screen asks first.
  engine::Button* ask = PushButton(canvas, "QuitQuestion", At({0, 0}, {0, 0}), "", Color(0, 0, 0, 0),
                                   ui::Bind(&home, &HomeMenu::QuitQuestion));
  // Escape can only press a button, so the question is carried by one with no size and no opacity,
  // which the player neither sees nor hits.
  SetBackButton(canvas, ask);
}

void BuildHomeScreen() {
  using namespace ui;
  auto& e = engine::Engine::Get();
  BuildPersistentManagers();
  SceneObject* canvas = ScreenCanvas("HomeCanvas");
  auto* home = canvas->AddComponent<HomeMenu>();
  // The name must match the one RegisterMenuScreens registers the template under.
  home->menuEffectTemplate = e.FindTemplate("Prefabs/MenuEffects");

  Picture(canvas, "HomeBackground", Fill(), "ui/screens/home_bg")->raycastTarget = false;
  engine::Image* title = Picture(canvas, "HomeTitle", At({0.5f, 0.74f}, {1100, 360}), "ui/screens/home_title");
  title->raycastTarget = false;
  // Both texts are children of the title picture and placed as shares of its 1100 by 360 box: 0.56
  // across is 616, which is 66 right of its middle.
  Label(&title->gameObject(), "HomeTitleText", At({0.56f, 0.56f}, {820, 200}), "ZANSHIN", 160,
        engine::TextAlign::MiddleCenter, Color::FromRGBA8(255, 236, 200));
  Label(&title->gameObject(), "HomeSubtitleText", At({0.56f, 0.14f}, {820, 70}), "strike at the right moment", 44,
        engine::TextAlign::MiddleCenter, Color::FromRGBA8(245, 184, 46));

  // The way into a run stands out; the other three sit in a row below it.
  engine::Button* start = TextButton(canvas, "StartButton", At({0.5f, 0.4f}, {620, 194}), "PLAY", 84,
                                     ui::Bind(home, &HomeMenu::StartButton));
  Picture(&start->gameObject(), "StartIcon", At({0.0f, 0.5f}, {96, 96}, {95, 0}), "ui/icons/play")->raycastTarget =
      false;
  // One row of the table below; `x` is the button's place as a share of the canvas width. The
  // steps of 0.23 keep the 400-wide buttons apart on a canvas wider than about 1740 units.
  struct Side {
    const char* name;
    const char* caption;
    const char* icon;
    float x;
    std::function<void()> handler;
  };
  const Side sides[] = {
      {"ShopButton", "SHOP", "ui/icons/shop", 0.27f, ui::Bind(home, &HomeMenu::ShopButton)},
      {"MenuButton", "MENU", "ui/icons/settings", 0.5f, ui::Bind(home, &HomeMenu::MenuButton)},
      {"EquipButton", "EQUIP", "ui/icons/equip", 0.73f, ui::Bind(home, &HomeMenu::EquipButton)},
  };
  for (const Side& s : sides) {
    // Pulling in the caption's left edge by 70 moves its middle by half of that, from 200 to 235
    // on a 400-wide button.
    engine::Button* b =
        TextButton(canvas, s.name, At({s.x, 0.16f}, {400, 125}), s.caption, 54, s.handler, "ui/menu/button_secondary");
    // The caption moves right to make room for the icon.
    b->gameObject().children().front()->GetComponent<engine::RectTransform>()->offsetMin.x = 70;
    Picture(&b->gameObject(), std::string(s.name) + "Icon", At({0.0f, 0.5f}, {84, 84}, {70, 0}), s.icon)
        ->raycastTarget = false;
  }
  AddFocusFrame(canvas);
#if !defined(__ANDROID__)
  // Android builds leave this out, so there the home screen gets no quit button, no prompt and no
  // back button from this code.
  BuildHomeQuit(canvas, *home);
#endif
}

void BuildMenuScreen() {
  using namespace ui;
  BuildPersistentManagers();
  SceneObject* canvas = ScreenCanvas("MenuCanvas");
  auto* menu = canvas->AddComponent<MainMenu>();
  Picture(canvas, "MenuBackground", Fill(), "ui/screens/menu_bg")->raycastTarget = false;

  // The pages side by side on one panel, a screen's width apart.
  SceneObject* holder = Rect(canvas, "PanelHolder", Fill());
  auto* swiper = holder->AddComponent<MenuSwiper>();
  const ScreenTuning& tuning = GetScreenTuning();
  swiper->percentThreshold = tuning.percentThreshold;
  swiper->easing = tuning.easing;
  const MenuPageSet pages = BuildMenuPages(holder);
  // BuildPageDots receives only the canvas and the swiper, so the page count has to be on the
  // swiper before that call.
  swiper->totalPages = pages.count;
  // The game and sound pages are used without a null check, so BuildMenuPages must always fill
  // both.
  swiper->gameRect = pages.gamePage->GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();
  swiper->soundRect = pages.soundPage->GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();
  if (auto* nav = canvas->GetComponent<engine::KeyboardNavigation>()) nav->horizontalArrows = false;

  // From here on the pieces hang on the canvas and not on the holder, so they stay in place while
  // the panel is swiped. Being added later, they also draw over the pages, with the focus frame
  // last of all.
  Title(canvas, "MENU");
  BackButton(canvas, ui::Bind(menu, &MainMenu::BackButton));
  BuildPageDots(canvas, *swiper);
  BuildMenuDialogs(canvas, pages, *swiper);
  AddFocusFrame(canvas);
}

}  // namespace

// Hands over the builder functions without calling them. The template has to be registered before
// the home screen is built, since that builder looks it up.
void RegisterMenuScreens(engine::Engine& engine) {
  engine.RegisterTemplate("Prefabs/MenuEffects", MenuEffectsTemplate());
  engine.RegisterScene("HomeScreen", BuildHomeScreen);
  engine.RegisterScene("MenuScreen", BuildMenuScreen);
  RegisterShopScreens(engine);
  RegisterResultsScreen(engine);
}

}  // namespace zanshin
