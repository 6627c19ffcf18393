/*
 * Builds the overlays of a run in code and wires the player's death and abilities to the run's
 * manager. BuildRunMenus takes a GameManager whose references are already filled in, hangs the
 * pause menu, death menu, ability buttons, assist hints and death warnings on the objects they
 * point at, and passes the new widgets to the components that drive them. A part whose host object
 * is absent is skipped. AddPlayerDeathAndAbilities then copies references from the same manager to
 * the player's components; the pause button is one of them, so BuildRunMenus has to run first.
 * Tuning files override some of the default values on the way.
 */
#include "game/scenes/RunMenus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/Ability.h"
#include "game/abilities/AbilityUIController.h"
#include "game/abilities/FocusAbility.h"
#include "game/abilities/TigerSenseAbility.h"
#include "game/enemies/DeathWarning.h"
#include "game/menus/PageFocus.h"
#include "game/player/DestroyByEnemy.h"
#include "game/run/AssitModeManager.h"
#include "game/run/DeathMenu.h"
#include "game/run/GameManager.h"
#include "game/run/PauseMenu.h"
#include "game/run/RunHud.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/OneClipController.h"
#include "game/scenes/UiBuild.h"
#include "game/shared/Controls.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"
#include "game/util/Manager.h"
#include "game/util/SpriteAnimation.h"
#include "game/world/RecycleSceneObject.h"
#include "game/world/Spawner.h"

