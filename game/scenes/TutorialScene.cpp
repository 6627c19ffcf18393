/*
 * Builds the tutorial overlay in code: a hidden canvas holding a welcome question, the reading
 * pages and the gold frames that mark parts of the run display. Page text and art are plain data
 * in a table of member pointers, which the page builder takes along with the manager whose fields
 * and handlers they name. The manager sits on the canvas itself, and the build fills it with
 * handles to the prompt, the frames and existing display objects. The display and the equipment
 * icons therefore have to be on the game manager before the build runs.
 */
#include "game/scenes/TutorialScene.h"

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menus/PageFocus.h"
#include "game/run/GameManager.h"
#include "game/run/RunHud.h"
#include "game/run/TutorialManager.h"
#include "game/scenes/ControlHints.h"
#include "game/scenes/InfoPage.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/UiBuild.h"

namespace zanshin {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using ui::Art;
using ui::At;

namespace {

using TutorialPage = ui::PageSpec<TutorialManager>;
using ui::Bind;

// The thirteen pages, in reading order. Pictures are placed in the well's fractions:
// the ground's top edge is at about 0.28, where feet stand.
std::vector<TutorialPage> Pages() {
  using T = TutorialManager;
  // One size shared by most full figures, so that ninja and enemies keep the same scale from page
  // to page. The fatal attacks page uses 200 by 200 instead, to fit three enemies side by side.
  const glm::vec2 body{230, 230};
  // Each entry gives the page's name, the manager field for it, the back button's name and
  // handler, the next button's name and handler, then title, text and pictures. The first page has
  // null for both back values, and the last names PlayButton where the others name a next button.
  // In the target zones entry the box stays 150 wide while the ring goes 150, 118, 100, so the
  // perfect ring is drawn at two thirds of the box.
  return {
      {"Jumping",
       &T::jumping,
       nullptr,
       nullptr,
       "Next_Jumping",
       &T::Next_Jumping,
       {"JUMPING",
        "Leap over a charger's low rush.\n\n" + MoveHint(Action::Jump, "swipe up") +
            "\n\nA charger shows the arrow pointing up:\njump as it rushes at you!",
        {{"ninja/jump_01", {0.3f, 0.62f}, body},
         {"enemies/assassin_dash/dash_00", {0.72f, 0.46f}, body},
         {"ui/warning_jump", {0.72f, 0.86f}, {110, 110}},
         KeyCapArt(Action::Jump, {0.1f, 0.86f})}}},
      {"Sliding",
       &T::sliding,
       "Back_Sliding",
       &T::Back_Sliding,
       "Next_Sliding",
       &T::Next_Sliding,
       {"SLIDING",
        "Duck under a leaper's jump.\n\n" + MoveHint(Action::Slide, "swipe down") +
            "\n\nA leaper shows the arrow pointing down:\nslide as it crouches to leap!",
        {{"ninja/slide_00", {0.3f, 0.46f}, body},
         {"enemies/assassin_jumpattack/jumpattack_01", {0.66f, 0.54f}, body},
         {"ui/warning_slide", {0.88f, 0.8f}, {100, 100}},
         KeyCapArt(Action::Slide, {0.1f, 0.86f})}}},
      {"SmokeBombs",
       &T::smokeBombs,
       "Back_SmokeBombs",
       &T::Back_SmokeBombs,
       "Next_SmokeBombs",
       &T::Next_SmokeBombs,
       {"SMOKE BOMBS",
        "Vanish in smoke and let an attack\npass straight through you.\n\n" +
            MoveHint(Action::Smoke, "swipe left, or the smoke button") + "\n\nYou cannot strike while the smoke lasts.",
        {{"effects/smoke_01", {0.36f, 0.55f}, {280, 280}},
         {"ninja/smoke_01", {0.36f, 0.46f}, body},
         {"enemies/assassin_run/run_00", {0.62f, 0.46f}, body},
         {"ui/hud/btn_smoke", {0.88f, 0.84f}, {100, 100}},
         KeyCapArt(Action::Smoke, {0.1f, 0.86f})}}},
      {"Sprinting",
       &T::sprinting,
       "Back_Sprinting",
       &T::Back_Sprinting,
       "Next_Sprinting",
       &T::Next_Sprinting,
       {"SPRINTING",
        "Run faster: the world rushes past\nand enemies reach you sooner.\n\n" +
            MoveHint(Action::Sprint, "hold the sprint button", true) +
            "\n\nSprint to meet enemies and time orbs\nbefore the clock runs out.",
        {{"effects/sprint_streak", {0.3f, 0.5f}, {420, 40}},
         {"effects/sprint_streak", {0.26f, 0.62f}, {380, 30}},
         {"ninja/sprint_02", {0.55f, 0.46f}, body},
         {"ui/hud/btn_sprint", {0.88f, 0.84f}, {100, 100}},
         KeyCapArt(Action::Sprint, {0.1f, 0.86f})}}},
      {"Attacking",
       &T::attacking,
       "Back_Attacking",
       &T::Back_Attacking,
       "Next_Attacking",
       &T::Next_Attacking,
       {"ATTACKING",
        "Your sensor locks the nearest enemy\nyou can strike, and a ring shrinks\nover it as it comes closer.\n\n" +
            MoveHint(Action::Strike, "the strike button") + "\n\nStrike too early and you stumble:\nwait for the ring.",
        {{"ninja/attack1_01", {0.28f, 0.46f}, body},
         {"enemies/assassin_walk/walk_00", {0.72f, 0.46f}, body},
         {"ui/ring", {0.72f, 0.56f}, {210, 210}},
         {"ui/hud/btn_attack", {0.9f, 0.86f}, {90, 90}},
         KeyCapArt(Action::Strike, {0.14f, 0.86f}, 160)},
        true,
        true}},
      {"TargetZones",
       &T::targetZones,
       "Back_TargetZones",
       &T::Back_TargetZones,
       "Next_TargetZones",
       &T::Next_TargetZones,
       {"TARGET ZONES",
        "The smaller the ring when you strike,\nthe better the kill:\n\nOkay: it has just reached the box.\n"
        "Great: a little smaller.\nPerfect: smaller still. Slow motion,\nghost blades and extra seconds!\n"
        "Awful: you waited too long.",
        {{"ui/ring_box", {0.2f, 0.56f}, {150, 150}},
         {"ui/ring", {0.2f, 0.56f}, {150, 150}},
         {"ui/ring_box", {0.5f, 0.56f}, {150, 150}},
         {"ui/ring", {0.5f, 0.56f}, {118, 118}},
         {"ui/ring_box", {0.8f, 0.56f}, {150, 150}},
         {"ui/ring", {0.8f, 0.56f}, {100, 100}, ui::kPageGold},
         {"effects/slash_01", {0.8f, 0.56f}, {150, 150}},
         {"ui/hud/popup_plate", {0.2f, 0.22f}, {170, 64}, Color::White(), false, "", "OKAY"},
         {"ui/hud/popup_plate", {0.5f, 0.22f}, {170, 64}, Color::White(), false, "", "GREAT"},
         {"ui/hud/popup_plate", {0.8f, 0.22f}, {170, 64}, ui::kPageGold, false, "", "PERFECT"}},
        false,
        true}},
      {"FatalAttacks",
       &T::fatalAttacks,
       "Back_FatalAttacks",
       &T::Back_FatalAttacks,
       "Next_FatalAttacks",
       &T::Next_FatalAttacks,
       {"FATAL ATTACKS",
        "Leapers and chargers cannot be struck.\nThe arrow says how, the flash says when.\n\n"
        "A leaper, arrow down: slide.\nA charger, arrow up: jump.\nA double striker, the sword: strike it first.\n"
        "Smoke lets a leap or a rush through.",
        {{"enemies/assassin_jumpattack/jumpattack_01", {0.2f, 0.5f}, {200, 200}},
         {"enemies/assassin_dash/dash_00", {0.5f, 0.42f}, {200, 200}},
         {"enemies/assassin_doubleattack/attack1_01", {0.8f, 0.42f}, {200, 200}},
         {"ui/warning_slide", {0.2f, 0.88f}, {80, 80}},
         {"ui/warning_jump", {0.5f, 0.84f}, {80, 80}},
         {"ui/warning_strike", {0.8f, 0.84f}, {80, 80}}}}},
      {"Innocents",
       &T::innocents,
       "Back_Innocents",
       &T::Back_Innocents,
       "Next_Innocents",
       &T::Next_Innocents,
       {"INNOCENTS",
        "Passers-by share the road.\nNever strike one: it is a disgrace,\ncosts you points and your streak.\n\n"
        "Let them walk past you and earn\npoints and a second on the clock.",
        {{"ninja/idle_00", {0.28f, 0.46f}, body},
         {"enemies/assassin_citizen/walk_00", {0.7f, 0.46f}, body},
         {"ui/hud/hint_no_attack", {0.7f, 0.86f}, {100, 100}}}}},
      {"Timer",
       &T::timer,
       "Back_Timer",
       &T::Back_Timer,
       "Next_Timer",
       &T::Next_Timer,
       {"THE TIMER",
        "The countdown at the top left is your\nlife: when it reaches zero, the run ends.\n\n"
        "It keeps falling even in slow motion.\nPerfect kills and saved passers-by\nadd seconds to it.",
        {{"ui/hud/countdown_plate", {0.5f, 0.55f}, {300, 150}, Color::White(), false, "", "25"},
         {"effects/time_orb_00", {0.2f, 0.3f}, {90, 90}},
         {"effects/time_orb_01", {0.8f, 0.3f}, {90, 90}}},
        false}},
      {"TimeOrbs",
       &T::timeOrbs,
       "Back_TimeOrbs",
       &T::Back_TimeOrbs,
       "Next_TimeOrbs",
       &T::Next_TimeOrbs,
       {"TIME ORBS",
        "Glowing orbs drift in now and then.\nTouch one to add seconds\nto the clock.\n\n"
        "Jump for the high ones, and sprint\nto reach them sooner.",
        {{"ninja/jump_01", {0.3f, 0.6f}, body},
         {"effects/time_orb_00", {0.56f, 0.78f}, {90, 90}},
         {"effects/time_orb_01", {0.74f, 0.7f}, {80, 80}},
         {"effects/time_orb_02", {0.9f, 0.5f}, {70, 70}}}}},
      {"Streak",
       &T::streak,
       "Back_Streak",
       &T::Back_Streak,
       "Next_Streak",
       &T::Next_Streak,
       {"THE STREAK",
        "Every clean kill fills the streak bar\nat the top right. A full bar raises\nthe multiplier of every kill's "
        "points.\n\n"
        "An awful kill or a struck passer-by\nbreaks the streak.",
        {{"ui/hud/streak_bar_frame", {0.5f, 0.55f}, {520, 66}},
         {"ui/hud/streak_bar_fill", {0.5f, 0.55f}, {520, 66}, Color::Red()},
         {"ui/hud/streak_fire", {0.12f, 0.58f}, {110, 110}}},
        false}},
      {"Difficulty",
       &T::difficulty,
       "Back_Difficulty",
       &T::Back_Difficulty,
       "Next_Difficulty",
       &T::Next_Difficulty,
       {"DIFFICULTY",
        "Pick the difficulty in the menu.\n\nHarder levels run faster, start\nwith less time and send enemies\n"
        "closer together, and they multiply\nyour score: from 0.5x in Assist Mode\nto 3x in Harakiri.",
        {{"ui/medals/medal_bronze", {0.22f, 0.6f}, {130, 130}},
         {"ui/medals/medal_gold", {0.5f, 0.6f}, {150, 150}},
         {"ui/menu/skull", {0.78f, 0.6f}, {150, 150}},
         {"ui/hud/popup_plate", {0.22f, 0.25f}, {150, 60}, Color::White(), false, "", "0.5x"},
         {"ui/hud/popup_plate", {0.5f, 0.25f}, {150, 60}, Color::White(), false, "", "1.5x"},
         {"ui/hud/popup_plate", {0.78f, 0.25f}, {150, 60}, ui::kPageGold, false, "", "3x"}},
        false}},
      {"Equipment",
       &T::equipment,
       "Back_Equipment",
       &T::Back_Equipment,
       "PlayButton",
       &T::PlayButton,
       {"EQUIPMENT",
        "Spend the coins you earn in the shop.\nEquip plates, charms and relics\nbefore a run: their icons show\n"
        "up here while they guard you.\n\nGood luck, ninja.",
        {{"items/steel_plate", {0.2f, 0.6f}, {130, 130}},
         {"items/komainu", {0.4f, 0.6f}, {130, 130}},
         {"items/dragons_teardrop", {0.6f, 0.6f}, {130, 130}},
         {"ui/menu/coin", {0.8f, 0.6f}, {110, 110}}},
        false}},
  };
}

// A frame laid over a piece of the display, where that piece sits on the game canvas.
TutorialManager::Obj Focus(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
  engine::Image* f = ui::Picture(parent, name, At(anchor, size), "ui/screens/focus_frame", ui::kPageGold);
  // The frame lies over other things on the canvas, so it must not catch pointer hits meant for
  // them.
  f->raycastTarget = false;
  // Frames start hidden, so none shows until something activates it through the returned handle.
  f->gameObject().SetActive(false);
  return f->gameObject().ref();
}

// Builds the welcome question and leaves handles to its page and check box on the manager. The
// buttons bind straight to the manager pointer, which holds because the manager is a component of
// the canvas they are built under.
void BuildPrompt(SceneObject* parent, TutorialManager* tm) {
  using namespace ui;
  PageContent question{"WELCOME, NINJA",
                       "New to the road? A short tutorial\nshows the moves, the strike,\nthe clock and the streak.\n\n"
                       "Would you like to read it?",
                       {{"ninja/idle_00", {0.5f, 0.46f}, {240, 240}}}};
  SceneObject* page = InfoPage(parent, "Prompt", question, "");
  tm->prompt = page->ref();
  // NO and YES mirror each other: same size and height, anchored to the lower left and lower right
  // corners with offsets of 240 and -240, so they keep their distance from the edges if the page
  // width changes.
  TextButton(page, "NoButton", At({0.0f, 0.0f}, {340, 104}, {240, 82}), "NO, PLAY", 44,
             Bind(tm, &TutorialManager::NoButton), "ui/menu/button_secondary");
  // The button is kept in a variable, unlike NO, because the page's focus component below needs a
  // handle to it.
  engine::Button* yes = TextButton(page, "YesButton", At({1.0f, 0.0f}, {340, 104}, {-240, 82}), "YES", 44,
                                   Bind(tm, &TutorialManager::YesButton));
  // Makes YES the first control for this page's focus, so the choice that opens the tutorial comes
  // before the one that skips it.
  page->AddComponent<PageFocus>()->first = yes->ref<engine::Button>();
  // The check box: ticked, the question is not asked again.
  engine::Image* box =
      Picture(page, "DontAskMeAgainToggle", At({0.5f, 0.0f}, {120, 64}, {-150, 82}), "ui/menu/toggle_off");
  // The tick is a child that fills the box, so it covers the empty art exactly and follows the box
  // if that is moved or resized.
  engine::Image* tick = Picture(&box->gameObject(), "DontAskMeAgainTick", Fill(), "ui/menu/toggle_on");
  // The tick covers the whole box, so with hits left on it would lie between the pointer and the
  // image that carries the toggle.
  tick->raycastTarget = false;
  auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
  toggle->graphic = tick->ref<engine::Graphic>();
  // The starting state is set silently and before the listener is added, so building the prompt
  // never counts as the player's choice.
  toggle->SetIsOnWithoutNotify(false);
  // Hides the tick by hand to match the off state set just above; if the starting state changes,
  // both lines must change together.
  tick->gameObject().SetActive(false);
  // The event passes the new state, but the bound handler takes no argument, so the lambda drops
  // it. The manager can still reach the state through the toggle handle stored next.
  toggle->onValueChanged.AddListener([call = Bind(tm, &TutorialManager::DontAskMeAgainToggle)](bool) { call(); });
  tm->promptToggle = toggle->ref<engine::Toggle>();
  // Sits to the right of the box at the same height. Taking offsets as centres, the box spans -210
  // to -90 and the text -80 to 220, a gap of 10, so widening either means moving the other.
  Label(page, "DontAskMeAgainText", At({0.5f, 0.0f}, {300, 60}, {70, 82}), "Don't ask again", 32, TextAlign::MiddleLeft,
        ui::kPageInk);
}

}  // namespace

// Call this once the game manager has its display and equipment handles, because they are copied
// here and a later change to them would not reach the tutorial.
void BuildTutorial(GameManager& gm) {
  using namespace ui;
  SceneObject* canvas = ui::Canvas("TutorialCanvas", 5);
  canvas->SetActive(false);  // shown by the run controller on its first frame
  // The canvas is inactive, so the game manager keeps this handle to be able to switch it on.
  gm.tutorialMenu = canvas->ref();
  // Added before anything else is built, since the prompt and the pages bind their buttons to this
  // pointer.
  auto* tm = canvas->AddComponent<TutorialManager>();
  canvas->AddComponent<engine::KeyboardNavigation>();
  // Taps stop here: nothing under the overlay is pressed while it is up.
  Picture(canvas, "TutorialBlocker", Fill(), "", Color(0, 0, 0, 0));

  // Without a display these four handles keep their defaults and the rest of the tutorial is still
  // built.
  if (RunHud* hud = gm.hud.get()) {
    // Takes the parent of the text's object, not the text, so the handle covers the whole score
    // group and not just the digits.
    if (auto* score = hud->scoreText.get()) tm->scoreText = score->gameObject().parent()->ref();
    // Same idea for the clock, but this handle already points to a scene object, so its parent is
    // one step away.
    if (auto* clock = hud->timeRemainingText.get()) tm->timerText = clock->parent()->ref();
    // The streak handles are copied as they stand, without being resolved or moved up to a parent.
    tm->streakOverlayText = hud->streakOverlay;
    tm->streakScreenText = hud->streakScreen;
  }
  // Comes from the game manager and not the display, so it is set even when there is no display.
  tm->equipmentIcons = gm.equipmentAll;
  // The three frames use fixed canvas fractions and sizes, not positions read from the display, so
  // moving a display piece means changing its numbers here. This one is at the top left, a tenth
  // of the way across.
  tm->timerFocus = Focus(canvas, "TimerFocus", {0.1f, 0.915f}, {360, 200});
  tm->streakFocus = Focus(canvas, "StreakFocus", {0.83f, 0.93f}, {600, 140});
  tm->equipmentPaneFocus = Focus(canvas, "EquipmentPaneFocus", {0.3f, 0.925f}, {440, 130});

  BuildPrompt(canvas, tm);
  // The page table is built once for this call; the manager pointer goes with it so that each
  // entry's member pointers can be applied to a real object.
  BuildPages(canvas, tm, Pages(), "PLAY");
  // Added last, after the prompt and the pages, so it follows them in the canvas's order.
  AddFocusFrame(canvas);
}

}  // namespace zanshin
