/*
 * Builds the swiped menu panel with its five pages, the dots under it and the dialogs above it.
 * BuildMenuPages comes first and returns a MenuPageSet holding the menus and those buttons that
 * still lack a handler. BuildMenuDialogs then uses that set to connect the reset questions, the
 * leaderboard view and the how-to-play book, and tells the MenuSwiper which overlays exist and
 * which page has a list of its own. BuildPageDots makes a dot for each of swiper.totalPages, so
 * that count must be set before it is called.
 */
#include "game/scenes/MenuPages.h"

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/menus/GameCenterMenu.h"
#include "game/menus/GameMenu.h"
#include "game/menus/LocalBoardsView.h"
#include "game/menus/MenuSwiper.h"
#include "game/menus/SoundMenu.h"
#include "game/menus/StatsMenu.h"
#include "game/records/StatsData.h"
#include "game/scenes/ControlsPage.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LeaderboardPage.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/PlayControls.h"
#include "game/util/Manager.h"

namespace zanshin {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;

namespace {

const Color kVermilion = kPageTitle;
// Where each page sits on the panel (the game and sound pages are 0 and 1).
constexpr int kControlsPage = 2;
// Besides placing the page, this decides the panel position at which BuildStatsPage counts it as
// in view. BuildMenuDialogs also files the page's list in swiper.pageLists under one more than
// this, so page 3 uses entry 4.
constexpr int kStatsPage = 3;
// Has to stay the highest index, because BuildMenuPages derives the page count from it: 4 + 1 = 5.
constexpr int kBoardsPage = 4;

}  // namespace

// Page i fills the i-th screen-wide slot of the panel.
SceneObject* MenuPageCard(SceneObject* holder, const std::string& name, int index, const std::string& title) {
  // Anchors are fractions of the holder and may exceed 1: index 2 spans x from 2.0 to 3.0, two
  // holder widths to the right. The slots are therefore a screen wide only if the holder is.
  ui::Anchors a = ui::Fill();
  a.min = {static_cast<float>(index), 0.0f};
  a.max = {static_cast<float>(index + 1), 1.0f};
  SceneObject* page = ui::Rect(holder, name, a);
  // The card catches the drags that turn the page.
  SceneObject* card =
      &ui::Picture(page, name + "Card", ui::At({0.5f, 0.46f}, {1480, 820}), "ui/screens/page_card")->gameObject();
  ui::Label(card, name + "Title", ui::At({0.5f, 1.0f}, {900, 90}, {0, -70}), title, 58, TextAlign::MiddleCenter,
            kVermilion);
  // The card is returned rather than its slot, because widgets and menu components go on it.
  // Callers that need the whole page take card->parent().
  return card;
}

namespace {

// A setting's row: its name on the left, the arrows round its value on the right.
struct Row {
  // The value's label starts with an empty text; callers pass this object to their menu, which
  // keeps it by Ref.
  SceneObject* value = nullptr;
  engine::Button* prev = nullptr;
  engine::Button* next = nullptr;
};

// The game page holds eight rows, so they are a little tighter than a page of four.
constexpr float kRowStep = 0.088f;
constexpr float kRowArrow = 68.0f;

// Places one row at height y, a fraction of the card, and moves the two handlers into the arrow
// buttons. The returned pointers let the caller store whichever parts its menu needs.
Row SettingRow(SceneObject* card, float y, const std::string& caption, const std::string& valueName,
               const std::string& prevName, const std::string& nextName, std::function<void()> prev,
               std::function<void()> next) {
  using namespace ui;
  Label(card, valueName + "Caption", At({0.27f, y}, {620, 66}), caption, 40, TextAlign::MiddleLeft, kPageInk);
  Row r;
  r.prev = IconButton(card, prevName, At({0.52f, y}, {kRowArrow, kRowArrow}), "ui/icons/prev", std::move(prev));
  r.value = &Label(card, valueName, At({0.7f, y}, {440, 66}), "", 38, TextAlign::MiddleCenter, kPageInk)->gameObject();
  r.next = IconButton(card, nextName, At({0.88f, y}, {kRowArrow, kRowArrow}), "ui/icons/next", std::move(next));
  return r;
}

// Leaves howToPlayButton and askResetProgress without handlers, as the canvases they open do not
// exist yet. BuildMenuDialogs connects both later, and does the same for the statistics page's
// askResetStats.
GameMenu* BuildGamePage(SceneObject* holder, MenuPageSet& set) {
  using namespace ui;
  SceneObject* card = MenuPageCard(holder, "GamePage", 0, "GAME");
  set.gamePage = card->parent();
  auto* menu = card->AddComponent<GameMenu>();

  Row diff = SettingRow(card, 0.80f, "Difficulty", "DifficultyText", "DifficultyPreButton", "DifficultyNextButton",
                        Bind(menu, &GameMenu::DifficultyPreButton), Bind(menu, &GameMenu::DifficultyNextButton));
  menu->difficultyText = diff.value->ref();
  // Difficulty is the one row whose arrows the menu keeps as well as its value; the other rows
  // hand over only the value label.
  menu->diffPrevButton = diff.prev->gameObject().ref();
  menu->diffNextButton = diff.next->gameObject().ref();

  // Each switch has two arrows; either one flips it.
  struct Switch {
    const char* caption;
    const char* value;
    // Given to both arrows of the row, so the two button objects share one name. A lookup by name
    // alone cannot tell them apart.
    const char* handlerName;
    void (GameMenu::*handler)();
    engine::Ref<SceneObject> GameMenu::*label;
  };
  const Switch switches[] = {
      {"Blood", "BloodText", "BloodNextPrevButton", &GameMenu::BloodNextPrevButton, &GameMenu::bloodText},
      {"Screen shake", "ScreenShakeText", "ScreenShakeNextPrevButton", &GameMenu::ScreenShakeNextPrevButton,
       &GameMenu::screenShakeText},
      {"Reduced flashes", "ReducedFlashesText", "ReducedFlashesNextPrevButton", &GameMenu::ReducedFlashesNextPrevButton,
       &GameMenu::reducedFlashesText},
      {"Vibration", "VibrationText", "VibrationNextPrevtButton", &GameMenu::VibrationNextPrevtButton,
       &GameMenu::vibrationText},
      {"Slow motion", "SlowMoText", "SlowMoNextPrevtButton", &GameMenu::SlowMoNextPrevtButton, &GameMenu::slowMoText},
      {"Tutorial", "TutorialText", "TutorialNextPrevButton", &GameMenu::TutorialNextPrevButton,
       &GameMenu::tutorialText},
  };
  // With a step of 0.088 the six switches stand from 0.712 down to 0.272 and the text size row
  // takes 0.184. A further row would fall at 0.096, onto the two buttons centred at 0.085.
  float y = 0.80f - kRowStep;
  for (const Switch& s : switches) {
    Row r = SettingRow(card, y, s.caption, s.value, s.handlerName, s.handlerName, Bind(menu, s.handler),
                       Bind(menu, s.handler));
    menu->*s.label = r.value->ref();
    y -= kRowStep;
  }
  Row size = SettingRow(card, y, "Text size", "TextSizeText", "TextSizePrevButton", "TextSizeNextButton",
                        Bind(menu, &GameMenu::TextSizePrevButton), Bind(menu, &GameMenu::TextSizeNextButton));
  menu->textSizeText = size.value->ref();
  // The book's own handler plays the click (GameMenu's would click a second time).
  set.howToPlayButton = &TextButton(card, "HowToPlayButton", At({0.32f, 0.085f}, {440, 90}), "HOW TO PLAY", 40, nullptr,
                                    "ui/menu/button_secondary")
                             ->gameObject();
  // Progress is only wiped after a question (the dialog's button calls the menu).
  set.askResetProgress = &TextButton(card, "AskResetProgress", At({0.68f, 0.085f}, {440, 90}), "RESET PROGRESS", 38,
                                     nullptr, "ui/menu/button_secondary")
                              ->gameObject();
  return menu;
}

// Builds three sliders, each on its own track picture. The menu component is reached only through
// the page, since the set keeps just the page object.
void BuildSoundPage(SceneObject* holder, MenuPageSet& set) {
  using namespace ui;
  SceneObject* card = MenuPageCard(holder, "SoundPage", 1, "SOUND");
  set.soundPage = card->parent();
  auto* menu = card->AddComponent<SoundMenu>();
  struct Line {
    const char* caption;
    const char* name;
    const char* icon;
    engine::Ref<engine::Slider> SoundMenu::*slider;
  };
  const Line lines[] = {
      {"Music", "MusicSlider", "ui/screens/icon_music", &SoundMenu::musicSlider},
      {"Voice", "VoiceSlider", "ui/screens/icon_voice", &SoundMenu::voiceSlider},
      {"Effects", "SfxSlider", "ui/screens/icon_sfx", &SoundMenu::sfxSlider},
  };
  float y = 0.7f;
  for (const Line& l : lines) {
    Picture(card, std::string(l.name) + "Icon", At({0.12f, y}, {100, 100}), l.icon)->raycastTarget = false;
    Label(card, std::string(l.name) + "Caption", At({0.3f, y}, {320, 80}), l.caption, 50, TextAlign::MiddleLeft,
          kPageInk);
    engine::Image* track = Picture(card, l.name, At({0.66f, y}, {760, 56}), "ui/menu/slider_track");
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    engine::Image* fill = Picture(&track->gameObject(), std::string(l.name) + "Fill", Fill(), "ui/menu/slider_fill");
    // The fill and the knob lie over the track but take no raycasts, so a press on them reaches
    // the track, the object that carries the slider.
    fill->raycastTarget = false;
    Anchors knob = At({1.0f, 0.5f}, {96, 96});
    engine::Image* handle = Picture(&track->gameObject(), std::string(l.name) + "Handle", knob, "ui/menu/slider_knob");
    handle->raycastTarget = false;
    // The slider gets the rectangles of its fill and its handle by Ref; both are children of the
    // track.
    slider->fillRect = fill->GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();
    slider->handleRect = handle->GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();
    menu->*l.slider = slider->ref<engine::Slider>();
    y -= 0.22f;
  }
  // Called after the loop, when all three slider fields have been set.
  menu->WireSliders();
}

StatsMenu* BuildStatsPage(SceneObject* holder, MenuPageSet& set, int index) {
  using namespace ui;
  SceneObject* card = MenuPageCard(holder, "StatsPage", index, "STATISTICS");
  set.statsPage = card->parent();
  auto* menu = card->AddComponent<StatsMenu>();
  menu->panelHolder = holder->ref();
  // In view when the panel has moved `index` screens left; a tenth of a screen either way.
  const float w = engine::Canvas::DefaultCanvasSize().x;
  // The panel moves left as pages turn, so positions are negative and scrollMinX is the larger
  // bound. For index 3 on a canvas 1920 wide, at is -5760, scrollMinX is -5568 and scrollMaxX is
  // -5952.
  const float at = -static_cast<float>(index) * w;
  menu->scrollMinX = at + 0.1f * w;
  menu->scrollMaxX = at - 0.1f * w;

  // The well is 480 high and centred 10 above the card's middle, so its lower edge is at 10 - 240
  // = -230. The StatsMoreBelow label repeats these numbers to sit 20 below that edge, at -250; a
  // new size or offset here has to be carried over there.
  engine::Image* viewImg =
      Picture(card, "StatsScrollView", At({0.5f, 0.5f}, {1320, 480}, {0, 10}), "ui/screens/stats_well");
  SceneObject* view = &viewImg->gameObject();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  menu->scrollView = scroll->ref<engine::ScrollRect>();

  // This list decides the number and order of the rows. valueTexts is filled in the same order, so
  // its entry i belongs to counter i, and whatever writes the values must keep to that order.
  const auto stats = StatsData::Counters();
  constexpr float kRowHeight = 66.0f;
  // The well shows about seven rows at a time (480 / 66 = 7.3), so eight or more counters make the
  // content taller than the well. Ten counters give a height of 660.
  const float height = kRowHeight * static_cast<float>(std::size(stats));
  SceneObject* content = Rect(view, "StatsContent", Fill());
  auto* rt = content->GetComponent<engine::RectTransform>();
  // Both anchors and the pivot lie on the view's top edge, so the list starts at its first row and
  // extends downward by height. The width follows the view.
  rt->anchorMin = {0.0f, 1.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->pivot = {0.5f, 1.0f};
  rt->offsetMin = {0.0f, -height};
  rt->offsetMax = {0.0f, 0.0f};
  scroll->content = content->GetComponent<engine::RectTransform>()->ref<engine::RectTransform>();
  // Below the well, while more of the list lies under its edge.
  menu->moreBelow = Label(card, "StatsMoreBelow", At({0.5f, 0.5f}, {400, 36}, {0, 10 - 480 * 0.5f - 20}),
                          "\u25BC  more below  \u25BC", 26, TextAlign::MiddleCenter, kPageInkSoft)
                        ->gameObject()
                        .ref();
  float top = 0.0f;
  int i = 0;
  for (const StatsData::Field& s : stats) {
    // Each row hangs from the content's top edge: the first covers offsets -66 to 0, the second
    // -132 to -66. Together they fill exactly the height computed above.
    Anchors row;
    row.min = {0.0f, 1.0f};
    row.max = {1.0f, 1.0f};
    row.offsetMin = {0.0f, top - kRowHeight};
    row.offsetMax = {0.0f, top};
    SceneObject* line = Rect(content, std::string("Stat") + std::to_string(i), row);
    // Even rows get a faint stripe, which takes no raycasts and so does not catch the pointer over
    // the list.
    if (i % 2 == 0) Picture(line, "Stripe", Fill(), "", Color(0.45f, 0.25f, 0.15f, 0.08f))->raycastTarget = false;
    Label(line, "Caption", At({0.0f, 0.5f}, {860, kRowHeight}, {470, 0}), s.label, 38, TextAlign::MiddleLeft,
          kPageInkSoft);
    menu->valueTexts.push_back(
        Label(line, "Value", At({1.0f, 0.5f}, {560, kRowHeight}, {-320, 0}), "0", 40, TextAlign::MiddleRight, kPageInk)
            ->ref<engine::Text>());
    top -= kRowHeight;
    ++i;
  }
  set.askResetStats = &TextButton(card, "AskResetStats", At({0.5f, 0.08f}, {480, 110}), "RESET STATISTICS", 38, nullptr,
                                  "ui/menu/button_secondary")
                           ->gameObject();
  return menu;
}

// A question over the pages: yes runs `yes` (its button is named after the handler it
// calls), no or Escape closes it.
SceneObject* Dialog(SceneObject* dialogs, const std::string& name, const std::string& question,
                    const std::string& detail, const std::string& yesName, std::function<void()> yes) {
  using namespace ui;
  SceneObject* d = Rect(dialogs, name, Fill());
  Picture(d, name + "Dim", Fill(), "", Color(0.05f, 0.03f, 0.04f, 0.6f));  // catches every tap behind it
  SceneObject* panel = &Picture(d, name + "Panel", At({0.5f, 0.5f}, {1120, 520}), "ui/menu/panel_paper")->gameObject();
  Label(panel, name + "Question", At({0.5f, 0.72f}, {960, 80}), question, 52, TextAlign::MiddleCenter, kVermilion);
  Label(panel, name + "Detail", At({0.5f, 0.54f}, {960, 70}), detail, 34, TextAlign::MiddleCenter, kPageInk);
  // Hides the dialog and also the canvas it shares with the others, whose dimming picture would
  // otherwise be gone while the canvas stayed active. Both are held by Ref and checked when the
  // button is pressed.
  auto close = [dialogs = dialogs->ref(), d = d->ref()] {
    if (auto* o = d.get()) o->SetActive(false);
    if (auto* o = dialogs.get()) o->SetActive(false);
  };
  // Closes first, so the question is already hidden while yes runs. Unlike the other button it
  // plays no sound itself; the statistics reset, for one, plays its click inside yes.
  TextButton(panel, yesName, At({0.3f, 0.2f}, {360, 120}), "RESET", 46, [close, yes] {
    close();
    yes();
  });
  // OpenWith recognises this button by the "Cancel" ending of its name. Without that suffix it
  // would get neither the focus nor the Escape key.
  engine::Button* no = TextButton(
      panel, name + "Cancel", At({0.7f, 0.2f}, {360, 120}), "KEEP", 46,
      [close] {
        PlaySound("backButton");
        close();
      },
      "ui/menu/button_secondary");
  (void)no;
  d->SetActive(false);
  return d;
}

// Adds the opening handler to a button that was built without one. The asker must carry an
// engine::Button, and the dialog must be a child of dialogs, so that both are switched on to show
// it.
void OpenWith(SceneObject* asker, SceneObject* dialogs, SceneObject* dialog) {
  auto* b = asker->GetComponent<engine::Button>();
  b->onClick.AddListener([dialogs = dialogs->ref(), dialog = dialog->ref()] {
    PlaySound("buttonClick");
    // The canvas and the dialog are switched on before the focus is moved, so the button that
    // receives it is already in an active tree.
    if (auto* o = dialogs.get()) o->SetActive(true);
    if (auto* o = dialog.get()) o->SetActive(true);
    if (auto* o = dialogs.get())
      if (auto* nav = o->GetComponent<engine::KeyboardNavigation>())
        // Escape and the first Return answer "keep".
        for (auto* btn : dialog->GetComponentsInChildren<engine::Button>())
          if (btn->gameObject().name.ends_with("Cancel")) {
            // Set again at each opening, because both dialogs share the one KeyboardNavigation of
            // their canvas. Otherwise Escape would still point at the dialog opened before.
            nav->backButton = btn->ref<engine::Button>();
            nav->Focus(btn);
          }
  });
}

}  // namespace

// Each page's place comes from its index, not from the order of these calls: game and sound set 0
// and 1 themselves, and the others get the constants above. A new page needs its own index and a
// matching count.
MenuPageSet BuildMenuPages(SceneObject* holder) {
  MenuPageSet set;
  set.gameMenu = BuildGamePage(holder, set);
  BuildSoundPage(holder, set);
  set.controls = BuildControlsPage(holder, kControlsPage, [](bool keyboard) { PlayControls::keyboard = keyboard; });
  set.statsMenu = BuildStatsPage(holder, set, kStatsPage);
  set.boardsMenu = BuildLeaderboardPage(holder, kBoardsPage);
  set.count = kBoardsPage + 1;
  return set;
}

void BuildPageDots(SceneObject* canvas, MenuSwiper& swiper) {
  using namespace ui;
  auto* dots = Rect(canvas, "PageDots", At({0.5f, 0.0f}, {300, 60}, {0, 40}))->AddComponent<PageDots>();
  dots->swiper = swiper.ref<MenuSwiper>();
  for (int i = 0; i < swiper.totalPages; ++i) {
    // Centres each dot in an equal share of the strip. Five pages give 0.1, 0.3, 0.5, 0.7 and 0.9
    // of its 300 units, so the centres are 60 apart and the 36 wide dots do not touch.
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(swiper.totalPages);
    engine::Image* dot =
        Picture(&dots->gameObject(), "PageDot" + std::to_string(i + 1), At({x, 0.5f}, {36, 36}), "ui/screens/page_dot");
    dot->raycastTarget = false;
    dots->dots.push_back(dot->ref<engine::Image>());
  }
}

// Needs the set as BuildMenuPages returned it, because the menus and the asking buttons are used
// here directly. Call it once per set: another call would add second listeners to the same
// buttons.
void BuildMenuDialogs(SceneObject* canvas, const MenuPageSet& pages, MenuSwiper& swiper) {
  (void)canvas;
  SceneObject* dialogs = ui::Canvas("DialogCanvas", 10);
  dialogs->AddComponent<engine::KeyboardNavigation>();
  swiper.overlays.push_back(dialogs->ref());
  swiper.overlays.push_back(pages.controls.listenCanvas->ref());
  // The statistics page's list takes the wheel.
  if (pages.statsMenu && pages.statsMenu->scrollView) swiper.pageLists[kStatsPage + 1] = pages.statsMenu->scrollView;
  SceneObject* progress = Dialog(dialogs, "ResetProgressDialog", "Reset all progress?",
                                 "Statistics, coins, items and the difficulty start over.", "ResetPlayerPrefsButton",
                                 ui::Bind(pages.gameMenu, &GameMenu::ResetPlayerPrefsButton));
  SceneObject* stats = Dialog(dialogs, "ResetStatsDialog", "Reset the statistics?", "Every counter goes back to zero.",
                              "ResetStats", [menu = pages.statsMenu->ref<StatsMenu>()] {
                                // The click is played even if the menu is gone; only the reset
                                // itself depends on the reference.
                                PlaySound("buttonClick");
                                if (auto* m = menu.get()) m->ResetStats();
                              });
  pages.boardsMenu->boardsView = BuildLeaderboardView(dialogs)->ref<LocalBoardsView>();
  ui::AddFocusFrame(dialogs);
  OpenWith(pages.askResetProgress, dialogs, progress);
  OpenWith(pages.askResetStats, dialogs, stats);
  // Hidden once its contents are complete. The listeners added by OpenWith switch it on again
  // together with the dialog asked for.
  dialogs->SetActive(false);
  // The book has a canvas of its own, so it is registered with the swiper separately from the
  // dialogs. It also receives the button that BuildGamePage left without a handler.
  swiper.overlays.push_back(BuildHowToPlay(pages.howToPlayButton)->ref());
}

}  // namespace zanshin
