// The screens and the changes between them: wipes, the blocker, the closes, the
// menu effects, the desktop keys, and a walk from home to the sound page and back.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include "engine/ui/ScrollRect.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/storage/PrefStorage.h"
#include "engine/ui/Text.h"
#include "game/effects/MenuEffects.h"
#include "game/menus/MenuSwiper.h"
#include "game/menus/StatsMenu.h"
#include "game/run/GameManager.h"
#include "game/run/PauseMenu.h"
#include "support/ScreensFixture.h"

namespace zanshin {
namespace {

using Strings = std::vector<std::string>;

// Load brings a scene up at once, with no wipe, so a test can start on any screen. Its ASSERT ends
// only Load itself: after a failed load the calling test still runs on, with the failure recorded.
struct ScreensTest : testing::ScreensFixture {
  void Load(const char* scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Step(2);
  }
};

TEST_F(ScreensTest, WalkHomeToTheSoundPageAndBack) {
  Load("HomeScreen");
  ASSERT_TRUE(Click("MenuButton"));
  EXPECT_TRUE(BlockerUp()) << "the blocker goes up with the load";
  FinishChange();
  ASSERT_EQ(engine.activeScene(), "MenuScreen");
  EXPECT_FALSE(BlockerUp());
  auto* swiper = engine.FindObjectOfType<MenuSwiper>();
  ASSERT_NE(swiper, nullptr);
  EXPECT_EQ(swiper->currentPage, 1);

  Drag(1300.0f, 700.0f);  // a left drag of almost a third of the screen
  // The position is exact only when the slide is over, hence the full easing time plus 0.1 s. One
  // turn from page 1 to page 2 leaves the strip at minus one page width.
  StepSeconds(swiper->easing + 0.1);
  EXPECT_EQ(swiper->currentPage, 2);
  EXPECT_FLOAT_EQ(swiper->transform().localPosition.x, -swiper->width) << "the sound page is in view";
  EXPECT_EQ(Sounds("menuSwipe"), 1);
  nlohmann::json state;
  engine.WriteState(state);
  EXPECT_EQ(state["MenuSwiper"]["currentPage"], 2);

  ASSERT_TRUE(Click("BackButton"));
  FinishChange();
  EXPECT_EQ(engine.activeScene(), "HomeScreen");
  // The trace is never cleared here, so this is the whole walk in order: Expand comes before the
  // scene it leads to, Close and Uncovered after it. The first scene has no Close because it was
  // loaded without a wipe, which is also why the close sound is counted twice and not three times.
  EXPECT_EQ(Changes(), (Strings{"scene HomeScreen", "Expand LeftSwipe MenuScreen", "scene MenuScreen",
                                "Close CloseSwipe", "Uncovered", "Expand RightSwipe HomeScreen", "scene HomeScreen",
                                "Close CloseSwipe", "Uncovered"}));
  EXPECT_EQ(Sounds("backButton"), 1);
  EXPECT_EQ(Sounds("close"), 2);
}

struct Route {
  const char* from;
  const char* button;
  const char* scene;
  const char* wipe;
  const char* sound;
};

TEST_F(ScreensTest, EveryButtonLeadsToItsScreenWithItsWipe) {
  const Route routes[] = {
      {"HomeScreen", "ShopButton", "ShopScreen", "RightSwipe", "expand"},
      {"HomeScreen", "MenuButton", "MenuScreen", "LeftSwipe", "expand"},
      {"HomeScreen", "StartButton", "GameScreen", "Circle", "tapToStart"},
      {"HomeScreen", "EquipButton", "EquipScreen", "UpSwipe", "expand"},
      {"MenuScreen", "BackButton", "HomeScreen", "RightSwipe", "backButton"},
      {"ShopScreen", "BackButton", "HomeScreen", "LeftSwipe", "backButton"},
      {"EquipScreen", "BackButton", "HomeScreen", "DownSwipe", "backButton"},
      {"ResultsScreen", "HomeButton", "HomeScreen", "Circle", "homeButton"},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(std::string(r.from) + " " + r.button);
    Load(r.from);
    // Cleared after the load, so that changes[0] and the sound count begin with the click and not
    // with the row's own starting scene.
    trace.clear();
    ASSERT_TRUE(Click(r.button));
    EXPECT_EQ(Sounds(r.sound), 1);
    FinishChange();
    EXPECT_EQ(engine.activeScene(), r.scene);
    const Strings changes = Changes();
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::string("Expand ") + r.wipe + " " + r.scene);
    EXPECT_EQ(changes[1], std::string("scene ") + r.scene);
    // Static fields and the time scale outlive a scene load. Without these two lines a row that
    // enters the GameScreen would hand its run state to the next row.
    GameStatics::Reset();
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST_F(ScreensTest, TheBlockerHoldsFromTheLoadUntilTheSwipeCloseEnds) {
  Load("HomeScreen");
  EXPECT_FALSE(BlockerUp()) << "the first screen is usable at once";
  EXPECT_TRUE(Changes() == Strings{"scene HomeScreen"}) << "with no wipe in use the close changes nothing";
  ASSERT_TRUE(Click("MenuButton"));
  StepSeconds(0.2);
  EXPECT_FALSE(Click("ShopButton")) << "no second change in the middle of one";
  // 0.2 s have already passed since the click, so this wait ends about 0.2 s after the load, in
  // the middle of the uncovering. The checks below need a closeDuration longer than that.
  StepSeconds(Transitions().transitionDuration);
  ASSERT_EQ(engine.activeScene(), "MenuScreen");
  EXPECT_TRUE(BlockerUp());
  EXPECT_FALSE(Click("BackButton"));
  StepSeconds(Transitions().closeDuration + 0.05);
  EXPECT_FALSE(BlockerUp());
  EXPECT_TRUE(Click("BackButton"));

  // Times are compared as differences between trace events, so the length of the waits above does
  // not matter. At 60 steps a second a frame is about 0.017 s: a tolerance of 0.02 allows one
  // frame of delay, 0.03 not quite two.
  const double closed = TimeOf("wipe", "trigger", "Close");
  EXPECT_NEAR(TimeOf("sound", "name", "close") - closed, 0.2, 0.02) << "the swipe sound 0.2 s into the uncovering";
  EXPECT_NEAR(TimeOf("wipe", "trigger", "Uncovered") - closed, Transitions().closeDuration, 0.02);
  EXPECT_NEAR(closed - TimeOf("wipe", "trigger", "Expand"), Transitions().transitionDuration, 0.03)
      << "the new screen uncovers on its first frame";
}

TEST_F(ScreensTest, ASceneLoadClearsThePauseSwitch) {
  Load("HomeScreen");
  ASSERT_TRUE(Click("ShopButton"));
  // Set after the click, while the wipe is still covering, so only what happens from here to the
  // end of the change can clear it, not the button's handler.
  PauseMenu::isPaused = true;
  FinishChange();
  EXPECT_EQ(engine.activeScene(), "ShopScreen");
  EXPECT_FALSE(PauseMenu::isPaused);
}

// Home by the circle wipe, from the results and from the pause menu's quit: the plain
// close, without the swipe's sound.
TEST_F(ScreensTest, HomeByTheCircleOpensWithThePlainClose) {
  struct Row {
    const char* scene;
    std::vector<const char*> clicks;
  } rows[] = {{"ResultsScreen", {"HomeButton"}},
              {"GameScreen", {"StartGame", "PauseButton_OnClick", "QuitButton_OnClick", "QuitYesButton"}}};
  // Each click needs the button that the one before it brings up, so a few frames pass between
  // them. A GameScreen loaded directly also needs StartGame before it can be paused.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.scene);
    Load(r.scene);
    for (const char* c : r.clicks) {
      ASSERT_TRUE(Click(c)) << c;
      Step(3);
    }
    // The flag is static and so survives the load: it is set on the way out, and the home screen
    // must clear it, or a later arrival by a swipe would find it still set.
    EXPECT_TRUE(HomeMenu::isCircle);
    FinishChange();
    EXPECT_EQ(engine.activeScene(), "HomeScreen");
    EXPECT_FALSE(HomeMenu::isCircle) << "the home screen clears it";
    EXPECT_EQ(Sounds("close"), 0);
    EXPECT_EQ(Changes().back(), "Uncovered");
    EXPECT_EQ(Changes()[Changes().size() - 2], "Close Close");
  }
}

// The menu's pages stand still under the how-to-play book, and on the statistics page
// the wheel scrolls the list rather than turning the page.
TEST_F(ScreensTest, TheMenuPagesLeaveTheBookAndTheStatisticsListAlone) {
  Load("MenuScreen");
  auto* swiper = engine.FindObjectsOfType<MenuSwiper>().front();
  ASSERT_TRUE(Click("HowToPlayButton"));
  Step(2);
  Key("right");
  engine::Input::QueueWheel({0.0f, -2.0f});
  Step(2);
  EXPECT_EQ(swiper->currentPage, 1) << "the pages behind the book stay";
  ASSERT_TRUE(Click("Exit"));
  Step(2);
  // Three turns from page 1 reach page 4, the statistics. They also show that the keys work again
  // once the book is closed.
  Key("right");
  Key("right");
  Key("right");  // past the controls
  ASSERT_EQ(swiper->currentPage, 4);
  auto* stats = Manager<StatsMenu>();
  ASSERT_NE(stats, nullptr);
  const float before = stats->scrollView->verticalNormalizedPosition();
  engine::Input::QueueWheel({0.0f, -2.0f});
  Step(2);
  EXPECT_EQ(swiper->currentPage, 4) << "the wheel scrolls the list";
  EXPECT_LT(stats->scrollView->verticalNormalizedPosition(), before);
}

// Home is loaded three times here, first directly and then by each BackButton, so a second tagged
// object or a second start of the music would show in the counts. The trace is not cleared, so one
// start has to cover all the changes.
TEST_F(ScreensTest, MenuEffectsPlayAcrossTheMenusAndLeaveWithAGame) {
  Load("HomeScreen");
  ASSERT_NE(Manager<MenuEffects>(), nullptr);
  for (const char* button : {"MenuButton", "BackButton", "ShopButton", "BackButton"}) {
    ASSERT_TRUE(Click(button)) << button;
    FinishChange();
    EXPECT_EQ(engine.FindGameObjectsWithTag("MenuEffects").size(), 1u) << "after " << button;
  }
  EXPECT_EQ(Sounds("menuMusic"), 1) << "the music does not restart";
  EXPECT_EQ(Sounds("fire"), 1);
  EXPECT_EQ(Sounds("menuMusic", "stop"), 0);

  ASSERT_TRUE(Click("StartButton"));
  FinishChange();
  EXPECT_EQ(engine.activeScene(), "GameScreen");
  EXPECT_EQ(Manager<MenuEffects>(), nullptr);
  EXPECT_EQ(Sounds("menuMusic", "stop"), 1);
  EXPECT_EQ(Sounds("fire", "stop"), 1);
}

TEST_F(ScreensTest, TheGameScreenReachedThroughTheWipeStartsWithoutTheTutorial) {
  engine::Storage::Prefs().SetInt("Tutorial", 0);
  Load("HomeScreen");
  ASSERT_TRUE(Click("StartButton"));
  FinishChange();
  Step(2);
  // No StartGame click is made: with Tutorial at 0, arriving through the wipe is enough to start
  // the run.
  EXPECT_TRUE(GameRun::gameStarted);
}

struct KeyRoute {
  const char* from;
  const char* key;
  const char* scene;
};

TEST_F(ScreensTest, EscapeGoesBackAndReturnPressesTheFocusedButton) {
  const KeyRoute routes[] = {
      {"MenuScreen", "escape", "HomeScreen"},  {"ShopScreen", "escape", "HomeScreen"},
      {"EquipScreen", "escape", "HomeScreen"}, {"ResultsScreen", "escape", "HomeScreen"},
      {"HomeScreen", "return", "GameScreen"},  // the focus starts on the way into a run
  };
  for (const KeyRoute& r : routes) {
    SCOPED_TRACE(std::string(r.from) + " " + r.key);
    Load(r.from);
    Key(r.key);
    FinishChange();
    EXPECT_EQ(engine.activeScene(), r.scene);
    GameStatics::Reset();
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST_F(ScreensTest, TheFocusMovesDownTheHomeScreenWithTheArrows) {
  Load("HomeScreen");
  // Four keys make only two moves: the first down just reveals the focus on play, the second goes
  // to shop, right goes to menu, and return presses it.
  Key("down");  // shows the focus where it is
  Key("down");
  Key("right");
  Key("return");
  FinishChange();
  EXPECT_EQ(engine.activeScene(), "MenuScreen") << "play, then shop, then menu";
}

TEST_F(ScreensTest, ProgressIsResetOnlyAfterTheQuestion) {
  Load("MenuScreen");
  StatsData::Instance()->totalRuns = 12;
  engine::Storage::Prefs().SetInt("Difficulty", 3);
  ASSERT_TRUE(Click("AskResetProgress"));
  EXPECT_EQ(StatsData::Instance()->totalRuns, 12) << "asking changes nothing";
  ASSERT_TRUE(Click("ResetProgressDialogCancel"));
  EXPECT_EQ(engine.Find("ResetPlayerPrefsButton"), nullptr) << "the dialog closed";
  EXPECT_EQ(StatsData::Instance()->totalRuns, 12);

  ASSERT_TRUE(Click("AskResetProgress"));
  ASSERT_TRUE(Click("ResetPlayerPrefsButton"));
  EXPECT_EQ(StatsData::Instance()->totalRuns, 0);
  // The fallback of -5 tells a stored 0 from a missing key, so the reset has to leave a real value
  // of 0 behind.
  EXPECT_EQ(engine::Storage::Prefs().GetInt("Difficulty", -5), 0);
  EXPECT_EQ(engine.Find("DifficultyText")->GetComponent<engine::Text>()->text, "Assist Mode (0.5x)");
}

TEST_F(ScreensTest, TheStatisticsPageShowsTheCountersAndResetsThemAfterTheQuestion) {
  // 7384 s is 2 x 3600 + 3 x 60 + 4, which gives the 2 hr 3 min 4 sec below. Both counters are set
  // before the load, so the page opens with them.
  StatsData::Instance()->longestTimeSurvived = 7384;
  StatsData::Instance()->perfectKills = 1234567;
  Load("MenuScreen");
  EXPECT_EQ(engine.Find("StatsPageCard")->GetComponent<StatsMenu>()->ValueText("longestTimeSurvived")->text,
            "2 hr  3 min  4 sec");
  EXPECT_EQ(engine.Find("StatsPageCard")->GetComponent<StatsMenu>()->ValueText("perfectKills")->text, "1,234,567");
  Key("escape");  // with no question open, Escape leaves the screen...
  EXPECT_TRUE(BlockerUp());
  FinishChange();
  EXPECT_EQ(engine.activeScene(), "HomeScreen");
  Load("MenuScreen");
  ASSERT_TRUE(Click("AskResetStats"));
  Key("escape");  // ...with one open, it answers "keep"
  // A raised blocker would mean that the same key press had also started the way home. The
  // question must use the press up, and the next AskResetStats click needs the menu still there.
  EXPECT_FALSE(BlockerUp());
  EXPECT_EQ(StatsData::Instance()->perfectKills, 1234567);
  ASSERT_TRUE(Click("AskResetStats"));
  ASSERT_TRUE(Click("ResetStats"));
  EXPECT_EQ(StatsData::Instance()->perfectKills, 0);
  // The text is read again with no reload in between, so the reset must refresh the open page as
  // well as the data. Zero still shows all three units.
  EXPECT_EQ(engine.Find("StatsPageCard")->GetComponent<StatsMenu>()->ValueText("longestTimeSurvived")->text,
            "0 hr  0 min  0 sec");
}

}  // namespace
}  // namespace zanshin
