#include "game/scenes/GameScreen.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/effects/AndroidDPIManager.h"
#include "game/effects/TransitionManager.h"
#include "game/enemies/DeathWarning.h"
#include "game/enemies/EnemySpawner.h"
#include "game/menus/BlinkText.h"
#include "game/menus/SafeAreaPanel.h"
#include "game/records/StatsManager.h"
#include "game/run/GameManager.h"
#include "game/run/RunHud.h"
#include "game/run/TimeManager.h"
#include "game/scenes/EquipmentPanel.h"
#include "game/scenes/GameScreenScenery.h"
#include "game/scenes/Persistent.h"
#include "game/scenes/PlayControls.h"
#include "game/scenes/RunMenus.h"
#include "game/scenes/StrikeScene.h"
#include "game/scenes/TutorialScene.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/WorldTemplates.h"
#include "game/services/AdsManager.h"
#include "game/util/Assets.h"
#include "game/util/Manager.h"
#include "game/util/SpriteAnimation.h"
#include "game/world/Spawner.h"

namespace zanshin {

using engine::Color;
using engine::Engine;
using engine::SceneObject;

namespace {

// A label that pops on "StreakLevelUp". It runs on real time, like the countdown, so
// it keeps its pace in slow motion.
void AddPulse(SceneObject& label) {
  static engine::AnimatorControllerPtr pulse =
      engine::AnimatorController::LoadFromFile(AssetPath("anim/hud_pulse.json"));
  auto* anim = label.AddComponent<engine::Animator>();
  anim->controller = pulse;
  anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  anim->BindFloat("scale", [ref = label.ref()](float v) {
    if (auto* o = ref.get()) o->transform.localScale = {v, v, 1.0f};
  });
}

// The run's interface: score, countdown, pop-ups, streak, buttons and menus.
void BuildHud(GameManager& gm) {
  using namespace ui;
  SceneObject* canvas = ui::Canvas("GameCanvas", 0);
  // Desktop keys: the arrows and Return are the player's here, so only Escape is bound.
  canvas->AddComponent<engine::KeyboardNavigation>()->focusKeys = false;
  auto* hud = canvas->AddComponent<RunHud>();
  gm.hud = hud->ref<RunHud>();
  const Color gold = Color::FromRGBA8(255, 214, 120);

  // The top row (countdown, equipment, score, streak and their pop-ups) is laid out
  // for the full width and shrinks as one when a narrow safe area leaves less room.
  // Its parts stand where they would on a whole 1920 x 1080 screen: `top` places one
  // at a height of `f` of the screen.
  constexpr float kRowHeight = 320.0f, kScreenHeight = 1080.0f;
  SceneObject* row = Rect(canvas, "HudTopRow", At({0.5f, 1.0f}, {1920.0f, kRowHeight}, {0.0f, -kRowHeight * 0.5f}));
  row->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};  // it shrinks toward the top edge
  row->AddComponent<FitWidth>()->designWidth = 1920.0f;
  auto top = [&](float x, float f, glm::vec2 size, glm::vec2 offset = {0, 0}) {
    return At({x, 1.0f}, size, {offset.x, offset.y - (1.0f - f) * kScreenHeight});
  };

  // Score, top centre, with its pop-up below.
  SceneObject* scorePlate =
      &Picture(row, "ScorePlate", top(0.5f, 0.925f, {560, 140}), "ui/hud/score_plate")->gameObject();
  hud->scoreText = Label(scorePlate, "ScoreText", Fill(), "0", 76)->ref<engine::Text>();
  hud->incScoreText =
      Label(row, "IncScoreText", top(0.5f, 0.82f, {600, 70}), " ", 54, engine::TextAlign::MiddleCenter, gold)
          ->ref<engine::Text>();

  // The countdown, top left, with the time pop-up below it.
  SceneObject* clock =
      &Picture(row, "CountdownPlate", top(0.1f, 0.915f, {300, 150}), "ui/hud/countdown_plate")->gameObject();
  hud->timeRemainingText = Label(clock, "TimeRemainingText", Fill(), "", 92)->gameObject().ref();
  AddPulse(*hud->timeRemainingText);
  hud->incTimeText =
      Label(row, "IncTimeText", top(0.1f, 0.8f, {260, 70}), " ", 54, engine::TextAlign::MiddleCenter, Color::Green())
          ->ref<engine::Text>();

  // The streak bar, top right: frame, tinted fill, multiplier and fire.
  SceneObject* streakScreen = Rect(row, "StreakScreen", top(0.83f, 0.93f, {520, 66}));
  hud->streakScreen = streakScreen->ref();
  // The frame's dark body goes under the fill, its well showing where the bar is empty.
  Picture(streakScreen, "StreakFrame", Fill(), "ui/hud/streak_bar_frame");
  hud->streakFill =
      Picture(streakScreen, "StreakFill", Fill(), "ui/hud/streak_bar_fill", Color::Red())->ref<engine::Image>();
  hud->streakFill->fillAmount = 0.0f;
  hud->streakText = Label(streakScreen, "StreakText", At({1.0f, 0.5f}, {110, 90}, {-60, 0}), "1", 56,
                          engine::TextAlign::MiddleCenter, Color::White())
                        ->gameObject()
                        .ref();
  AddPulse(*hud->streakText);
  // The fire is drawn at a tenth of its size and scaled up ten times, so the Eight-Span
  // Mirror's scale of 12.5 makes it a quarter larger, not twelve times.
  hud->streakFire = Picture(streakScreen, "StreakFire", At({0.0f, 0.5f}, {11, 11}, {-40, 8}), "ui/hud/streak_fire")
                        ->gameObject()
                        .ref();
  hud->streakFire->transform.localScale = {10.0f, 10.0f, 1.0f};
  hud->streakOverlay = Rect(row, "StreakOverlay", top(0.83f, 0.93f, {540, 86}))->ref();
  hud->bestScoreBackground = Rect(canvas, "BestScoreBackground", At({0.5f, 0.76f}, {600, 60}))->ref();
  for (auto& r : {hud->streakScreen, hud->streakOverlay, hud->bestScoreBackground}) r->SetActive(false);

