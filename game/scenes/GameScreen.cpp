#include "game/scenes/GameScreen.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/DeathWarning.h"
#include "game/enemies/EnemySpawner.h"
#include "game/menus/AndroidDPIManager.h"
#include "game/menus/BlinkText.h"
#include "game/menus/TransitionManager.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/InputState.h"
#include "game/player/Jump.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/run/GameManager.h"
#include "game/run/TimeManager.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/WorldTemplates.h"
#include "game/strike/RingShrink.h"
#include "game/world/DestroyOffscreen.h"
#include "game/world/RecycleSceneObject.h"
#include "game/world/Spawner.h"

namespace zanshin {

using engine::Color;
using engine::Engine;
using engine::SceneObject;

void BuildPersistentManagers() {
  auto& e = Engine::Get();
  if (!SoundManager::instance) e.CreateObject("SoundManager")->AddComponent<SoundManager>();
  if (!TransitionManager::instance) e.CreateObject("TransitionManager")->AddComponent<TransitionManager>();
  if (!AndroidDPIManager::instance) e.CreateObject("AndroidDPIManager")->AddComponent<AndroidDPIManager>();
}

namespace {

std::shared_ptr<engine::Template> PlayerTemplate() {
  return std::make_shared<engine::Template>(
      "Player",
      [](SceneObject& o) {
        o.AddComponent<RecycleSceneObject>();
        o.AddComponent<PlayerAnimationManager>();
        o.AddComponent<InputState>();
        o.AddComponent<Jump>();
        o.AddComponent<DestroyByEnemy>();
        o.AddComponent<DestroyOffscreen>();
      },
      "Player");
}

// The run's interface: score, countdown, pop-ups, streak, buttons and menus.
void BuildHud(GameManager& gm) {
  using namespace ui;
  SceneObject* canvas = ui::Canvas("GameCanvas", 0);
  const Color gold = Color::FromRGBA8(255, 214, 120);

  gm.scoreText = Label(canvas, "ScoreText", At({0.5f, 0.93f}, {600, 90}), "0", 72)->ref<engine::Text>();
  gm.incScoreText =
      Label(canvas, "IncScoreText", At({0.5f, 0.85f}, {600, 60}), " ", 48, engine::TextAlign::MiddleCenter, gold)
          ->ref<engine::Text>();
  gm.timeRemainingText = Label(canvas, "TimeRemainingText", At({0.08f, 0.92f}, {240, 110}), "", 96)->gameObject().ref();
  gm.incTimeText = Label(canvas, "IncTimeText", At({0.08f, 0.82f}, {240, 60}), " ", 48,
                         engine::TextAlign::MiddleCenter, Color::Green())
                       ->ref<engine::Text>();

  SceneObject* streakScreen = Rect(canvas, "StreakScreen", At({0.86f, 0.92f}, {420, 90}));
  gm.streakScreen = streakScreen->ref();
  Picture(streakScreen, "StreakBack", Fill(), "", Color(0, 0, 0, 0.45f));
  gm.streakFill = Picture(streakScreen, "StreakFill", Fill(), "", Color::Red())->ref<engine::Image>();
  gm.streakText = Label(streakScreen, "StreakText", At({0.9f, 0.5f}, {90, 90}), "1", 56)->gameObject().ref();
  gm.streakOverlay = Picture(canvas, "StreakOverlay", At({0.86f, 0.92f}, {430, 100}), "", Color(1, 1, 1, 0.08f))
                         ->gameObject()
                         .ref();
  gm.streakFire = Picture(streakScreen, "StreakFire", At({0.05f, 0.5f}, {60, 60}), "", Color(1, 0.45f, 0.1f, 0.9f))
                      ->gameObject()
                      .ref();
  gm.bestScoreBackground = Rect(canvas, "BestScoreBackground", At({0.5f, 0.78f}, {600, 60}))->ref();
  for (auto& r : {gm.streakScreen, gm.streakOverlay, gm.bestScoreBackground}) r->SetActive(false);

  gm.pauseButton = PushButton(canvas, "PauseButton_OnClick", At({0.965f, 0.8f}, {90, 90}), "", Color(1, 1, 1, 0.6f), {})
                       ->gameObject()
                       .ref();
  gm.attackButton = PushButton(canvas, "AttackButton", At({0.88f, 0.15f}, {220, 220}), "", Color(0.9f, 0.2f, 0.2f, 0.5f), {})
                        ->gameObject()
                        .ref();
  gm.sprintButton = PushButton(canvas, "SprintButton", At({0.12f, 0.15f}, {200, 200}), "", Color(1, 1, 1, 0.35f), {})
                        ->gameObject()
                        .ref();
  gm.assistMode = Rect(canvas, "AssistMode", At({0.5f, 0.3f}, {500, 80}))->ref();
  gm.equipmentAll = Rect(canvas, "EquipmentAll", At({0.2f, 0.92f}, {400, 80}))->ref();
  gm.deathMenu = Rect(canvas, "DeathMenu", Fill())->ref();
  gm.tutorialMenu = Rect(canvas, "TutorialMenu", Fill())->ref();
  for (auto& r : {gm.pauseButton, gm.attackButton, gm.sprintButton, gm.assistMode, gm.deathMenu, gm.tutorialMenu})
    r->SetActive(false);

  // The start prompt: pressing it gives the start signal.
  engine::Button* start = PushButton(canvas, "StartGame", Fill(), "", Color(0, 0, 0, 0), {});
  auto* blink = start->gameObject().AddComponent<BlinkText>();
  start->onClick.AddListener([ref = blink->ref<BlinkText>()] {
    if (auto* b = ref.get()) b->StartGame();
  });
  gm.startText = Label(&start->gameObject(), "StartText", At({0.5f, 0.42f}, {1200, 100}), "TAP TO START", 72)
                     ->ref<engine::Text>();
}

void BuildGameScreen() {
  auto& e = Engine::Get();
  BuildPersistentManagers();

  SceneObject* gmObj = e.CreateObject("GameManager");
  auto* gm = gmObj->AddComponent<GameManager>();
  gmObj->AddComponent<TimeManager>();
  gm->playerTemplate = e.FindTemplate("Prefabs/Player");

  e.CreateObject("NinjaSensorSpawner")->AddComponent<RingShrink>();

  SceneObject* spawnPos = e.CreateObject("PlayerSpawnPosition");
  spawnPos->transform.SetPosition({-100.0f, -48.0f, 0.0f});
  gm->playerSpawnPosition = spawnPos->ref();

  gm->enemySpawner = e.CreateObject("EnemySpawner")->AddComponent<EnemySpawner>()->ref<EnemySpawner>();
  gm->TimeOrbSpawner = e.CreateObject("TimeOrbSpawner")->AddComponent<Spawner>()->ref<Spawner>();
  for (int i = 1; i <= 3; ++i)
    gm->cloudSpawners.push_back(
        e.CreateObject("CloudSpawner" + std::to_string(i))->AddComponent<Spawner>()->ref<Spawner>());

  SceneObject* warning = e.CreateObject("DeathWarning");
  warning->tag = "DeathWarning";
  warning->AddComponent<DeathWarning>();
  SceneObject* mirror = e.CreateObject("DeathWarningMirror");
  mirror->tag = "DeathWarningMirror";
  mirror->AddComponent<DeathWarning>();

  BuildWorldObjects(*gm);
  BuildHud(*gm);
}

}  // namespace

void RegisterGameScreen(Engine& engine) {
  engine.RegisterTemplate("Prefabs/Player", PlayerTemplate());
  RegisterWorldTemplates(engine);
  engine.RegisterScene("GameScreen", BuildGameScreen);
}

}  // namespace zanshin
