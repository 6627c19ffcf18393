// The Controls page rebinds by the next key or pad button pressed, the pages and the
// HUD print the bindings in force, the pause menu answers the keys and the pad, and
// in keyboard play the mouse's drags and the sprint button work as a finger's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/Options.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/PrefStorage.h"
#include "engine/storage/Storage.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Text.h"
#include "game/menus/ControlsMenu.h"
#include "game/menus/MenuSwiper.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/run/GameManager.h"
#include "game/run/PauseMenu.h"
#include "game/scenes/PlayControls.h"
#include "game/shared/Controls.h"
#include "support/ScreensFixture.h"

namespace zanshin {
namespace {

using engine::Input;

// The bindings and the play mode are static and outlive a test. They are reloaded on both sides of
// each one, and the mode goes back to keyboard because some tests switch it to touch.
struct ControlsPageTest : testing::ScreensFixture {
  ControlsPageTest() { Controls::Reload(); }
  ~ControlsPageTest() override {
    Controls::Reload();
    PlayControls::keyboard = true;
  }
  // The arrow keys turn the pages, and the second at the end lets the page finish moving before a
  // test clicks on it.
  void OpenPage() {
    ASSERT_TRUE(engine.LoadSceneNow("MenuScreen"));
    Step(2);
    Key("right");  // the sound page
    Key("right");  // the controls
    StepSeconds(1.0);
  }
  // A missing object or label gives a readable marker instead of a null access, so a failed
  // comparison prints what was not found.
  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = engine.Find(name);
    if (!o) return "<no " + name + ">";
    auto* t = o->GetComponentInChildren<engine::Text>();
    return t ? t->text : "<no text>";
  }
  // A label under `root`, shown or not.
  static std::string TextUnder(const engine::SceneObject* root, const std::string& name) {
    if (!root) return "<no root>";
    for (auto* t : root->GetComponentsInChildren<engine::Text>(true))
      if (t->gameObject().name == name) return t->text;
    return "<no " + name + ">";
  }
  ControlsMenu* Menu() { return engine.FindObjectOfType<ControlsMenu>(); }
  // Bindings are kept as scancodes, positions on the keyboard, while the tests name keys. The name
  // is turned into a key and then into its default scancode so that the two can be compared.
  static engine::Scancode Sc(const char* key) { return Input::DefaultScancodeOf(Input::KeyFromName(key)); }
};

TEST_F(ControlsPageTest, ACellTakesTheNextKeyOrButtonAndAConflictSwaps) {
  OpenPage();
  EXPECT_EQ(engine.FindObjectOfType<MenuSwiper>()->currentPage, 3) << "the controls follow the sound page";
  EXPECT_EQ(TextOf("JumpKeyButton"), "W");
  EXPECT_EQ(TextOf("JumpPadButton"), "Pad A");

  ASSERT_TRUE(Click("JumpKeyButton"));
  Step(1);
  EXPECT_TRUE(Menu()->IsListening());
  Key("up");
  Step(1);
  EXPECT_FALSE(Menu()->IsListening());
  EXPECT_EQ(Controls::KeyOf(Action::Jump), Sc("up"));
  EXPECT_EQ(TextOf("JumpKeyButton"), "Up");
  EXPECT_EQ(engine.FindObjectOfType<MenuSwiper>()->currentPage, 3) << "the arrow bound, it turned no page";

  // Slide takes Up; Jump gets Slide's S.
  ASSERT_TRUE(Click("SlideKeyButton"));
  Step(1);
  Key("up");
  Step(1);
  EXPECT_EQ(TextOf("SlideKeyButton"), "Up");
  EXPECT_EQ(TextOf("JumpKeyButton"), "S");
  // Jump was never asked for S; it got the key through the swap. The stored value shows that both
  // sides of a swap are saved, not just the cell that was clicked.
  EXPECT_EQ(engine::Storage::Prefs().GetInt("KeyJump"), Sc("s"));

  // A pad cell waits through keyboard keys and F11 for a pad button; Y was Smoke's.
  ASSERT_TRUE(Click("JumpPadButton"));
  Step(1);
  Key("x");
  EXPECT_TRUE(Menu()->IsListening()) << "a key is no pad button";
  Key("pad y");
  Step(1);
  EXPECT_EQ(TextOf("JumpPadButton"), "Pad Y");
  EXPECT_EQ(TextOf("SmokePadButton"), "Pad A");

  // Escape and the pad's Back cancel, and Escape does not leave the screen meanwhile.
  for (const char* cancel : {"escape", "pad back"}) {
    // Strike is bound to Space at the start of each pass and must still be afterwards, so
    // cancelling leaves the old binding in force.
    ASSERT_TRUE(Click("StrikeKeyButton"));
    Step(1);
    Key(cancel);
    Step(2);
    EXPECT_FALSE(Menu()->IsListening()) << cancel;
    EXPECT_EQ(TextOf("StrikeKeyButton"), "Space") << cancel;
    EXPECT_FALSE(Menu()->listenPrompt->activeSelf()) << cancel;
    EXPECT_EQ(engine.activeScene(), "MenuScreen") << cancel;
  }
  Key("f11");
  ASSERT_TRUE(Click("StrikeKeyButton"));
  Step(1);
  Key("f11");
  EXPECT_TRUE(Menu()->IsListening()) << "the window's own key is not taken";
  ASSERT_TRUE(Click("ControlsListenCancel"));
  Step(2);
  EXPECT_FALSE(Menu()->IsListening()) << "a click beside the question cancels it";

  ASSERT_TRUE(Click("ResetControlsButton"));
  Step(1);
  EXPECT_EQ(TextOf("JumpKeyButton"), "W");
  EXPECT_EQ(TextOf("SlideKeyButton"), "S");
  EXPECT_EQ(TextOf("JumpPadButton"), "Pad A");
  // The reset removes the stored entry rather than writing the default into it.
  EXPECT_FALSE(engine::Storage::Prefs().HasKey("KeyJump"));

  Key("pad dpleft");  // a pad turns the pages too
  StepSeconds(1.0);
  EXPECT_EQ(engine.FindObjectOfType<MenuSwiper>()->currentPage, 2);
}

TEST_F(ControlsPageTest, TheKeysReachACellAndTheReturnThatPickedItIsNotTheAnswer) {
  OpenPage();
  auto* nav = engine.Find("MenuCanvas")->GetComponent<engine::KeyboardNavigation>();
  ASSERT_NE(nav, nullptr);
  // The first arrow key only makes the focus visible. The loop then walks down at most 12 entries,
  // and the checks after it catch a cell that was not reached.
  Key("down");  // shows the focus
  for (int i = 0; i < 12 && (!nav->focused() || nav->focused()->gameObject().name != "StrikeKeyButton"); ++i)
    Key("down");
  ASSERT_NE(nav->focused(), nullptr);
  ASSERT_EQ(nav->focused()->gameObject().name, "StrikeKeyButton");
  // One press does two jobs here: it clicks the cell, and the page starts to listen while the key
  // is still being handled. That same press must not count as the answer.
  Key("return");
  EXPECT_TRUE(Menu()->IsListening()) << "Return picked the cell and was not bound";
  Key("return");
  Step(1);
  EXPECT_EQ(Controls::KeyOf(Action::Strike), Sc("return")) << "a second Return is the answer";
  EXPECT_FALSE(Menu()->IsListening());
  // The answering Return must be used up by the page. Passed on to the focused cell, it would
  // click it and start listening again.
  EXPECT_EQ(nav->focused()->gameObject().name, "StrikeKeyButton") << "the answer pressed nothing";
}

TEST_F(ControlsPageTest, ThePlayModeIsStoredAndAppliesToTheNextRun) {
  OpenPage();
  EXPECT_EQ(TextOf("PlayModeText"), "AUTO");
  // The next button goes from auto to keyboard to touch, and the previous button walks the same
  // way back.
  ASSERT_TRUE(Click("PlayModeNextButton"));
  Step(1);
  EXPECT_EQ(TextOf("PlayModeText"), "KEYBOARD");
  EXPECT_TRUE(PlayControls::keyboard);
  ASSERT_TRUE(Click("PlayModeNextButton"));
  Step(1);
  EXPECT_EQ(TextOf("PlayModeText"), "TOUCH");
  EXPECT_FALSE(PlayControls::keyboard);
  // The default of -1 is no valid mode, so a missing entry fails here instead of passing for a
  // stored choice.
  EXPECT_EQ(engine::Storage::Prefs().GetInt("Controls", -1), static_cast<int>(PlayMode::Touch));
  nlohmann::json state;
  engine.WriteState(state);
  EXPECT_EQ(state["ControlsMenu"]["playMode"], "Touch");
  ASSERT_TRUE(Click("PlayModePrevButton"));
  ASSERT_TRUE(Click("PlayModePrevButton"));
  Step(1);
  EXPECT_EQ(TextOf("PlayModeText"), "AUTO");
  EXPECT_TRUE(PlayControls::keyboard) << "no touchscreen here";
  // A stored value out of range reads as auto.
  engine::Storage::Prefs().SetInt("Controls", 9);
  EXPECT_EQ(Controls::StoredPlayMode(), PlayMode::Auto);
  EXPECT_TRUE(Controls::KeyboardPlay(PlayMode::Auto, false));
  EXPECT_FALSE(Controls::KeyboardPlay(PlayMode::Auto, true));
  EXPECT_TRUE(Controls::KeyboardPlay(PlayMode::Keyboard, true));
  // The command line wins over the stored choice; auto there asks the device.
  struct Case {
    const char* cli;
    int stored;
    bool touchscreen;
    const char* plays;
  } cases[] = {
      {"", 2, false, "keyboard"},        {"", 2, true, "touch"},
      {"", 1, false, "touch"},           {"", 0, true, "keyboard"},
      {"keyboard", 1, true, "keyboard"}, {"touch", 0, false, "touch"},
      {"auto", 0, true, "touch"},        {"auto", 1, false, "keyboard"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::ResolveControls(c.cli, c.stored, c.touchscreen), c.plays)
        << "'" << c.cli << "' " << c.stored << " " << c.touchscreen;
}

TEST_F(ControlsPageTest, TheHudAndThePagesPrintTheBoundKeysAndTouchPlayTheGestures) {
  // Bound before the screen loads, so the labels it creates already carry the new keys. Ability1
  // changes and the second tier keeps E, which shows that each label reads its own action.
  Controls::BindKey(Action::Ability1, Sc("z"));
  Controls::BindKey(Action::Jump, Sc("up"));
  GameManager* gm = LoadGameScreen(true);
  ASSERT_NE(gm, nullptr);
  Step(2);
  EXPECT_EQ(TextUnder(gm->attackButton.get(), "ActivateTier1Key"), "Z");
  EXPECT_EQ(TextUnder(gm->attackButton.get(), "ActivateTier2Key"), "E");
  const std::string jumping = TextUnder(gm->tutorialMenu.get(), "JumpingBody");
  EXPECT_NE(jumping.find("Keyboard: Up. Gamepad: A.\nTouch or mouse: swipe up."), std::string::npos) << jumping;
  EXPECT_EQ(TextUnder(gm->tutorialMenu.get(), "JumpingArt3Text"), "UP") << "the key cap";
  auto* pm = engine.FindObjectOfType<PauseMenu>();
  ASSERT_NE(pm, nullptr);
  EXPECT_EQ(TextUnder(&pm->gameObject(), "PauseKeysHint"), "Esc or P to resume");

  // The mode is changed before loading again, and gm is replaced because the first screen is gone.
  PlayControls::keyboard = false;
  gm = LoadGameScreen(true);
  ASSERT_NE(gm, nullptr);
  Step(2);
  // TextUnder also searches hidden labels, so this marker means the label does not exist at all,
  // not merely that it is switched off.
  EXPECT_EQ(TextUnder(gm->attackButton.get(), "ActivateTier1Key"), "<no ActivateTier1Key>")
      << "no key names on touch buttons";
  const std::string body = TextUnder(gm->tutorialMenu.get(), "JumpingBody");
  EXPECT_NE(body.find("Touch: swipe up."), std::string::npos) << body;
  EXPECT_EQ(body.find("Keyboard"), std::string::npos) << body;
  EXPECT_EQ(TextUnder(gm->tutorialMenu.get(), "JumpingArt3Text"), "<no JumpingArt3Text>") << "no key cap";
}

TEST_F(ControlsPageTest, ThePauseMenuAnswersTheKeysAndThePad) {
  GameManager* gm = LoadGameScreen(false);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(Click("StartGame"));
  StepSeconds(1.0);
  auto* pm = engine.FindObjectOfType<PauseMenu>();
  ASSERT_NE(pm, nullptr);

  Key("escape");
  ASSERT_TRUE(pm->IsShown());
  // Return acts on the focused entry even before an arrow key has made the focus visible.
  Key("return");  // the focus starts on RESUME
  EXPECT_FALSE(pm->IsShown());
  EXPECT_FALSE(PauseMenu::isPaused);

  Key("pad start");
  ASSERT_TRUE(pm->IsShown());
  // As on the menu pages, the first direction press only shows the focus and the second one moves
  // it. With a single press the A button would choose RESUME.
  Key("pad dpdown");  // shows the focus
  Key("pad dpdown");  // RESUME to QUIT
  Key("pad a");
  ASSERT_TRUE(pm->quitPromptCanvas->activeSelf());
  // Return takes STAY, so only the question closes and the pause menu behind it remains.
  Key("return");  // the question starts on STAY
  EXPECT_FALSE(pm->quitPromptCanvas->activeSelf());
  EXPECT_TRUE(pm->IsShown());
  Key("pad b");
  EXPECT_FALSE(pm->IsShown()) << "B backs out of the menu";
  EXPECT_EQ(engine.activeScene(), "GameScreen");
}

TEST_F(ControlsPageTest, InKeyboardPlayTheMouseSwipesAndHoldsTheSprintButton) {
  // The ninja stands on the ground only where the physics runs.
  struct WithPhysics {
    engine::Engine& e;
    engine::PhysicsSystem physics;
    explicit WithPhysics(engine::Engine& engine) : e(engine) { e.AddSystem(&physics); }
    // A destructor's body runs before the members are destroyed, so the system is taken out of the
    // engine while it still exists. This also holds when a failed ASSERT leaves the test early.
    ~WithPhysics() { e.RemoveSystem(&physics); }
  } withPhysics{engine};
  GameManager* gm = LoadGameScreen(false);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->isKeyboardAllowed);
  ASSERT_TRUE(Click("StartGame"));
  while (!gm->player) Step(1);
  StepSeconds(2.0);  // on the ground
  auto* pam = gm->player->GetComponent<PlayerAnimationManager>();
  ASSERT_NE(pam, nullptr);
  // A drag up on the left half.
  Input::QueueTouch(0, engine::TouchPhase::Began, {400, 300});
  Step(1);
  for (int i = 1; i <= 4; ++i) {
    // Four moves of 80 take the pointer from y = 300 to 620, one per frame, so the drag is seen as
    // a movement and not as a jump. Larger y is further up, and x = 400 lies left of the middle of
    // a 1920 wide screen.
    Input::QueueTouch(0, engine::TouchPhase::Moved, {400, 300.0f + 80.0f * static_cast<float>(i)});
    Step(1);
  }
  Input::QueueTouch(0, engine::TouchPhase::Ended, {400, 620});
  Step(2);
  EXPECT_TRUE(pam->isJumping) << "the mouse's swipe up jumps";
  // Gives the ninja time to land, so that the sprint is tried from the ground.
  StepSeconds(2.0);

  engine::SceneObject* sprint = engine.Find("SprintButton");
  ASSERT_NE(sprint, nullptr);
  ASSERT_TRUE(sprint->activeInHierarchy());
  // The button's place as a share of a 1920 x 1080 screen, about (119, 130), near the lower left
  // corner.
  const glm::vec2 at{0.062f * 1920.0f, 0.12f * 1080.0f};
  Input::QueueTouch(0, engine::TouchPhase::Began, at);
  // The pointer is held without moving, so this cannot be taken for a swipe. The sprint has to
  // last as long as the hold and end after the release.
  StepSeconds(0.3);
  EXPECT_TRUE(pam->isSprinting) << "holding the sprint button sprints";
  Input::QueueTouch(0, engine::TouchPhase::Ended, at);
  StepSeconds(0.3);
  EXPECT_FALSE(pam->isSprinting);
}

}  // namespace
}  // namespace zanshin