  // The strike, sprint and pause buttons are built with their handlers, by the player's
  // controls and the pause menu; until then the run's references to them stay empty.
  gm.assistMode = Rect(canvas, "AssistMode", At({0.5f, 0.3f}, {500, 80}))->ref();
  BuildEquipmentPanel(gm, canvas);
  // The equipment's icons sit in the top row between the countdown and the score.
  if (SceneObject* icons = Engine::Get().Find("EquipmentAll")) {
    icons->SetParent(row, false);
    auto* rt = icons->GetComponent<engine::RectTransform>();
    const Anchors a = top(rt->anchorMin.x, rt->anchorMin.y, rt->offsetMax - rt->offsetMin);
    rt->anchorMin = a.min;
    rt->anchorMax = a.max;
    rt->offsetMin = a.offsetMin;
    rt->offsetMax = a.offsetMax;
  }
  gm.deathMenu = Rect(canvas, "DeathMenu", Fill())->ref();
  for (auto& r : {gm.assistMode, gm.deathMenu}) r->SetActive(false);

  // The start prompt: a tap anywhere gives the start signal.
  engine::Button* start = PushButton(canvas, "StartGame", Fill(), "", Color(0, 0, 0, 0), {});
  auto* blink = start->gameObject().AddComponent<BlinkText>();
  start->onClick.AddListener([ref = blink->ref<BlinkText>()] {
    if (auto* b = ref.get()) b->StartGame();
  });
  SceneObject* panel =
      &Picture(&start->gameObject(), "StartPanel", At({0.5f, 0.42f}, {900, 170}), "ui/hud/start_prompt_panel")
           ->gameObject();
  hud->startText = Label(panel, "StartText", Fill(), PlayControls::keyboard ? "PRESS SPACE TO START" : "TAP TO START",
                         70, engine::TextAlign::MiddleCenter, gold)
                       ->ref<engine::Text>();
  blink->text = hud->startText;
  hud->startPrompt = start->gameObject().ref();
}

// The one place Escape is bound on the game screen: it presses the pause menu's
// button, which the pause menu's composition builds with its handler. Without a
// pause menu on the screen, Escape does nothing here.
void WireEscapeToPause() {
  auto& e = Engine::Get();
  SceneObject* canvas = e.Find("GameCanvas");
  SceneObject* pause = e.Find("PauseButton_OnClick");
  auto* nav = canvas ? canvas->GetComponent<engine::KeyboardNavigation>() : nullptr;
  auto* button = pause ? pause->GetComponent<engine::Button>() : nullptr;
  if (nav && button) nav->backButton = button->ref<engine::Button>();
}

void BuildGameScreen() {
  auto& e = Engine::Get();
  BuildPersistentManagers();

  SceneObject* gmObj = e.CreateObject("GameManager");
  auto* gm = gmObj->AddComponent<GameManager>();
  // Before the HUD: the ability buttons print their keys in keyboard play only.
  gm->isKeyboardAllowed = PlayControls::keyboard;
  gmObj->AddComponent<TimeManager>();
  gm->playerTemplate = e.FindTemplate("Prefabs/Player");
  BuildCameraAndScenery(*gm);

  SceneObject* spawnPos = e.CreateObject("PlayerSpawnPosition");
  spawnPos->transform.SetPosition({-100.0f, -50.0f, 0.0f});  // feet on the ground line
  gm->playerSpawnPosition = spawnPos->ref();

  // The group the Fish-Eyed Monocular moves: the enemies' spawn point hangs under it.
  SceneObject* spawnPositions = e.CreateObject("SpawnPositions");
  gm->spawnPositions = spawnPositions->ref();
  gm->enemySpawner = e.CreateObject("EnemySpawner", spawnPositions)->AddComponent<EnemySpawner>()->ref<EnemySpawner>();
  gm->TimeOrbSpawner = e.CreateObject("TimeOrbSpawner")->AddComponent<Spawner>()->ref<Spawner>();
  for (int i = 1; i <= 3; ++i)
    gm->cloudSpawners.push_back(
        e.CreateObject("CloudSpawner" + std::to_string(i))->AddComponent<Spawner>()->ref<Spawner>());

  SceneObject* warning = e.CreateObject("DeathWarning");
  warning->SetTag("DeathWarning");
  warning->AddComponent<DeathWarning>();
  SceneObject* mirror = e.CreateObject("DeathWarningMirror");
  mirror->SetTag("DeathWarningMirror");
  mirror->AddComponent<DeathWarning>();

  BuildWorldObjects(*gm);
  BuildHud(*gm);
  BuildTutorial(*gm);
  BuildStrike(*gm);
  BuildRunMenus(*gm);
  WireEscapeToPause();
  e.BuildPrototypes();  // the first spawns then build nothing
}

}  // namespace

void RegisterGameScreen(Engine& engine) {
  RegisterEffectTemplates(engine);
  RegisterEquipmentTemplates(engine);
  RegisterWorldTemplates(engine);
  RegisterStrikeTemplates(engine);
  engine.RegisterScene("GameScreen", BuildGameScreen);
}

}  // namespace zanshin
