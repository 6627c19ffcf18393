/*
 * Builds the "How to play" screen as one hidden canvas: a list of topics, each opening its own run
 * of illustrated pages. Topics() holds the content as a table, and BuildHowToPlay walks it twice,
 * first for the list's buttons and then for the containers and their pages. The table names fields
 * and handlers of HowToPlayMenu by member pointer, so building fills the menu's fields with the
 * objects it made and ties the buttons to its methods. Wording and key caps follow the control
 * mode at the moment of building, so PlayControls::keyboard has to be settled before the call.
 */
#include "game/scenes/HowToPlayScene.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Text.h"
#include "game/menus/HowToPlayMenu.h"
#include "game/menus/PageFocus.h"
#include "game/scenes/ControlHints.h"
#include "game/scenes/InfoPage.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/PlayControls.h"
#include "game/scenes/UiBuild.h"
#include "game/shared/StrikeRules.h"

namespace zanshin {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using ui::Art;
using ui::At;

namespace {

// The grades' points as the strike's rules give them.
std::string StyleKillsText() {
  // Only the numbers in brackets come from the rules; the words around them are fixed, so a change
  // to what a grade means needs an edit here. The minus sign of a negative value is kept. The page
  // that shows this text draws the same scale beside it: on a box of 150 the ring is 150 for Okay,
  // 118 for Great and 100 for Perfect.
  auto points = [](StrikeGrade g) { return std::to_string(StrikeRules::Points(g)); };
  return "The ring's size when you strike\ngrades the kill:\n\nOkay (" + points(StrikeGrade::Okay) +
         "): it just fits the box.\nGreat (" + points(StrikeGrade::Great) + "): a little smaller.\nPerfect (" +
         points(StrikeGrade::Perfect) + "): smaller still, with\nslow motion and extra seconds.\nAwful (" +
         points(StrikeGrade::Awful) + "): too late; the streak breaks.\nA struck passer-by is a disgrace (" +
         points(StrikeGrade::Disgraceful) + ").";
}

using Handler = void (HowToPlayMenu::*)();
using Field = HowToPlayMenu::Obj HowToPlayMenu::*;
using HowToPlayPage = ui::PageSpec<HowToPlayMenu>;
using ui::Bind;

// One row of the topic table, read by both the list and the page builder. The container member
// says which HowToPlayMenu field receives the topic's object, and open is the handler its list
// button calls. The strings are bare pointers, not copies, so they must outlive the table;
// literals do. The order of the pages is the reading order.
struct Topic {
  const char* name;  // the container's object name
  const char* caption;
  const char* icon;
  Field container;
  const char* openName;
  Handler open;
  std::vector<HowToPlayPage> pages;
};

// A key cap with a literal label, for a key that has no Action to look up. The attack page uses it
// for "ESC", while its other caps come from KeyCapArt. The picture name stays empty because the
// label is what makes the cap.
Art Key(const char* key, glm::vec2 at, float width = 90.0f) {
  // The empty Art still takes its place in the page's picture list; it is blank, not missing. This
  // keeps the page table the same in both modes, with no branch around each cap.
  if (!PlayControls::keyboard) return {};  // no key caps in touch play
  return {"", at, {width, 70}, Color::White(), false, key};
}

// The strike, the abilities and the pause, by their keys and pad buttons in keyboard play.
std::string AttackPageText() {
  // The mode is read once, while the page text is put together. Switching between touch and
  // keyboard afterwards does not reword pages that are already built.
  if (!PlayControls::keyboard)
    return "Strike: the strike button.\n\nAbilities: tap their buttons\nonce they are ready.\n\nPause: the pause "
           "button.";
  // Labels are looked up, not written out, so the text names the keys the controls report. With a
  // key label "F" and a pad label "X" the first line reads "Strike: F (X), or the". The line
  // breaks are fixed, so a long label widens its line and does not move the break. Escape is the
  // exception, a literal that matches the "ESC" cap on the same page.
  return "Strike: " + Controls::KeyLabel(Action::Strike) + " (" + Controls::PadLabel(Action::Strike) +
         "), or the\nstrike button.\n\nAbilities: " + Controls::KeyLabel(Action::Ability1) + ", " +
         Controls::KeyLabel(Action::Ability2) + " and " + Controls::KeyLabel(Action::Ability3) + " (" +
         Controls::PadLabel(Action::Ability1) + ", " + Controls::PadLabel(Action::Ability2) + ", " +
         Controls::PadLabel(Action::Ability3) + "),\nor tap their buttons once ready.\n\nPause: Escape or " +
         Controls::KeyLabel(Action::Pause) + " (" + Controls::PadLabel(Action::Pause) + "), or\nthe pause button.";
}

// Three topics with five, two and seven pages, in list order. Each page row gives its Back name
// and handler, then its Next name and handler. A topic's first page has null for Back and its last
// has null for Next, so a page added at either end must take over the nulls and give its neighbour
// a real pair. Figures inside the plain texts, such as the difficulty multipliers and seconds or
// one coin for every 10 points, are literals to be kept in step with the game's rules by hand.
std::vector<Topic> Topics() {
  using M = HowToPlayMenu;
  // Shared by the large ninja and enemy figures, so they keep one scale from page to page. The
  // attack and score pages use 150 for theirs, to leave room for the other pictures.
  const glm::vec2 body{230, 230};
  return {
      {"ControlsMenu",
       "CONTROLS",
       "ui/hud/btn_sprint",
       &M::controlsMenu,
       "OpenControlsMenu",
       &M::OpenControlsMenu,
       {
           {"SprintPage",
            &M::sprintPage,
            nullptr,
            nullptr,
            "Next_Sprint",
            &M::Next_Sprint,
            {"SPRINT",
             "Run faster: the world and its enemies\nrush at you sooner, and so do the\ntime orbs.\n\n" +
                 MoveHint(Action::Sprint, "hold the sprint button", true),
             {{"effects/sprint_streak", {0.3f, 0.5f}, {420, 40}},
              {"ninja/sprint_02", {0.55f, 0.46f}, body},
              {"ui/hud/btn_sprint", {0.88f, 0.84f}, {100, 100}},
              KeyCapArt(Action::Sprint, {0.1f, 0.86f})}}},
           {"SmokeBombPage",
            &M::smokeBombPage,
            "Back_SmokeBomb",
            &M::Back_SmokeBomb,
            "Next_SmokeBomb",
            &M::Next_SmokeBomb,
            {"SMOKE BOMB",
             "Vanish in a puff of smoke: attacks\npass through you while it lasts,\nbut you cannot strike.\n\n" +
                 MoveHint(Action::Smoke, "swipe left, or the smoke button"),
             {{"effects/smoke_01", {0.4f, 0.55f}, {280, 280}},
              {"ninja/smoke_01", {0.4f, 0.46f}, body},
              {"ui/hud/btn_smoke", {0.88f, 0.84f}, {100, 100}},
              KeyCapArt(Action::Smoke, {0.1f, 0.86f})}}},
           {"JumpPage",
            &M::jumpPage,
            "Back_Jump",
            &M::Back_Jump,
            "Next_Jump",
            &M::Next_Jump,
            {"JUMP",
             "Leap over a charger's low rush\n(arrow up) and reach the orbs\nthat float high.\n\n" +
                 MoveHint(Action::Jump, "swipe up"),
             {{"ninja/jump_01", {0.35f, 0.62f}, body},
              {"ui/hud/hint_jump", {0.78f, 0.5f}, {150, 150}},
              KeyCapArt(Action::Jump, {0.1f, 0.86f})}}},
           {"SlidePage",
            &M::slidePage,
            "Back_Slide",
            &M::Back_Slide,
            "Next_Slide",
            &M::Next_Slide,
            {"SLIDE",
             "Drop low and slide under\na leaper's jump (arrow down).\n\n" + MoveHint(Action::Slide, "swipe down"),
             {{"ninja/slide_00", {0.35f, 0.46f}, body},
              {"ui/hud/hint_slide", {0.78f, 0.5f}, {150, 150}},
              KeyCapArt(Action::Slide, {0.1f, 0.86f})}}},
           {"AttackPage",
            &M::attackPage,
            "Back_Attack",
            &M::Back_Attack,
            nullptr,
            nullptr,
            {"STRIKE, ABILITIES, PAUSE",
             AttackPageText(),
             {KeyCapArt(Action::Strike, {0.22f, 0.8f}, 170),
              {"ui/hud/btn_attack", {0.5f, 0.8f}, {90, 90}},
              {"ninja/attack1_01", {0.82f, 0.75f}, {150, 150}},
              KeyCapArt(Action::Ability1, {0.14f, 0.5f}, 80),
              KeyCapArt(Action::Ability2, {0.3f, 0.5f}, 80),
              KeyCapArt(Action::Ability3, {0.46f, 0.5f}, 80),
              {"ui/hud/ability_focus", {0.66f, 0.5f}, {90, 90}},
              {"ui/hud/ability_tiger_sense", {0.84f, 0.5f}, {90, 90}},
              Key("ESC", {0.2f, 0.2f}, 110),
              KeyCapArt(Action::Pause, {0.38f, 0.2f}, 80),
              {"ui/hud/btn_pause", {0.6f, 0.2f}, {90, 90}}},
             false}},
       }},
      {"NinjaSensorMenu",
       "THE NINJA SENSOR",
       "ui/ring_box",
       &M::ninjaSensorMenu,
       "OpenNinjaSensorMenu",
       &M::OpenNinjaSensorMenu,
       {
           {"TargetingPage",
            &M::targetingPage,
            nullptr,
            nullptr,
            "Next_Targeting",
            &M::Next_Targeting,
            {"TARGETING",
             "Your sensor locks the nearest enemy\nyou can strike and draws a ring\nover it. The ring shrinks as the\n"
             "enemy comes closer.\n\nStrike once the ring fits the box.\nStrike sooner and you miss, and\nstumble for "
             "a moment.",
             {{"ninja/idle_00", {0.25f, 0.46f}, body},
              {"enemies/assassin_walk/walk_00", {0.72f, 0.46f}, body},
              {"ui/ring", {0.72f, 0.56f}, {220, 220}},
              {"ui/ring_box", {0.72f, 0.56f}, {150, 150}}},
             true,
             true}},
           {"StyleKillsPage",
            &M::styleKillsPage,
            "Back_StyleKills",
            &M::Back_StyleKills,
            nullptr,
            nullptr,
            {"STYLE KILLS",
             StyleKillsText(),
             {{"ui/ring_box", {0.2f, 0.6f}, {150, 150}},
              {"ui/ring", {0.2f, 0.6f}, {150, 150}},
              {"ui/ring_box", {0.5f, 0.6f}, {150, 150}},
              {"ui/ring", {0.5f, 0.6f}, {118, 118}},
              {"ui/ring_box", {0.8f, 0.6f}, {150, 150}},
              {"ui/ring", {0.8f, 0.6f}, {100, 100}, ui::kPageGold},
              {"ui/hud/popup_plate", {0.2f, 0.25f}, {170, 64}, Color::White(), false, "", "OKAY"},
              {"ui/hud/popup_plate", {0.5f, 0.25f}, {170, 64}, Color::White(), false, "", "GREAT"},
              {"ui/hud/popup_plate", {0.8f, 0.25f}, {170, 64}, Color::White(), false, "", "PERFECT"}},
             false,
             true}},
       }},
      {"ScoreMenu",
       "SCORE",
       "ui/menu/coin",
       &M::scoreMenu,
       "OpenScoreMenu",
       &M::OpenScoreMenu,
       {
           {"ScorePage",
            &M::scorePage,
            nullptr,
            nullptr,
            "Next_Score",
            &M::Next_Score,
            {"SCORE",
             "Every kill earns points, multiplied\nby your streak, the difficulty and\nyour charm.\n\n"
             "Dodging an attacker earns 100.\nLetting a passer-by walk by earns 50\nand a second on the clock.",
             {{"ui/hud/score_plate", {0.5f, 0.62f}, {420, 105}, Color::White(), false, "", "12,500"},
              {"enemies/assassin_citizen/walk_00", {0.5f, 0.3f}, {150, 150}}},
             false}},
           {"StyleStreakPage",
            &M::styleStreakPage,
            "Back_StyleStreak",
            &M::Back_StyleStreak,
            "Next_StyleStreak",
            &M::Next_StyleStreak,
            {"STREAK",
             "Clean kills fill the streak bar.\nEach full bar raises the multiplier\nof your points; the bar burns\n"
             "hotter as it climbs.\n\nAn awful kill or a disgrace\nbreaks the streak.",
             {{"ui/hud/streak_bar_frame", {0.5f, 0.55f}, {520, 66}},
              {"ui/hud/streak_bar_fill", {0.5f, 0.55f}, {520, 66}, Color::FromRGBA8(255, 150, 40)},
              {"ui/hud/streak_fire", {0.12f, 0.58f}, {110, 110}}},
             false}},
           {"TimerPage",
            &M::timerPage,
            "Back_Timer",
            &M::Back_Timer,
            "Next_Timer",
            &M::Next_Timer,
            {"TIMER",
             "The countdown falls in real time,\neven in slow motion. At zero\nthe run ends.\n\n"
             "Perfect kills, time orbs and saved\npassers-by all add seconds.",
             {{"ui/hud/countdown_plate", {0.5f, 0.6f}, {300, 150}, Color::White(), false, "", "10"},
              {"effects/time_orb_00", {0.25f, 0.25f}, {90, 90}},
              {"effects/time_orb_01", {0.5f, 0.25f}, {90, 90}},
              {"effects/time_orb_02", {0.75f, 0.25f}, {90, 90}}},
             false}},
           {"DifficultyPage",
            &M::difficultyPage,
            "Back_Difficulty",
            &M::Back_Difficulty,
            "Next_Difficulty",
            &M::Next_Difficulty,
            {"DIFFICULTY",
             "Choose it on the game page.\n\nAssist Mode: score x0.5, 99 s\nNormal: x1, 25 s\nHard: x1.5, 20 s\n"
             "Very Hard: x2, 15 s\nHarakiri: x3, 10 s\n\nHarder levels are faster and send\nenemies closer together.",
             {{"ui/menu/skull", {0.5f, 0.55f}, {200, 200}}},
             false}},
           {"ResurrectionPage",
            &M::resurrectionPage,
            "Back_Resurrection",
            &M::Back_Resurrection,
            "Next_Resurrection",
            &M::Next_Resurrection,
            {"RESURRECTION",
             "The first death of a run offers a\nfree resurrection: rise again with a\nfull countdown and keep your "
             "score.\n\n"
             "Later deaths offer another only\nnow and then.",
             {{"ninja/resurrect_01", {0.5f, 0.46f}, body}, {"ui/menu/lotus", {0.2f, 0.8f}, {100, 100}}}}},
           {"CoinsPage",
            &M::coinsPage,
            "Back_Coins",
            &M::Back_Coins,
            "Next_Coins",
            &M::Next_Coins,
            {"COINS",
             "When a run ends your score turns\ninto coins: one for every 10 points.\n\n"
             "On the results screen a short video\ndoubles them.",
             {{"ui/menu/coin", {0.35f, 0.55f}, {170, 170}},
              {"ui/menu/coin", {0.6f, 0.6f}, {130, 130}},
              {"ui/icons/video", {0.8f, 0.4f}, {110, 110}}},
             false}},
           {"EquipmentPage",
            &M::equipmentPage,
            "Back_Equipment",
            &M::Back_Equipment,
            nullptr,
            nullptr,
            {"EQUIPMENT",
             "Buy items in the shop and fill your\nslots on the equip screen.\n\nPlates and the teardrop absorb a\n"
             "hit, charms multiply your points,\nand special and legendary items\nchange the whole run.",
             {{"items/steel_plate", {0.2f, 0.62f}, {120, 120}},
              {"items/komainu", {0.4f, 0.62f}, {120, 120}},
              {"items/undying_light_of_amaterasu", {0.6f, 0.62f}, {120, 120}},
              {"items/eight_span_mirror", {0.8f, 0.62f}, {120, 120}},
              {"ui/icons/shop", {0.35f, 0.25f}, {90, 90}},
              {"ui/icons/equip", {0.65f, 0.25f}, {90, 90}}},
             false}},
       }},
  };
}

// Makes the card with one button per topic and records it as the menu's mainMenu. Rows follow the
// order of the table, and the first row also becomes the starting focus.
void BuildTopicList(SceneObject* canvas, HowToPlayMenu* m, const std::vector<Topic>& topics) {
  using namespace ui;
  engine::Image* card = Picture(canvas, "HowToPlayTopics", At({0.5f, 0.47f}, {1100, 800}), "ui/screens/page_card");
  // The card's own object serves as the list. Title, intro and buttons are its children, so
  // switching this one object on or off shows or hides them all.
  SceneObject* list = &card->gameObject();
  m->mainMenu = list->ref();
  Label(list, "HowToPlayTitle", At({0.5f, 1.0f}, {900, 90}, {0, -72}), "HOW TO PLAY", 60, TextAlign::MiddleCenter,
        ui::kPageTitle);
  Label(list, "HowToPlayIntro", At({0.5f, 1.0f}, {900, 60}, {0, -150}), "Pick a topic.", 36, TextAlign::MiddleCenter,
        ui::kPageInk);
  // Heights are fractions of the 800 high card. The three topics land at 0.64, 0.44 and 0.24; a
  // step of 0.2 is 160 units, which leaves 30 between buttons 130 high. A fourth would come at
  // 0.04, only 32 units above the card's bottom edge, so adding a topic means changing the start,
  // the step or the button height.
  float y = 0.64f;
  for (const Topic& t : topics) {
    engine::Button* b = TextButton(list, t.openName, At({0.5f, y}, {680, 130}), t.caption, 48, Bind(m, t.open),
                                   "ui/menu/button_primary");
    // The icon lies over the button, so it is taken out of hit testing and a tap on it reaches the
    // button.
    Picture(&b->gameObject(), std::string(t.openName) + "Icon", At({0.0f, 0.5f}, {90, 90}, {80, 0}), t.icon)
        ->raycastTarget = false;
    // The caption is centred in the room right of the icon, so a long one never runs into it.
    if (auto* caption = b->gameObject().GetComponentInChildren<engine::Text>(true))
      if (auto* rt = caption->GetComponent<engine::RectTransform>()) {
        // Both edges move inwards, the left by 130 and the right by 20. A caption that spans the
        // 680 wide button keeps 530, and its centre shifts 55 to the right.
        rt->offsetMin.x += 130.0f;
        rt->offsetMax.x -= 20.0f;
      }
    // Return opens the first topic rather than pressing the close button above it.
    if (!list->GetComponent<PageFocus>()) list->AddComponent<PageFocus>()->first = b->ref<engine::Button>();
    y -= 0.2f;
  }
  // Hidden separately from the canvas, so activating the canvas alone does not bring up the list;
  // the list has to be switched on as well.
  list->SetActive(false);
}

}  // namespace

// Returns the canvas inactive, with the menu's fields and buttons wired. Each call builds a new
// canvas and, when the opener has a button, adds another listener to it, so call it once per
// opener.
SceneObject* BuildHowToPlay(SceneObject* opener) {
  using namespace ui;
  SceneObject* canvas = ui::Canvas("HowToPlayCanvas", 11);
  canvas->SetActive(false);  // opened by its button
  // Every handler below is bound to this one component, and the objects built below are stored in
  // its fields, so it has to exist before the list and the pages.
  auto* m = canvas->AddComponent<HowToPlayMenu>();
  auto* nav = canvas->AddComponent<engine::KeyboardNavigation>();
  Picture(canvas, "HowToPlayDim", Fill(), "", Color(0.05f, 0.03f, 0.04f, 0.6f));  // catches every tap behind it

  // One table feeds both steps, which keeps a list button and the container it is meant for in the
  // same row. It is local to this function and gone once the canvas is returned.
  const std::vector<Topic> topics = Topics();
  BuildTopicList(canvas, m, topics);
  for (const Topic& t : topics) {
    SceneObject* container = Rect(canvas, t.name, Fill());
    // The row's member pointer picks the field: for "ScoreMenu" this sets m->scoreMenu. Two rows
    // naming the same field would leave only the later container in it.
    m->*t.container = container->ref();
    // BuildPages gets the container, the menu and the page rows, and hands back the pages it made.
    // Each of them then gets its own TOPICS button, so the way back to the list is there on every
    // page, not just the first.
    for (SceneObject* page : BuildPages(container, m, t.pages))
      TextButton(page, "MainMenu", At({0.5f, 0.0f}, {320, 104}, {0, 82}), "TOPICS", 44,
                 Bind(m, &HowToPlayMenu::MainMenu), "ui/menu/button_secondary");
    // With each container off, no topic's pages show until its container is switched on, whatever
    // the state of the pages inside.
    container->SetActive(false);
  }
  // The way out, from the list or any page, top right like the screens' way back;
  // Escape presses it.
  engine::Button* exit = IconButton(canvas, "Exit", At({1.0f, 1.0f}, {130, 130}, {-100, -95}), "ui/icons/close",
                                    Bind(m, &HowToPlayMenu::Exit));
  // The navigation component was added before this button existed, so the link is made here, once
  // there is something to refer to.
  nav->backButton = exit->ref<engine::Button>();
  AddFocusFrame(canvas);

  // The opener may be null or carry no Button. Then no listener is added, and the caller must open
  // the returned canvas some other way.
  if (auto* b = opener ? opener->GetComponent<engine::Button>() : nullptr)
    b->onClick.AddListener(Bind(m, &HowToPlayMenu::HowToPlayButton));
  return canvas;
}

}  // namespace zanshin