namespace zanshin {

namespace {

using engine::Color;
using engine::SceneObject;
using namespace ui;

// The palette shared by the builders below: gold for titles, key names and captions on secondary
// buttons, paper for text on the dark plates and primary buttons, ink for text on the paper panel
// and for the death word's shadow.
const Color kMenuGold = Color::FromRGBA8(255, 214, 120);
const Color kMenuPaper = Color::FromRGBA8(246, 236, 214);
const Color kMenuInk = Color::FromRGBA8(26, 16, 22);

// A wide menu button with its caption; the object is named after its handler.
engine::Button* MenuButton(SceneObject* parent, const std::string& name, const Anchors& a, const std::string& caption,
                           bool primary, std::function<void()> onClick) {
  // The one flag picks both the plate and the caption colour further down, so a caption keeps its
  // contrast with the plate under it.
  engine::Button* b = PushButton(parent, name, a, primary ? "ui/menu/button_primary" : "ui/menu/button_secondary",
                                 Color::White(), std::move(onClick));
  // The caption object takes the button's name plus "Label", which keeps the two apart in a lookup
  // by name.
  Label(&b->gameObject(), name + "Label", Fill(), caption, 54, engine::TextAlign::MiddleCenter,
        primary ? kMenuPaper : kMenuGold);
  return b;
}

// The PauseMenu component sits on the canvas, while the panel it shows and hides is a child.
// Hiding the panel at the end therefore leaves the component's own object active, ready for the
// pause button's click.
void BuildPauseMenu(GameManager& gm) {
  SceneObject* canvas = ui::Canvas("PauseCanvas", 20);
  auto* pm = canvas->AddComponent<PauseMenu>();
  // Found by name, so the in-play canvas has to exist by now. Without it the reference stays empty
  // and the pause button is placed on the pause canvas instead.
  if (SceneObject* hud = engine::Engine::Get().Find("GameCanvas")) pm->overlayCanvas = hud->ref();
  if (RunHud* hud = gm.hud.get()) pm->streakMultiplier = hud->streakText;

  // Top right, clear of the streak bar, on the in-play overlay so it is gone while paused.
  SceneObject* hud = pm->overlayCanvas ? pm->overlayCanvas.get() : canvas;
  // The click goes to PauseMenu although the button lives on another canvas; the two are joined by
  // the bound handler, not by the hierarchy.
  engine::Button* pause = PushButton(hud, "PauseButton_OnClick", At({0.965f, 0.79f}, {110, 110}), "ui/hud/btn_pause",
                                     Color::White(), Bind(pm, &PauseMenu::PauseButton_OnClick));
  // The manager keeps the reference so that others can reach the button;
  // AddPlayerDeathAndAbilities copies it to the player's death component. The button starts
  // hidden.
  gm.pauseButton = pause->gameObject().ref();
  gm.pauseButton->SetActive(false);

  SceneObject* menu = Rect(canvas, "PauseMenuPanel", Fill());
  pm->menu = menu->ref();
  Picture(menu, "PauseDim", Fill(), "", Color(0.02f, 0.01f, 0.04f, 0.62f));
  SceneObject* panel =
      &Picture(menu, "PausePanel", At({0.5f, 0.5f}, {860, 760}), "ui/menu/panel_lacquer")->gameObject();
  Picture(panel, "PauseTitleBand", At({0.5f, 0.86f}, {600, 112}), "ui/menu/title_band");
  Label(panel, "PauseTitle", At({0.5f, 0.86f}, {700, 110}), "PAUSED", 88, engine::TextAlign::MiddleCenter, kMenuGold);
  Label(panel, "PauseScoreCaption", At({0.3f, 0.68f}, {320, 60}), "SCORE", 40, engine::TextAlign::MiddleCenter,
        kMenuPaper);
  Label(panel, "PauseTimeCaption", At({0.7f, 0.68f}, {320, 60}), "TIME LEFT", 40, engine::TextAlign::MiddleCenter,
        kMenuPaper);
  // Both figures are handed over as object references, not as Text components. The "-1" is what
  // they read until a real value is written.
  pm->scoreText = Label(panel, "PauseScoreText", At({0.3f, 0.58f}, {360, 90}), "-1", 70)->gameObject().ref();
  pm->timeRemainingText = Label(panel, "PauseTimeText", At({0.7f, 0.58f}, {360, 90}), "-1", 70)->gameObject().ref();
  engine::Button* resume = MenuButton(panel, "ResumeButton_OnClick", At({0.5f, 0.38f}, {560, 130}), "RESUME", true,
                                      Bind(pm, &PauseMenu::ResumeButton_OnClick));
  MenuButton(panel, "QuitButton_OnClick", At({0.42f, 0.17f}, {420, 110}), "QUIT", false,
             Bind(pm, &PauseMenu::QuitButton_OnClick));
  // The button's own plate is fully transparent, so what the player sees is the icon. Both icons
  // are created on the same rectangle and handed over separately, so that one can be shown in
  // place of the other.
  engine::Button* sound = PushButton(panel, "SoundButton_OnClick", At({0.78f, 0.17f}, {130, 130}), "",
                                     Color(0, 0, 0, 0), Bind(pm, &PauseMenu::SoundButton_OnClick));
  pm->soundOnIcon = Picture(&sound->gameObject(), "SoundOnIcon", Fill(), "ui/icons/sound_on")->gameObject().ref();
  pm->soundOffIcon = Picture(&sound->gameObject(), "SoundOffIcon", Fill(), "ui/icons/sound_off")->gameObject().ref();
  // The key's name is looked up once, while the menu is being built; a binding changed later would
  // not alter this line.
  Label(panel, "PauseKeysHint", At({0.5f, 0.03f}, {760, 44}),
        "Esc or " + Controls::KeyLabel(Action::Pause) + " to resume", 30, engine::TextAlign::MiddleCenter,
        kMenuPaper.WithAlpha(0.7f));

  menu->AddComponent<engine::KeyboardNavigation>();
  menu->AddComponent<PageFocus>()->first = resume->ref<engine::Button>();
  ui::AddFocusFrame(menu);

  // The question is a child of the pause panel and fills it, so it belongs to the menu and goes
  // away with it.
  SceneObject* prompt = Rect(menu, "QuitPromptCanvas", Fill());
  pm->quitPromptCanvas = prompt->ref();
  Picture(prompt, "QuitDim", Fill(), "", Color(0.0f, 0.0f, 0.0f, 0.5f));
  SceneObject* ask = &Picture(prompt, "QuitPanel", At({0.5f, 0.5f}, {760, 420}), "ui/menu/panel_paper")->gameObject();
  Label(ask, "QuitQuestion", At({0.5f, 0.72f}, {680, 100}), "Leave this run?", 64, engine::TextAlign::MiddleCenter,
        kMenuInk);
  Label(ask, "QuitWarning", At({0.5f, 0.52f}, {680, 60}), "Your score will be lost.", 38,
        engine::TextAlign::MiddleCenter, kMenuInk.WithAlpha(0.75f));
  // QUIT wears the primary plate here, yet the focus starts on STAY, so a hasty Return does not
  // end the run.
  MenuButton(ask, "QuitYesButton", At({0.28f, 0.22f}, {300, 110}), "QUIT", true, Bind(pm, &PauseMenu::QuitYesButton));
  engine::Button* stay = MenuButton(ask, "QuitNoButton", At({0.72f, 0.22f}, {300, 110}), "STAY", false,
                                    Bind(pm, &PauseMenu::QuitNoButton));
  // The keys and the pad move the focus over the menu's buttons, and over the question's
  // alone while it is asked; each starts on its safe answer (RESUME, STAY).
  menu->GetComponent<engine::KeyboardNavigation>()->quietWhile = prompt->ref();
  prompt->AddComponent<engine::KeyboardNavigation>();
  prompt->AddComponent<PageFocus>()->first = stay->ref<engine::Button>();
  ui::AddFocusFrame(prompt);
  // The question has its own switch, separate from the menu's: showing the menu again does not
  // bring the question up with it. Both are hidden last, when their contents are complete.
  prompt->SetActive(false);
  menu->SetActive(false);
}

// Fills the root object the manager already holds, and does nothing without one. Whether the root
// itself is showing is left as it was. Several buttons share one place in the panel as
// alternatives, so at most one of those should be visible at a time.
void BuildDeathMenu(GameManager& gm) {
  SceneObject* root = gm.deathMenu.get();
  if (!root) return;
  auto* dm = root->AddComponent<DeathMenu>();
  // The arrows (or the pad) choose between its buttons and Return (or A) presses one:
  // the run's own keys are idle while the player lies dead.
  root->AddComponent<engine::KeyboardNavigation>();
  Picture(root, "DeathDim", Fill(), "", Color(0.05f, 0.0f, 0.02f, 0.55f));
  SceneObject* panel = &Picture(root, "DeathPanel", At({0.5f, 0.47f}, {900, 640}), "ui/menu/panel_death")->gameObject();
  Picture(panel, "DeathTitleBand", At({0.5f, 0.83f}, {640, 120}), "ui/menu/title_band");
  Label(panel, "DeathTitle", At({0.5f, 0.83f}, {760, 120}), "FALLEN", 100, engine::TextAlign::MiddleCenter, kMenuGold);
  Label(panel, "DeathSubtitle", At({0.5f, 0.69f}, {760, 56}), "Rise again and keep your score?", 40,
        engine::TextAlign::MiddleCenter, kMenuPaper);
  // Shares its place (0.5, 0.47) with the gift, the statue button and the empty NoResurrect
  // rectangle; this is the one left visible when the menu has been built.
  dm->resurrectButton =
      MenuButton(panel, "Resurrect", At({0.5f, 0.47f}, {600, 140}), "RESURRECT", true, Bind(dm, &DeathMenu::Resurrect))
          ->gameObject()
          .ref();
  // The gift's icon stands inside the plate's rounded left end and its caption is centred
  // in the room right of it; the plate is wider than the others by what the icon takes.
  {
    constexpr float kWidth = 720, kHeight = 140, kIcon = 110, kIconLeft = 45, kCaptionRight = 35;
    engine::Button* gift = PushButton(panel, "ResurrectGift", At({0.5f, 0.47f}, {kWidth, kHeight}),
                                      "ui/menu/button_primary", Color::White(), Bind(dm, &DeathMenu::ResurrectGift));
    dm->resurrectGiftButton = gift->gameObject().ref();
    // The icon is placed by its centre, measured from the plate's left edge: 45 + 110 / 2 = 100,
    // so it spans 45 to 155.
    Picture(&gift->gameObject(), "GiftIcon", At({0.0f, 0.5f}, {kIcon, kIcon}, {kIconLeft + kIcon / 2, 0}),
            "ui/menu/gift");
    // The caption begins where the icon ends: 45 + 110 = 155. Its width is 720 - 155 - 35 = 530
    // and its centre 155 + 265 = 420, so it ends at 685, 35 short of the plate's right edge.
    // Change the constants and both follow.
    const float captionLeft = kIconLeft + kIcon, captionWidth = kWidth - captionLeft - kCaptionRight;
    Label(&gift->gameObject(), "ResurrectGiftLabel",
          At({0.0f, 0.5f}, {captionWidth, kHeight}, {captionLeft + captionWidth / 2, 0}), "GIFT: RISE AGAIN", 54,
          engine::TextAlign::MiddleCenter, kMenuPaper);
  }
  dm->dieButton = MenuButton(panel, "Die", At({0.5f, 0.2f}, {440, 110}), "GIVE UP", false, Bind(dm, &DeathMenu::Die))
                      ->gameObject()
                      .ref();
  // Buttons of later items; the menu only ever hides them.
  dm->noResurrectButton = Rect(panel, "NoResurrect", At({0.5f, 0.47f}, {600, 140}))->ref();
  dm->useStatueButton =
      MenuButton(panel, "UseStatue", At({0.5f, 0.47f}, {600, 140}), "USE STATUE", true, Bind(dm, &DeathMenu::UseStatue))
          ->gameObject()
          .ref();
  // Like NoResurrect, a bare rectangle without plate, caption or handler. It gives the reference a
  // real object, which the loop below needs because it uses each one without checking it.
  dm->noUseStatueButton = Rect(panel, "NoUseStatue", At({0.5f, 0.2f}, {440, 110}))->ref();
  // These overlap the Resurrect and Die buttons, which stay visible as the opening pair.
  for (auto* b : {&dm->resurrectGiftButton, &dm->noResurrectButton, &dm->useStatueButton, &dm->noUseStatueButton})
    (*b)->SetActive(false);
}

// The three tier buttons in a row on the ground strip, below where enemies walk. They
// hang off the strike button so they show and hide with the on-screen controls. Each has its icon and the dark fill of
// its lock.
void BuildAbilityButtons(GameManager& gm) {
  // The strike button is the parent and the origin of the offsets below; without it there is
  // nowhere to put the tiers, so neither they nor their controller are made.
  SceneObject* attack = gm.attackButton.get();
  if (!attack) return;
  // The controller's object has no parent, unlike the buttons it serves, so hiding the strike
  // button does not hide the controller as well.
  SceneObject* host = engine::Engine::Get().CreateObject("AbilityButtons");
  auto* ui = host->AddComponent<AbilityUIController>();
  // One row per tier. The pointers lead to the controller's own fields, which the loop fills in
  // once the widgets exist, and to the method the button fires.
  struct Tier {
    const char* name;
    const char* icon;
    Action key;  // its key's name is printed on it
    // Measured from the centre of the strike button. The steps of 150 leave a gap of 18 between
    // buttons 132 wide.
    glm::vec2 offset;
    engine::Ref<engine::Button>* button;
    engine::Ref<engine::Image>* fill;
    void (AbilityUIController::*fire)();
  } tiers[] = {
      {"ActivateTier1",
       "ui/hud/ability_focus",
       Action::Ability1,
       {-850, 0},
       &ui->tier1,
       &ui->tier1Fill,
       &AbilityUIController::ActivateTier1},
      {"ActivateTier2",
       "ui/hud/ability_tiger_sense",
       Action::Ability2,
       {-700, 0},
       &ui->tier2,
       &ui->tier2Fill,
       &AbilityUIController::ActivateTier2},
      {"ActivateTier3",
       "ui/hud/ability_empty",
       Action::Ability3,
       {-550, 0},
       &ui->tier3,
       &ui->tier3Fill,
       &AbilityUIController::ActivateTier3},
  };
  for (const Tier& t : tiers) {
    engine::Button* b =
        PushButton(attack, t.name, At({0.5f, 0.5f}, {132, 132}, t.offset), t.icon, Color::White(), Bind(ui, t.fire));
    // A disabled button is greyed to about 60 percent but stays almost opaque, so its icon can
    // still be made out.
    b->disabledColor = Color(0.6f, 0.6f, 0.65f, 0.9f);
    engine::Image* fill =
        Picture(&b->gameObject(), std::string(t.name) + "Fill", Fill(), "ui/hud/cooldown_overlay", Color::White());
    // The overlay starts empty, so a tier does not look locked before its controller has set
    // anything.
    fill->fillAmount = 0.0f;
    *t.fill = fill->ref<engine::Image>();
    if (gm.isKeyboardAllowed) {
      // A longer key name ("Left Shift") grows leftwards from the corner.
      const std::string key = Controls::KeyLabel(t.key);
      // The right edge stays 22 past the anchor whatever the length. One letter gives the minimum
      // width 44 and a shift of 0, spanning -22 to 22. "Left Shift" has 10 characters, so the
      // width is 200 and the shift 22 - 100 = -78, spanning -178 to 22.
      const float w = std::max(44.0f, 20.0f * static_cast<float>(key.size()));
      Label(&b->gameObject(), std::string(t.name) + "Key", At({0.82f, 0.16f}, {w, 44}, {22.0f - w / 2.0f, 0}), key, 32,
            engine::TextAlign::MiddleCenter, kMenuGold);
    }
    *t.button = b->ref<engine::Button>();
  }
  ui->gameMgr = gm.ref<GameRun>();
}

// The assist level's hint panel under the score: one of four hints at a time. Each hint
// carries its own plate, so the panel with no hint shows nothing.
void BuildAssistPanel(GameManager& gm) {
  SceneObject* panel = gm.assistMode.get();
  if (!panel) return;
  // The badge stands inside the plate's rounded left end and the caption is centred in
  // the room right of it, which the longest caption ("SLIDE UNDER", "LET IT PASS") fills.
  constexpr float kWidth = 600, kHeight = 150, kBadge = 120, kBadgeLeft = 18, kGap = 10, kCaptionRight = 40;
  // Worked through: the caption starts at 18 + 120 + 10 = 148 and is 600 - 148 - 40 = 412 wide, so
  // it ends at 560. A larger badge or gap takes its room from the caption.
  constexpr float kCaptionLeft = kBadgeLeft + kBadge + kGap, kCaptionWidth = kWidth - kCaptionLeft - kCaptionRight;
  // The hints stretch to fill the panel, so the panel's own rectangle decides the plate's size. It
  // is overwritten here to agree with the constants the badge and caption are measured by.
  if (auto* rt = panel->GetComponent<engine::RectTransform>()) {
    Anchors a = At({0.5f, 0.66f}, {kWidth, kHeight});
    rt->anchorMin = a.min;
    rt->anchorMax = a.max;
    rt->offsetMin = a.offsetMin;
    rt->offsetMax = a.offsetMax;
  }
  auto* assist = panel->AddComponent<AssitModeManager>();
  // One row per hint; slot points at the AssitModeManager field that receives the finished object.
  struct Hint {
    const char* name;
    const char* sprite;
    const char* text;
    engine::Ref<SceneObject>* slot;
  } hints[] = {
      {"JumpMsg", "ui/hud/hint_jump", "JUMP OVER", &assist->jumpMsg},
      {"SlideMsg", "ui/hud/hint_slide", "SLIDE UNDER", &assist->slideMsg},
      {"AttackMsg", "ui/hud/hint_attack", "STRIKE IT", &assist->attackMsg},
      {"NoAttackMsg", "ui/hud/hint_no_attack", "LET IT PASS", &assist->noAttackMsg},
  };
  for (const Hint& h : hints) {
    SceneObject* msg = Rect(panel, h.name, Fill());
    Picture(msg, std::string(h.name) + "Plate", Fill(), "ui/hud/hint_panel");
    Picture(msg, std::string(h.name) + "Badge", At({0.0f, 0.5f}, {kBadge, kBadge}, {kBadgeLeft + kBadge / 2, 0}),
            h.sprite);
    Label(msg, std::string(h.name) + "Text",
          At({0.0f, 0.5f}, {kCaptionWidth, 90}, {kCaptionLeft + kCaptionWidth / 2, 0}), h.text, 58,
          engine::TextAlign::MiddleCenter, kMenuPaper);
    *h.slot = msg->ref();
    // Hidden once its reference is stored, so the panel starts with no hint showing.
    msg->SetActive(false);
  }
}

// Hidden until raised: "isVisible" shows the warning, "Warning" restarts its throb.
nlohmann::json DeathWarningGraph() {
  using nlohmann::json;
  // Wraps a list of keys as an alpha track. The trigger enters Strike from any state: alpha rises
  // to 1 by 0.08 s and falls to 0.8 at 0.35 s, then Shown loops between 0.8 and 0.5. Strike ends
  // on the value Shown begins with, so there is no jump. Both states leave for Hidden when
  // isVisible is false, so raising the trigger without setting isVisible lets the warning drop
  // straight back out.
  auto alpha = [](json keys) { return json{{"alpha", keys}}; };
  return {
      {"name", "DeathWarning"},
      {"parameters",
       json::array({{{"name", "isVisible"}, {"type", "bool"}}, {{"name", "Warning"}, {"type", "trigger"}}})},
      {"extraClips",
       json::array(
           {{{"name", "hidden"}, {"length", 0.1}, {"tracks", alpha(json::array({{{"t", 0}, {"v", 0}}}))}},
            {{"name", "strike"},
             {"length", 0.35},
             {"tracks", alpha(json::array({{{"t", 0}, {"v", 0}}, {{"t", 0.08}, {"v", 1}}, {{"t", 0.35}, {"v", 0.8}}}))},
             // The word lands as the frame flares.
             {"events", json::array({{{"t", 0.08}, {"name", "PlayDeathText"}}})}},
            {{"name", "throb"},
             {"length", 1.2},
             {"loop", true},
             {"tracks",
              alpha(json::array({{{"t", 0}, {"v", 0.8}}, {{"t", 0.6}, {"v", 0.5}}, {{"t", 1.2}, {"v", 0.8}}}))}}})},
      {"states", json::array({{{"name", "Hidden"}, {"clip", "hidden"}},
                              {{"name", "Strike"}, {"clip", "strike"}},
                              {{"name", "Shown"}, {"clip", "throb"}}})},
      {"defaultState", "Hidden"},
      {"transitions",
       json::array({{{"from", "Any State"}, {"to", "Strike"}, {"conditions", json::array({{{"param", "Warning"}}})}},
                    {{"from", "Strike"}, {"to", "Shown"}, {"exitTime", 1}},
                    {{"from", "Shown"},
                     {"to", "Hidden"},
                     {"conditions", json::array({{{"param", "isVisible"}, {"is", false}}})}},
                    {{"from", "Strike"},
                     {"to", "Hidden"},
                     {"conditions", json::array({{{"param", "isVisible"}, {"is", false}}})}}})},
  };
}

// The word over the fallen ninja: it slams in from large and settles, on real time so
// the death's slow motion does not drag it out. The pool recycles it between deaths.
struct DeathTextDef {
  // The defaults, which stand where the deathText section of the strike tuning gives no acceptable
  // value. The scale is relative to the settled size, 1.
  std::string text = "SLAIN";
  float fontSize = 150.0f;
  float punchSeconds = 0.18f;  // from large to settled
  float startScale = 1.8f;
};

// The template's builder: it turns a bare object into the word, with a root that is scaled and two
// texts below it, the shadow and the label.
void BuildDeathText(SceneObject& o) {
  DeathTextDef def;
  const DefReader r = DefReader(Tuning("strike"), "strike").Section("deathText");
  r.Read("text", def.text);
  r.Read("fontSize", def.fontSize, 1.0, 1000.0);
  // The lower bound keeps the clip's length above zero; the key times below are fractions of it
  // and would otherwise fall together.
  r.Read("punchSeconds", def.punchSeconds, 0.001, 10.0);
  r.Read("startScale", def.startScale, 0.01, 100.0);
  const float fontSize = def.fontSize, punch = def.punchSeconds, startScale = def.startScale;
  // Made on the first call and shared by later copies. The duration and starting scale are
  // therefore fixed from then on, while the text and font size are read again for each object
  // built.
  static engine::AnimatorControllerPtr slam = [&] {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "DeathTextSlam";
    clip->length = punch;
    clip->loop = false;
    // With the defaults the word starts at 1.8, shrinks slightly past its size to 0.92 at 0.126 s
    // and settles at 1 at 0.18 s. It is fully opaque by 0.072 s, well before it lands.
    clip->floats["scale"] = {{0.0f, startScale}, {0.7f * punch, 0.92f}, {punch, 1.0f}};
    clip->floats["alpha"] = {{0.0f, 0.0f}, {0.4f * punch, 1.0f}};
    return OneClipController("DeathText", "Slam", clip);
  }();
  o.AddComponent<RecycleSceneObject>();
  auto* rt = o.AddComponent<engine::RectTransform>();
  // Both anchors sit at the parent's centre, so the offsets alone give the size: a box 1400 wide
  // and 220 high around that point.
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->offsetMin = {-700.0f, -110.0f};
  rt->offsetMax = {700.0f, 110.0f};
  SceneObject* shadowObj = engine::Engine::Get().CreateObject("DeathTextShadow", &o);
  shadowObj->layer = kUiLayer;
  auto* srt = shadowObj->AddComponent<engine::RectTransform>();
  srt->Stretch();
  // Equal offsets on a stretched rectangle move it without resizing it: 6 to the right and 6 down.
  srt->offsetMin = srt->offsetMax = {6.0f, -6.0f};
  auto* shadow = shadowObj->AddComponent<engine::Text>();
  SceneObject* labelObj = engine::Engine::Get().CreateObject("DeathText", &o);
  labelObj->layer = kUiLayer;
  labelObj->AddComponent<engine::RectTransform>()->Stretch();
  auto* label = labelObj->AddComponent<engine::Text>();
  // Both texts get the same words, size and alignment, so the shadow matches the label; the
  // colours are set apart afterwards.
  for (auto* text : {shadow, label}) {
    text->text = def.text;
    text->fontSize = fontSize;
    text->alignment = engine::TextAlign::MiddleCenter;
  }
  shadow->color = kMenuInk;
  label->color = Color::FromRGBA8(236, 64, 52);
  auto* anim = o.AddComponent<engine::Animator>();
  anim->controller = slam;
  anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  // Scaling the root carries shadow and label along together. The callbacks hold references and
  // test them before use, because the animator may outlast what it drives.
  anim->BindFloat("scale", [ref = o.ref()](float v) {
    if (auto* obj = ref.get()) obj->transform.localScale = {v, v, 1.0f};
  });
  // Alpha is not passed down from the root, so it is written to each text. The colour's other
  // channels are left as they are.
  anim->BindFloat("alpha", [s = shadow->ref<engine::Text>(), l = label->ref<engine::Text>()](float a) {
    if (auto* x = s.get()) x->color.a = a;
    if (auto* x = l.get()) x->color.a = a;
  });
}

// The two death warnings: the red frame, and with the Eight-Span Mirror its own frame.
// They sit on the camera so they cover the view however it shakes.
void BuildDeathWarnings() {
  auto& e = engine::Engine::Get();
  SceneObject* cam = e.FindWithTag("MainCamera");
  // Built once and shared by both warnings, and kept for later runs.
  static engine::AnimatorControllerPtr graph = BuildSpriteController("ui", DeathWarningGraph());
  // The engine keeps templates by name, and this builder can run again for another run, so an
  // existing registration is reused.
  if (!e.FindTemplate("Prefabs/DeathText"))
    e.RegisterTemplate("Prefabs/DeathText",
                       std::make_shared<engine::Template>("DeathText", BuildDeathText, "Untagged", kUiLayer));
  const engine::Template* deathText = e.FindTemplate("Prefabs/DeathText");
  for (auto [tag, sprite, mirror] : {std::tuple{"DeathWarning", "ui/death_warning", false},
                                     std::tuple{"DeathWarningMirror", "ui/death_warning_mirror", true}}) {
    // The warnings are expected to be in the scene already, found by tag; one that is absent is
    // passed over and the other is still set up.
    SceneObject* o = e.FindWithTag(tag);
    if (!o) continue;
    if (cam) o->SetParent(cam, false);
    // Set after the parenting, since the position is relative to the new parent: centred on the
    // camera, 10 units along its z axis.
    o->transform.localPosition = {0.0f, 0.0f, 10.0f};
    SceneObject* art = e.CreateObject("Art", o);
    SpriteSetup s;
    s.sprite = SpriteName(sprite);
    // Slightly more than the view. A half height of 80 gives 160 by about 284 at 16:9, so the
    // frame reaches about a unit or two past each edge and leaves no gap.
    s.size = {288.0f, 162.0f};
    s.pivot = {0.5f, 0.5f};
    s.sortingOrder = 90;
    // Invisible from the start, in agreement with the graph's Hidden state, so nothing flashes
    // before the animator first runs.
    s.color = Color::White().WithAlpha(0.0f);
    engine::SpriteRenderer* r = AddSprite(*art, s);
    engine::Animator* anim = AddSpriteAnimator(*art, *r, graph);
    if (auto* w = o->GetComponent<DeathWarning>()) {
      w->isMirror = mirror;
      // The Eight-Span Mirror's view is a quarter wider and taller (its camera's half
      // height 100 against 80): the frame grows as much, so it rims the whole view.
      float grow = w->mirrorScale.x;  // the same both ways
      // One number serves both axes, which keeps the frame's proportions; a refused value leaves
      // the component's own x. At 1.25 the frame is 360 by 202.5, against a mirror view 200 high.
      DefReader(Tuning("presentation"), "presentation").Section("deathWarning").Read("mirrorScale", grow, 1.0, 4.0);
      w->mirrorScale = {grow, grow};
      w->deathTextTemplate = deathText;
      // The animator is on the art child and DeathWarning on its parent, so the strike clip's
      // event has to be passed on by hand. The name must match the one in DeathWarningGraph.
      anim->BindEvent("PlayDeathText", [ref = w->ref<DeathWarning>()](const engine::AnimationEventArg&) {
        if (auto* dw = ref.get()) dw->PlayDeathText();
      });
    }
  }
}

}  // namespace

// Call this once the manager's HUD, strike button, death menu and assist panel are set, because
// the steps read them as they stand at that moment and do not come back for one that arrives
// later.
void BuildRunMenus(GameManager& gm) {
  // Found by tag by the abilities.
  gm.gameObject().SetTag("GameManager");
  if (auto* orbs = gm.TimeOrbSpawner.get()) orbs->gameObject().SetTag("OrbSpawner");
  BuildPauseMenu(gm);
  BuildDeathMenu(gm);
  BuildAbilityButtons(gm);
  BuildAssistPanel(gm);
  BuildDeathWarnings();
}

// Adds the abilities even when there is no manager; in that case the references to spawners,
// backgrounds and HUD parts are simply not filled in.
void AddPlayerDeathAndAbilities(SceneObject& player) {
  const DefReader t(Tuning("abilities"), "abilities");
  GameManager* gm = Manager<GameManager>();
  if (auto* death = player.GetComponent<DestroyByEnemy>()) {
    const SpriteClipInfo* clip = FindSpriteClip("ninja/death");
    // The length follows the art, so a longer death clip needs no change here. A clip that is
    // absent or has no length counts as 1 second.
    death->deathAnimation = clip && clip->length() > 0.0f ? clip->length() : 1.0f;
    t.Read("deathAnimationSpeed", death->deathAnimationSpeed, 0.01, 100.0);
    // The references are copied as they are now, so a spawner or HUD part assigned to the manager
    // afterwards would not reach the player. The backgrounds come from the class, not from this
    // instance.
    if (gm) {
      death->enemySpawner = gm->enemySpawner;
      death->timeOrbSpawner = gm->TimeOrbSpawner;
      death->backgrounds = GameManager::backgrounds;
      if (RunHud* hud = gm->hud.get()) {
        death->streakOverlay = hud->streakOverlay;
        death->streakScreen = hud->streakScreen;
      }
      // Filled in by BuildPauseMenu; before that there is nothing to copy.
      death->pauseButton = gm->pauseButton;
    }
  }
  player.AddComponent<NullAbility>();
  auto* focus = player.AddComponent<FocusAbility>();
  // Each ability's own initialisers are its defaults; a refused value keeps them.
  const DefReader f = t.Section("focus");
  // Read without limits, unlike the two times below, which may be zero but not negative.
  f.Read("distance", focus->distance);
  f.Read("effectDuration", focus->effectDuration, 0.0, kTuningLimit);
  f.Read("cooldownTime", focus->cooldownTime, 0.0, kTuningLimit);
  auto* tiger = player.AddComponent<TigerSenseAbility>();
  const DefReader g = t.Section("tigerSense");
  // The lower bound refuses zero and negative multipliers.
  g.Read("mult", tiger->mult, 1e-3, kTuningLimit);
  g.Read("effectDuration", tiger->effectDuration, 0.0, kTuningLimit);
  g.Read("cooldownTime", tiger->cooldownTime, 0.0, kTuningLimit);
  if (gm) {
    tiger->enemySpawner = gm->enemySpawner;
    tiger->backgrounds = GameManager::backgrounds;
  }
  // Comes last, when the three abilities and their tuned values are already on the player.
  player.AddComponent<AbilityController>();
}

}  // namespace zanshin
