// The game screen's tutorial, the menu screen's how-to-play book, the safe area every
// screen keeps to, and the game screen's lower render resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/PostEffects.h"
#include "engine/render/RecordingPainter.h"
#include "engine/storage/PrefStorage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/effects/AndroidDPIManager.h"
#include "game/effects/PostProfile.h"
#include "game/menus/HowToPlayMenu.h"
#include "game/menus/StatsMenu.h"
#include "game/run/GameManager.h"
#include "game/run/TutorialManager.h"
#include "support/ScreensFixture.h"

namespace zanshin {
namespace {

using Strings = std::vector<std::string>;

struct OverlaysTest : testing::ScreensFixture {
  // The safe area is static, so the notch set by one test would otherwise shrink the screens of
  // the next.
  ~OverlaysTest() override { engine::Canvas::ResetSafeArea(); }
  void Load(const char* scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Step(2);
  }
  // An empty reference gives "none", so a test can check that no page is open without touching a
  // null object.
  static std::string Name(const engine::Ref<engine::SceneObject>& o) { return o ? o->name : "none"; }
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
  // Hidden ones too.
  template <class T>
  T* Any() {
    // Goes through all objects, since the tutorial and the book may be inactive. Objects being
    // destroyed are passed over, so one left from the previous screen isn't returned in place of
    // the new one.
    for (auto& o : engine.objects())
      if (auto* t = o->GetComponent<T>(); t && !o->isDestroying()) return t;
    return nullptr;
  }
  TutorialManager* Tutorial() { return Any<TutorialManager>(); }
  // Reads the blur from the shared screen profile, which the overlays switch on and off.
  bool Blurred() { return ScreenPostProfile()->depthOfField.enabled; }
};

// What the player sees after each press: the page, the blur, and which display pieces
// and frames are up.
struct TutorialStep {
  const char* press;
  const char* page;
  bool blur, timer, streak, equipment;
  bool timerFrame, streakFrame, equipmentFrame;
};

// One pass over the table moves forward, and steps back and forward again around the pages that
// change the display. Each row states the whole picture, so a piece left behind by the page before
// is caught as well as one that is missing.
TEST_F(OverlaysTest, TheTutorialWalksItsPagesWithTheDisplayShownPieceByPieceThenStartsTheRun) {
  Load("GameScreen");
  TutorialManager* tm = Tutorial();
  ASSERT_NE(tm, nullptr);
  ASSERT_TRUE(tm->gameObject().activeInHierarchy()) << "the tutorial preference is on by default";
  EXPECT_EQ(Name(tm->currPage), "Prompt");
  EXPECT_TRUE(Blurred());
  EXPECT_FALSE(Shown(tm->scoreText));
  EXPECT_EQ(Sounds("buttonClick"), 0) << "the question opens without a click";

  // Blur and display exclude each other here: it is off on Timer, Streak and Equipment, where one
  // piece and its frame show, and on for the other pages. Going back must restore that, so
  // Back_Streak hides the streak and blurs again.
  const TutorialStep steps[] = {
      {"YesButton", "Jumping", true, false, false, false, false, false, false},
      {"Next_Jumping", "Sliding", true, false, false, false, false, false, false},
      {"Next_Sliding", "SmokeBombs", true, false, false, false, false, false, false},
      {"Back_SmokeBombs", "Sliding", true, false, false, false, false, false, false},
      {"Next_Sliding", "SmokeBombs", true, false, false, false, false, false, false},
      {"Next_SmokeBombs", "Sprinting", true, false, false, false, false, false, false},
      {"Next_Sprinting", "Attacking", true, false, false, false, false, false, false},
      {"Next_Attacking", "TargetZones", true, false, false, false, false, false, false},
      {"Next_TargetZones", "FatalAttacks", true, false, false, false, false, false, false},
      {"Next_FatalAttacks", "Innocents", true, false, false, false, false, false, false},
      {"Next_Innocents", "Timer", false, true, false, false, true, false, false},
      // There and back again leaves it as it was.
      {"Back_Timer", "Innocents", true, false, false, false, false, false, false},
      {"Next_Innocents", "Timer", false, true, false, false, true, false, false},
      {"Next_Timer", "TimeOrbs", true, false, false, false, false, false, false},
      {"Back_TimeOrbs", "Timer", false, true, false, false, true, false, false},
      {"Next_Timer", "TimeOrbs", true, false, false, false, false, false, false},
      {"Next_TimeOrbs", "Streak", false, false, true, false, false, true, false},
      {"Back_Streak", "TimeOrbs", true, false, false, false, false, false, false},
      {"Next_TimeOrbs", "Streak", false, false, true, false, false, true, false},
      {"Next_Streak", "Difficulty", true, false, false, false, false, false, false},
      {"Back_Difficulty", "Streak", false, false, true, false, false, true, false},
      {"Next_Streak", "Difficulty", true, false, false, false, false, false, false},
      {"Next_Difficulty", "Equipment", false, false, false, true, false, false, true},
      {"Back_Equipment", "Difficulty", true, false, false, false, false, false, false},
      {"Next_Difficulty", "Equipment", false, false, false, true, false, false, true},
  };
  int presses = 0;
  for (const TutorialStep& s : steps) {
    SCOPED_TRACE(s.press);
    ASSERT_TRUE(Click(s.press));
    ++presses;
    // One frame for the change to take effect before the page and the display are read.
    Step(1);
    EXPECT_EQ(Name(tm->currPage), s.page);
    EXPECT_TRUE(Shown(tm->currPage));
    EXPECT_EQ(Blurred(), s.blur);
    EXPECT_EQ(Shown(tm->timerText), s.timer);
    EXPECT_EQ(Shown(tm->streakScreenText), s.streak);
    EXPECT_EQ(Shown(tm->streakOverlayText), s.streak);
    EXPECT_EQ(Shown(tm->equipmentIcons), s.equipment);
    EXPECT_EQ(Shown(tm->timerFocus), s.timerFrame);
    EXPECT_EQ(Shown(tm->streakFocus), s.streakFrame);
    EXPECT_EQ(Shown(tm->equipmentPaneFocus), s.equipmentFrame);
    // No page change may start the run; only the play button at the end does.
    EXPECT_FALSE(GameManager::gameStarted);
    // Counted from the start of the test, with steps back included. The table has 25 presses, so
    // the play button below makes it 26.
    EXPECT_EQ(Sounds("buttonClick"), presses) << "one click per page change";
  }

  ASSERT_TRUE(Click("PlayButton"));
  Step(2);
  EXPECT_EQ(Sounds("buttonClick"), presses + 1);
  EXPECT_FALSE(tm->gameObject().activeSelf());
  // Closing clears the current page, so no page counts as open once the run is going.
  EXPECT_EQ(Name(tm->currPage), "none");
  EXPECT_FALSE(Shown(tm->equipmentPaneFocus)) << "the frame goes, the icons stay";
  EXPECT_TRUE(Shown(tm->equipmentIcons));
  EXPECT_TRUE(Shown(tm->scoreText) && Shown(tm->timerText) && Shown(tm->streakScreenText));
  EXPECT_FALSE(Blurred());
  EXPECT_TRUE(GameManager::gameStarted) << "closing the tutorial starts the run";
}

TEST_F(OverlaysTest, DecliningStartsTheRunAtOnceAndTheBoxDecidesWhetherItIsAskedAgain) {
  for (bool tick : {false, true}) {
    SCOPED_TRACE(tick ? "box ticked" : "box left empty");
    // Without a stored value the tutorial is on, so both passes start from the same state whatever
    // the one before has stored.
    engine::Storage::Prefs().DeleteKey("Tutorial");
    Load("GameScreen");
    TutorialManager* tm = Tutorial();
    ASSERT_NE(tm, nullptr);
    ASSERT_TRUE(tm->gameObject().activeInHierarchy());
    // Sounds counts over the trace, so clearing it here starts the click count of this pass at
    // zero.
    trace.clear();
    if (tick) {
      ASSERT_TRUE(Click("DontAskMeAgainToggle"));
    }
    ASSERT_TRUE(Click("NoButton"));
    Step(2);
    EXPECT_TRUE(GameManager::gameStarted);
    EXPECT_FALSE(Blurred());
    EXPECT_TRUE(Shown(tm->scoreText) && Shown(tm->timerText) && Shown(tm->equipmentIcons));
    // Ticking the box clicks once and declining clicks once, so 2 with the box and 1 without.
    EXPECT_EQ(Sounds("buttonClick"), tick ? 2 : 1);
    // The -1 is returned only when the key is absent, which separates "never written" from a
    // stored 0.
    EXPECT_EQ(engine::Storage::Prefs().GetInt("Tutorial", -1), tick ? 0 : -1) << "untouched unless ticked";

    // The next game screen asks again only when the box was left empty.
    GameManager::gameStarted = false;
    Load("GameScreen");
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(Tutorial()->gameObject().activeInHierarchy(), !tick);
    GameManager::gameStarted = false;
  }
}

// Return presses the forward button of each page without any focus key first. Tab is needed only
// to reach the other button.
TEST_F(OverlaysTest, ReturnReadsTheTutorialOnAndTheFocusKeysReachTheWayBack) {
  Load("GameScreen");
  TutorialManager* tm = Tutorial();
  ASSERT_NE(tm, nullptr);
  Key("return");
  EXPECT_EQ(Name(tm->currPage), "Jumping") << "Return answers yes";
  Key("return");
  EXPECT_EQ(Name(tm->currPage), "Sliding");
  Key("tab");  // shows the focus on the forward button
  Key("tab");  // and moves it on, round to the way back
  Key("return");
  EXPECT_EQ(Name(tm->currPage), "Jumping");
  EXPECT_FALSE(GameManager::gameStarted);
}

// ------------------------------------------------------------------ how to play

struct Topic {
  const char* open;
  Strings nexts;  // the next buttons in order
  Strings pages;  // the pages they show, the first one included
};

// Walks each topic to its last page and back, then checks that leaving from the middle, by the
// list or by the exit, leaves no page showing at the next opening.
TEST_F(OverlaysTest, TheHowToPlayBookOpensItsTopicsAndWalksTheirPages) {
  Load("MenuScreen");
  auto* book = Any<HowToPlayMenu>();
  ASSERT_NE(book, nullptr);
  EXPECT_FALSE(book->gameObject().activeSelf());
  const Topic topics[] = {
      {"OpenControlsMenu",
       {"Next_Sprint", "Next_SmokeBomb", "Next_Jump", "Next_Slide"},
       {"SprintPage", "SmokeBombPage", "JumpPage", "SlidePage", "AttackPage"}},
      {"OpenNinjaSensorMenu", {"Next_Targeting"}, {"TargetingPage", "StyleKillsPage"}},
      {"OpenScoreMenu",
       {"Next_Score", "Next_StyleStreak", "Next_Timer", "Next_Difficulty", "Next_Resurrection", "Next_Coins"},
       {"ScorePage", "StyleStreakPage", "TimerPage", "DifficultyPage", "ResurrectionPage", "CoinsPage",
        "EquipmentPage"}},
  };
  ASSERT_TRUE(Click("HowToPlayButton"));
  Step(1);
  EXPECT_TRUE(Shown(book->mainMenu));
  EXPECT_EQ(Sounds("buttonClick"), 1) << "one click for the button, not two";
  // From the keyboard: Return opens the first topic, Escape closes the book.
  Key("return");
  EXPECT_EQ(Name(book->currPage), "SprintPage");
  // Closes the book from inside a topic; the next opening must still show the list and not the
  // page that was open.
  Key("escape");
  EXPECT_FALSE(book->gameObject().activeSelf());
  ASSERT_TRUE(Click("HowToPlayButton"));
  Step(1);
  ASSERT_TRUE(Shown(book->mainMenu));
  for (const Topic& t : topics) {
    SCOPED_TRACE(t.open);
    ASSERT_TRUE(Click(t.open));
    Step(1);
    EXPECT_FALSE(Shown(book->mainMenu));
    EXPECT_EQ(Name(book->currPage), t.pages.front());
    for (size_t i = 0; i < t.nexts.size(); ++i) {
      ASSERT_TRUE(Click(t.nexts[i]));
      Step(1);
      EXPECT_EQ(Name(book->currPage), t.pages[i + 1]);
      EXPECT_TRUE(Shown(book->currPage));
    }
    // And back again to the first page, which has no way back.
    for (size_t i = t.nexts.size(); i > 0; --i) {
      engine::SceneObject* back = nullptr;
      // The table names only the forward buttons, so the way back is found by its prefix among the
      // current page's own buttons.
      for (auto* b : book->currPage->GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name.starts_with("Back_")) back = &b->gameObject();
      ASSERT_NE(back, nullptr) << Name(book->currPage);
      ASSERT_TRUE(Click(back->name));
      Step(1);
      EXPECT_EQ(Name(book->currPage), t.pages[i - 1]);
    }
    ASSERT_TRUE(Click("MainMenu"));
    Step(1);
    EXPECT_TRUE(Shown(book->mainMenu));
    EXPECT_FALSE(Shown(book->currMenu));
    // Going back to the list must drop both the topic and its page, or the next topic would open
    // over the old one.
    EXPECT_EQ(Name(book->currPage), "none");
  }

  // From the middle of the score topic back to the list, then the controls: their first page.
  ASSERT_TRUE(Click("OpenScoreMenu"));
  ASSERT_TRUE(Click("Next_Score"));
  ASSERT_TRUE(Click("MainMenu"));
  ASSERT_TRUE(Click("OpenControlsMenu"));
  Step(1);
  // The topic opens at its first page, with nothing kept from the score topic that was left on its
  // second page.
  EXPECT_EQ(Name(book->currPage), "SprintPage");
  EXPECT_FALSE(Shown(book->scorePage) || Shown(book->styleStreakPage));

  // Exit hides the page and its topic; the next opening shows the list alone.
  const int backs = Sounds("backButton");
  ASSERT_TRUE(Click("Exit"));
  Step(1);
  EXPECT_FALSE(book->gameObject().activeSelf());
  EXPECT_EQ(Sounds("backButton"), backs + 1);
  ASSERT_TRUE(Click("HowToPlayButton"));
  Step(1);
  EXPECT_TRUE(Shown(book->mainMenu));
  EXPECT_FALSE(Shown(book->controlsMenu) || Shown(book->sprintPage));
}

// ------------------------------------------------------------------ safe area, resolution

// Every button and label on the screen lies inside the safe area (canvas units match
// screen pixels at 1920x1080).
void ExpectInside(const engine::RectF& safe, const char* scene) {
  const engine::RectF screen{0, 0, 1920, 1080};
  int checked = 0;
  auto check = [&](const engine::Component& c) {
    const auto* rt = c.GetComponent<engine::RectTransform>();
    if (!rt || !c.gameObject().activeInHierarchy()) return;
    engine::RectF r = rt->worldRect();
    // What a scroll area holds is drawn only inside its viewport.
    for (const engine::SceneObject* up = c.gameObject().parent(); up; up = up->parent())
      if (const auto* scroll = up->GetComponent<engine::ScrollRect>(); scroll && scroll->enabled())
        if (const auto* view = up->GetComponent<engine::RectTransform>()) r = r.Intersect(view->worldRect());
    // Pages parked outside the screen would fail the check although the player can't see them. An
    // element partly on screen is still checked with its whole rectangle, so a label sticking out
    // over the edge is caught.
    if (r.w <= 0 || r.h <= 0 || r.Intersect(screen).w <= 0 || r.Intersect(screen).h <= 0) return;  // off-screen pages
    ++checked;
    // Half a unit of slack absorbs rounding in the layout. For a safe area of {132, 48, 1656, 984}
    // an element may reach from 131.5 to 1788.5 across and from 47.5 to 1032.5 down.
    EXPECT_TRUE(r.x >= safe.x - 0.5f && r.y >= safe.y - 0.5f && r.x + r.w <= safe.x + safe.w + 0.5f &&
                r.y + r.h <= safe.y + safe.h + 0.5f)
        << scene << ": " << c.gameObject().name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
  };
  for (auto* b : engine::Engine::Get().FindObjectsOfType<engine::Button>()) check(*b);
  for (auto* t : engine::Engine::Get().FindObjectsOfType<engine::Text>()) check(*t);
  // Without this a screen that found nothing to check would pass.
  EXPECT_GT(checked, 0) << scene;
}

TEST_F(OverlaysTest, WithANotchEveryScreensButtonsAndLabelsStayInsideTheSafeArea) {
  // Leaves 132 units free on the left and right (1920 - 132 - 1656 = 132) and 48 above and below
  // (1080 - 48 - 984 = 48).
  const engine::RectF safe{132, 48, 1656, 984};
  engine::Canvas::SetSafeArea(safe);
  // The game screen comes last because the presses below go on from its open tutorial.
  for (const char* scene : {"HomeScreen", "MenuScreen", "ShopScreen", "EquipScreen", "ResultsScreen", "GameScreen"}) {
    Load(scene);
    ExpectInside(safe, scene);
  }
  // The game screen's tutorial, and the run once it is declined.
  ASSERT_TRUE(Click("NoButton"));
  Step(3);
  ASSERT_TRUE(GameManager::gameStarted);
  ExpectInside(safe, "a run");
  // The menu screen's book.
  GameManager::gameStarted = false;
  Load("MenuScreen");
  ASSERT_TRUE(Click("HowToPlayButton"));
  ASSERT_TRUE(Click("OpenControlsMenu"));
  Step(1);
  ExpectInside(safe, "how to play");
}

// A narrow safe area shrinks the run's top row as one: the countdown, the equipment's
// icons, the score and the streak bar stay apart and inside it; a realistic notch and
// the whole screen leave it at full size.
TEST_F(OverlaysTest, TheTopPlatesNeverRunIntoEachOther) {
  struct Row {
    engine::RectF safe;
    bool shrinks;
  } rows[] = {{{240, 60, 1440, 960}, true}, {{120, 0, 1680, 1080}, true}, {{0, 0, 1920, 1080}, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.safe.w);
    engine::Canvas::SetSafeArea(r.safe);
    Load("GameScreen");
    ASSERT_TRUE(Click("NoButton"));  // the run, without the tutorial
    Step(3);
    std::vector<engine::RectF> plates;
    for (const char* name : {"CountdownPlate", "EquipmentAll", "ScorePlate", "StreakScreen"}) {
      engine::SceneObject* o = engine.Find(name);
      ASSERT_NE(o, nullptr) << name;
      plates.push_back(o->GetComponent<engine::RectTransform>()->worldRect());
    }
    for (size_t i = 0; i + 1 < plates.size(); ++i)
      EXPECT_LE(plates[i].x + plates[i].w, plates[i + 1].x) << "plate " << i << " runs into the next";
    const float canvasScale = engine.Find("GameCanvas")->GetComponent<engine::Canvas>()->scaleFactor();
    EXPECT_GE(plates.front().x * canvasScale, r.safe.x - 0.5f);
    EXPECT_LE((plates.back().x + plates.back().w) * canvasScale, r.safe.x + r.safe.w + 0.5f);
    const float scale = engine.Find("HudTopRow")->transform.localScale.x;
    EXPECT_EQ(scale < 1.0f, r.shrinks) << scale;
    GameManager::gameStarted = false;
  }
}

// Whether `r` lies inside `b` shrunk by `margin` on every side (to half a unit).
bool Within(const engine::RectF& r, const engine::RectF& b, float margin = 0.0f) {
  return r.x >= b.x + margin - 0.5f && r.y >= b.y + margin - 0.5f && r.x + r.w <= b.x + b.w - margin + 0.5f &&
         r.y + r.h <= b.y + b.h - margin + 0.5f;
}

// What a button carries (its icon, its caption's box) stays on its plate, on the menu
// screens and the run's windows, the hidden buttons too (the death menu's gift). The
// in-play controls' corner tags are left out.
TEST_F(OverlaysTest, AButtonsIconsAndCaptionsStayOnTheButton) {
  auto inPlay = [](const engine::SceneObject* o) {
    for (; o; o = o->parent()) {
      if (o->name == "DeathMenu") return false;
      if (o->name == "GameCanvas") return true;
    }
    return false;
  };
  int checked = 0;
  bool sawGift = false;
  for (const char* scene : {"HomeScreen", "MenuScreen", "ShopScreen", "EquipScreen", "ResultsScreen", "GameScreen"}) {
    Load(scene);
    for (auto& o : engine.objects()) {
      const auto* button = o->GetComponent<engine::Button>();
      const auto* plate = o->GetComponent<engine::RectTransform>();
      if (!button || !plate || o->isDestroying() || inPlay(o.get())) continue;
      const engine::RectF b = plate->worldRect();
      sawGift = sawGift || o->name == "ResurrectGift";
      for (const engine::SceneObject* child : o->children()) {
        const auto* rt = child->GetComponent<engine::RectTransform>();
        if (!rt || child->GetComponent<engine::Button>()) continue;  // a button of its own
        if (!child->GetComponent<engine::Image>() && !child->GetComponent<engine::Text>()) continue;
        ++checked;
        const engine::RectF r = rt->worldRect();
        EXPECT_TRUE(Within(r, b)) << scene << ": " << child->name << " at " << r.x << "," << r.y << " " << r.w << "x"
                                  << r.h << " on " << o->name << " at " << b.x << "," << b.y << " " << b.w << "x"
                                  << b.h;
      }
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(sawGift) << "the death menu's gift is among them";
}

// The statistics list at either end of its scroll: each row is wholly in view or wholly
// out of it, and the view lies inside the well's frame line (drawn about five units in
// from the well's edge), so no sliver of a row shows past the frame.
TEST_F(OverlaysTest, TheStatisticsListShowsWholeRowsInsideItsFrame) {
  Load("MenuScreen");
  auto* menu = Any<StatsMenu>();
  ASSERT_NE(menu, nullptr);
  engine::ScrollRect* scroll = menu->scrollView.get();
  ASSERT_NE(scroll, nullptr);
  const engine::RectF view = scroll->GetComponent<engine::RectTransform>()->worldRect();
  const engine::SceneObject* well = scroll->gameObject().parent();
  ASSERT_NE(well, nullptr);
  const engine::RectF frame = well->GetComponent<engine::RectTransform>()->worldRect();
  constexpr float kFrameLine = 5.0f;
  EXPECT_TRUE(Within(view, frame, kFrameLine))
      << "the view " << view.y << "+" << view.h << " in the well " << frame.y << "+" << frame.h;
  for (float end : {1.0f, 0.0f}) {
    SCOPED_TRACE(end);
    scroll->SetVerticalNormalizedPosition(end);
    Step(1);
    int inView = 0;
    for (engine::SceneObject* row : scroll->content->gameObject().children()) {
      const engine::RectF r = row->GetComponent<engine::RectTransform>()->worldRect();
      const engine::RectF shown = r.Intersect(view);
      const float h = shown.w > 0 ? std::max(0.0f, shown.h) : 0.0f;
      EXPECT_TRUE(h < 0.5f || h > r.h - 0.5f) << row->name << " shows " << h << " of " << r.h;
      if (h > r.h - 0.5f) ++inView;
    }
    EXPECT_GT(inView, 0);
  }
}

// A plate with a badge and a caption: both on the plate, the caption's box right of the
// badge and wide enough for its words (measured as the render tests measure text).
struct BadgedPlate {
  const char* plate;
  const char* badge;
  const char* caption;
};

TEST_F(OverlaysTest, ABadgedPlatesCaptionFitsBesideItsBadge) {
  const BadgedPlate plates[] = {
      {"JumpMsg", "JumpMsgBadge", "JumpMsgText"},          {"SlideMsg", "SlideMsgBadge", "SlideMsgText"},
      {"AttackMsg", "AttackMsgBadge", "AttackMsgText"},    {"NoAttackMsg", "NoAttackMsgBadge", "NoAttackMsgText"},
      {"ResurrectGift", "GiftIcon", "ResurrectGiftLabel"},
  };
  Load("GameScreen");
  auto named = [&](const char* name) -> engine::SceneObject* {
    for (auto& o : engine.objects())
      if (o->name == name && !o->isDestroying()) return o.get();
    return nullptr;
  };
  auto rect = [](const engine::SceneObject* o) { return o->GetComponent<engine::RectTransform>()->worldRect(); };
  engine::RecordingPainter measure;
  for (const BadgedPlate& p : plates) {
    SCOPED_TRACE(p.plate);
    engine::SceneObject *plate = named(p.plate), *badge = named(p.badge), *caption = named(p.caption);
    ASSERT_TRUE(plate && badge && caption);
    const engine::RectF pr = rect(plate), br = rect(badge), cr = rect(caption);
    EXPECT_TRUE(Within(br, pr)) << "the badge leaves its plate at " << br.x << " (plate " << pr.x << ")";
    EXPECT_TRUE(Within(cr, pr)) << "the caption's box leaves its plate";
    EXPECT_GE(cr.x, br.x + br.w - 0.5f) << "the caption's box runs under the badge";
    const auto* text = caption->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_LE(measure.MeasureText(text->text, text->font, text->fontSize).x, cr.w) << text->text;
  }
}

// Uses one manager pointer across three screens, so it also depends on that object living on when
// the scene changes.
TEST_F(OverlaysTest, TheGameScreenDrawsAtItsLowerResolutionAndTheMenusAtFull) {
  Load("HomeScreen");
  auto* dpi = Manager<AndroidDPIManager>();
  ASSERT_NE(dpi, nullptr);
  EXPECT_EQ(dpi->currentFactor, 1.0f);
  Load("GameScreen");
  // 0.65625 is 21/32, which a float holds exactly, so comparing without a tolerance is sound.
  EXPECT_EQ(dpi->currentFactor, 0.65625f);
  Load("MenuScreen");
  // Coming from the game screen the factor has to be raised again; checking only the home screen
  // would miss one that stays low.
  EXPECT_EQ(dpi->currentFactor, 1.0f);
}

}  // namespace
}  // namespace zanshin
