#include "game/run/GameManager.h"

#include "game/items/InventoryManager.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/effects/DamageTextController.h"
#include "game/effects/DepthOfFieldEffect.h"
#include "game/enemies/DeathWarning.h"
#include "game/enemies/DestroyOffscreen.h"
#include "game/enemies/EnemySpawner.h"
#include "game/menus/AndroidDPIManager.h"
#include "game/menus/GameMenu.h"
#include "game/menus/MenuEffects.h"
#include "game/menus/TransitionManager.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/InputState.h"
#include "game/player/Jump.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/run/RunHud.h"
#include "game/run/RunRules.h"
#include "game/run/TimeManager.h"
#include "game/shared/PauseMenu.h"
#include "game/strike/RingShrink.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/Spawner.h"

namespace zanshin {

using engine::Color;
using engine::Engine;
using engine::SceneObject;

namespace {
void Show(const engine::Ref<SceneObject>& obj, bool on) {
  if (auto* o = obj.get()) o->SetActive(on);
}
void StopSound(const std::string& name) {
  if (Manager<SoundManager>()) Manager<SoundManager>()->Stop(name);
}
}  // namespace

RunHud& GameManager::Hud() const {
  // A run without a display (a bare test) talks to one that shows nothing.
  static RunHud none;
  RunHud* h = hud.get();
  return h ? *h : none;
}

// ------------------------------------------------------------------ lifecycle

void GameManager::Awake() {
  SetManager(this);
  SetManager<GameRun>(this);
  auto& e = Engine::Get();
  backgrounds.clear();
  for (auto* o : e.FindGameObjectsWithTag("Background_Parallax_Groups")) backgrounds.push_back(o->ref());
  if (auto* tm = GetComponent<TimeManager>()) timeManager = tm->ref<TimeManager>();
  if (auto* sensor = e.Find("NinjaSensorSpawner"))
    if (auto* ring = sensor->GetComponent<RingShrink>()) ringShrinkSpawner = ring->ref<RingShrink>();
  if (auto* tod = e.FindWithTag("TimeOfDay")) timeOfDay = tod->ref();
}

void GameManager::OnEnable() {
  AndroidDPIManager::SetGameScreenDPI();
  engine::Log::Info("Reset score stats");
  RunData::Instance()->ResetData();
  bestStreakCount = timeSurvived = 0;
  currPerfectKillCount = currGreatKillCount = currOkayKillCount = currAwfulKillCount = currDisgracefulKillCount = 0;
  isNewHighScore = false;
  speedMult = GameMenu::GetDifficultySpeedMult();
  timeStart = static_cast<float>(GameMenu::GetDifficultyStartTime());
  scoreMult = GameMenu::GetDifficultyScoreMult();
  ActivateEquipment();
}

void GameManager::Start() {
  PlaySound("ambient");
  auto& e = Engine::Get();
  if (isEightMirrorEquipped) {
    if (auto* o = e.FindWithTag("DeathWarningMirror")) deathObj = o->ref();
    Hud().EnlargeStreakFire();
  } else if (auto* o = e.FindWithTag("DeathWarning")) {
    deathObj = o->ref();
  }
  if (Manager<MenuEffects>()) e.Destroy(&Manager<MenuEffects>()->gameObject());
  if (auto* s = enemySpawner.get()) s->isActive = false;
  if (auto* s = TimeOrbSpawner.get()) s->isActive = false;
  for (auto& c : cloudSpawners)
    if (auto* s = c.get()) s->isActive = false;
  highestScore = StatsData::Instance()->highestScore;
  DamageTextController::Initialize();
  Hud().ClearPopUps();
  if (auto* dust = e.FindWithTag("FloatingDust"))
    if (auto* ps = dust->GetComponent<engine::ParticleSystem>()) dustParticles = ps->ref<engine::ParticleSystem>();
  numPlayerDeaths = 0;
  currNumScoreRoutines = 0;
  pendingAwards_.clear();
  if (Manager<TransitionManager>()) Manager<TransitionManager>()->CloseGameScreen();
  if (GameMenu::IsTutorialModeEnabled()) Show(tutorialMenu, true);
}

void GameManager::OnDisable() {
  engine::Log::Info("Set score stats");
  SettleScore();
  RunData* run = RunData::Instance();
  run->bestStreak = bestStreakCount;
  run->perfectKills = currPerfectKillCount;
  run->greatKills = currGreatKillCount;
  run->okayKills = currOkayKillCount;
  run->awfulKills = currAwfulKillCount;
  run->disgracefulKills = currDisgracefulKillCount;
  run->timeSurvived = timeSurvived;
  run->score = score;
  run->isNewHighScore = isNewHighScore;
  run->coinsEarned = 0;
  run->isDoubleCoinsButtonPressed = false;
  run->isEquipButtonPressed = false;
  run->ResetCharmData();
  StopSound("ambient");
  AndroidDPIManager::ResetDPI();
  // A break cut short by leaving the screen must not leave the game paused and frozen.
  if (breaksPlaying > 0) {
    breaksPlaying = 0;
    PauseMenu::isPaused = false;
    engine::Time::SetTimeScale(breakTimeScale_);
  }
}

void GameManager::OnDestroy() {
  if (Manager<GameManager>() == this) {
    ReleaseManager(this);
    ReleaseManager<GameRun>(this);
    gameStarted = false;
  }
}

// ------------------------------------------------------------------ frame tick

bool GameManager::CountdownColor(float remaining, bool flash, Color& out) {
  if (remaining <= 0.0f)
    out = Color::Red();
  else if (remaining > 10.0f)
    out = Color::White();
  else if (remaining > 5.0f)
    out = Color::Yellow();
  else
    return false;  // 0 < t <= 5 keeps the yellow it got below 10
  if (flash) out = Color::Green();
  return true;
}

template <class T>
T* GameManager::PlayerPart(SceneObject& p, engine::Ref<T>& found) const {
  // Components join at the end of the list and leave only when destroyed, so a live
  // one found before is still the player's first of its type.
  if (T* c = found.get(); c && &c->gameObject() == &p && c->isActiveAndEnabled()) return c;
  T* c = p.GetComponent<T>();
  found = c ? c->template ref<T>() : engine::Ref<T>();
  return c;
}

void GameManager::Update() {
  if (PauseMenu::isPaused) return;
  if (!gameStarted) {
    if (numPlayerDeaths != 0) {
      SceneObject* p = player.get();
      if (numPlayerDeaths >= 1 && p && p->activeInHierarchy()) {
        auto* dbe = PlayerPart(*p, playerDeath_);
        auto* pam = PlayerPart(*p, playerAnim_);
        if (dbe && dbe->isPlayerDead && !(pam && pam->isResurrecting)) {
          Show(equipmentAll, false);
          Show(deathMenu, true);
        }
      }
    } else if (isStarted) {
      if (Manager<DepthOfFieldEffect>()) Manager<DepthOfFieldEffect>()->SetDepthEffect(false);
      SetButtons(true);
      if (auto* tm = timeManager.get()) tm->ManipulateTime(speedMult, 1.0f);
      ResetGame();
      return;
    }
    if (currNumScoreRoutines == 0) {
      KeepBestScores();
      return;
    }
  } else if (auto* spawner = enemySpawner.get(); spawner && spawner->isActive) {
    if (appPauseFlag) {
      appPauseFlag = false;
      return;
    }
    CountDown();
  }
  Hud().ShowScore(score);
}

void GameManager::CountDown() {
  timeRemaining -= engine::Time::unscaledDeltaTime() * tigerSenseMult;
  engine::Text* label = Hud().Countdown();
  Color c;
  if (label && CountdownColor(timeRemaining, colorChangeFlag, c)) label->color = c;
  if (timeRemaining <= 0.0f) {
    timeRemaining = 0.0f;
    if (auto* p = player.get())
      if (auto* dbe = p->GetComponent<DestroyByEnemy>()) dbe->DestroyPlayer();
    PlaySound("timeOver");
  }
  tmp = FormatN0(static_cast<int64_t>(std::ceil(timeRemaining)));
  if (label && tmp != label->text) {
    timeSurvived += 1;
    if (tmp == "5" || tmp == "4" || tmp == "3" || tmp == "2" || tmp == "1") {
      PlaySound("timerCountdown");
      Hud().PulseCountdown();
    }
  }
  if (label) label->text = tmp;
}

// ------------------------------------------------------------------ run life

void GameManager::ResetGame() {
  auto& e = Engine::Get();
  Hud().ShowCountdown(true);
  if (auto* d = deathObj.get())
    if (auto* w = d->GetComponent<DeathWarning>()) w->StopEffect();
  StopSound("deathEffect1");
  StopSound("deathEffect2");
  for (auto* o : e.FindGameObjectsWithTag("ParticleEffects"))
    if (auto* iv = o->GetComponent<InstantVelocity>()) iv->ResetVelocity();

  glm::vec3 at = playerSpawnPosition ? playerSpawnPosition->transform.position() : glm::vec3(0.0f);
  SceneObject* p = playerTemplate ? SceneObjectUtil::Instantiate(*playerTemplate, at) : nullptr;
  player = p ? p->ref() : engine::Ref<SceneObject>();
  auto* dbe = p ? p->GetComponent<DestroyByEnemy>() : nullptr;
  if (dbe) dbe->isPlayerDead = false;

  if (auto* s = enemySpawner.get()) {
    s->ResetSpawner();
    s->isActive = true;
    s->StartEnemyGenerator();
  }
  if (auto* s = TimeOrbSpawner.get()) {
    s->ResetSpawner();
    s->isActive = true;
  }
  Hud().ShowStreakBar();
  Show(pauseButton, true);
  for (auto& c : cloudSpawners)
    if (auto* s = c.get()) {
      s->ResetSpawner();
      s->isActive = true;
    }

  if (p) {
    if (auto* off = p->GetComponent<DestroyOffscreen>()) off->DestroyCallback.Add(this, [this] { OnPlayerKilled(); });
    if (dbe) dbe->DestroyCallback.Add(this, [this] { OnPlayerKilled(); });
  }
  gameStarted = true;
  Hud().HideStartPrompt();

  // Awards of an earlier run on this screen are not this run's.
  currNumScoreRoutines -= static_cast<int32_t>(pendingAwards_.size());
  pendingAwards_.clear();
  score = 0;
  scoreNoResurrect = 0;
  timeRemaining = timeStart;
  if (auto* label = Hud().Countdown()) label->color = Color::White();

  if (auto* ring = ringShrinkSpawner.get()) ring->reset();
  if (p) {
    if (auto* input = p->GetComponent<InputState>()) input->Reset();
    if (auto* jump = p->GetComponent<Jump>()) {
      jump->isJumping = false;
      jump->StopAllRoutines();
    }
    if (auto* pam = p->GetComponent<PlayerAnimationManager>()) {
      pam->isAttacking = false;
      pam->StopAllRoutines();
    }
  }
  ResetStreak();
  SetButtons(true);
  SetDustParticle(1.0f);
  ResumeCloudSpeed();
}

void GameManager::SetButtons(bool val) {
  Show(attackButton, val);
  Show(sprintButton, val);
  if (GameMenu::GetDifficultyScoreMult() == 0.5f) Show(assistMode, val);
}

void GameManager::OnPlayerKilled() {
  engine::Log::Info("OnPlayerKilled is called");
  StopRun();
}

void GameManager::StopRun() {
  if (auto* s = enemySpawner.get()) {
    s->isActive = false;
    s->Stop();
  }
  if (auto* s = TimeOrbSpawner.get()) s->isActive = false;
  for (auto& c : cloudSpawners)
    if (auto* s = c.get()) s->isActive = false;
  if (auto* p = player.get()) {
    if (auto* off = p->GetComponent<DestroyOffscreen>()) off->DestroyCallback.Remove(this);
    if (auto* dbe = p->GetComponent<DestroyByEnemy>()) dbe->DestroyCallback.Remove(this);
  }
  if (auto* p = player.get())
    if (auto* body = p->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
  engine::Time::SetTimeScale(0.0f);
  gameStarted = false;
  Hud().ShowCountdown(false);
  numPlayerDeaths += 1;
}

void GameManager::EndGame() {
  numPlayerDeaths = 0;
  hasUsedResurrect = false;
  SceneObject* p = player.get();
  if (p) {
    engine::Log::Info("Destroying Player");
    SceneObjectUtil::Destroy(p);
  }
  Show(equipmentAll, true);
  Show(deathMenu, false);
  SceneObjectUtil::ResetPools();
  if (p) {
    if (auto* dbe = p->GetComponent<DestroyByEnemy>()) dbe->isPlayerDead = true;
    Engine::Get().Destroy(p);
  }
  // A run is told it ended once: given up from the death menu, its end came with the death.
  if (gameStarted)
    OnPlayerKilled();
  else
    StopRun();
  for (auto* enemy : Engine::Get().FindGameObjectsWithTag("Enemy")) SceneObjectUtil::Destroy(enemy);
  SettleScore();
}

void GameManager::RestartGameTest() {
  numPlayerDeaths = 0;
  hasUsedResurrect = false;
  if (auto* p = player.get()) {
    engine::Log::Info("Destroying Player");
    SceneObjectUtil::Destroy(p);
  }
  if (auto* tm = timeManager.get()) tm->ManipulateTime(speedMult, 1.0f);
  Show(equipmentAll, true);
  Show(deathMenu, false);
  ResetGame();
}

bool GameManager::IsPlayerSprinting() const {
  SceneObject* p = player.get();
  auto* pam = p ? PlayerPart(*p, playerAnim_) : nullptr;
  return pam && pam->isSprinting;
}

bool GameManager::IsPlayerDead() const {
  SceneObject* p = player.get();
  auto* dbe = p ? PlayerPart(*p, playerDeath_) : nullptr;
  return dbe && dbe->isPlayerDead;
}

bool GameManager::PlayerAliveCheck() const {
  SceneObject* p = player.get();
  if (!p) return false;
  auto* dbe = PlayerPart(*p, playerDeath_);
  return dbe && !dbe->isPlayerDead;
}

void GameManager::SlowCloudSpeed() {
  for (auto* o : Engine::Get().FindGameObjectsWithTag("Cloud"))
    if (auto* iv = o->GetComponent<InstantVelocity>()) iv->tigerSenseMult = 0.25f;
}

void GameManager::ResumeCloudSpeed() {
  for (auto* o : Engine::Get().FindGameObjectsWithTag("Cloud"))
    if (auto* iv = o->GetComponent<InstantVelocity>()) iv->tigerSenseMult = 1.0f;
}

void GameManager::ManipulateTime(float value, float duration) {
  if (auto* tm = timeManager.get()) tm->ManipulateTime(value, duration);
}

void GameManager::SetDustParticle(float val) {
  dustSpeed = val;
  if (auto* ps = dustParticles.get()) ps->speedMultiplier = val;
}

// ------------------------------------------------------------------ score and streak

int32_t GameManager::CharmScoreMult() const {
  // The equipped charm's score multiplier (the Komainu's; 1 for every other charm).
  const InventoryManager* inventory = Manager<InventoryManager>();
  return inventory && inventory->equippedCharm ? inventory->equippedCharm->GetScoreMult() : 1;
}

void GameManager::StartUpdateScore(int val) { StartRoutine(UpdateScore(val)); }

engine::Routine GameManager::UpdateScore(int val) {
  currNumScoreRoutines += 1;
  const uint64_t id = nextAwardId_++;
  pendingAwards_.push_back({id, val, false, 0});
  // Awards made while a pop-up shows wait for it to end, then go on together.
  const uint64_t behind = scorePopUpsEnded_;
  co_await engine::WaitUntil{[this, behind] {
    engine::Text* pop = Hud().ScorePopUp();
    return !pop || pop->text == " " || scorePopUpsEnded_ != behind;
  }};
  PendingAward* award = FindAward(id);
  if (!award) co_return;  // paid already: the run's score has been read
  engine::Text* label = Hud().ScorePopUp();
  RunHud::SetAlpha(label, 0.0f);
  const int64_t amount = ScoreAward(val, scoreMult, currStreakMult, CharmScoreMult());
  award->shown = true;
  award->amount = amount;
  const std::string text = amount < 0 ? "- " + FormatN0(-amount) : "+ " + FormatN0(amount);
  if (label) label->text = text;
  float elapsed = 0.0f;
  while (elapsed < (gameStarted ? 0.25f : 0.1f)) {
    RunHud::SetAlpha(Hud().ScorePopUp(), std::min(elapsed * 4.0f, 1.0f));
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSecondsRealtime{gameStarted ? 1.0f : 0.0f};
  if (!FindAward(id)) co_return;
  if (auto* l = Hud().ScorePopUp()) l->text = " ";
  scorePopUpsEnded_ += 1;
  PayAward(id, amount);
}

GameManager::PendingAward* GameManager::FindAward(uint64_t id) {
  for (PendingAward& a : pendingAwards_)
    if (a.id == id) return &a;
  return nullptr;
}

void GameManager::PayAward(uint64_t id, int64_t amount) {
  std::erase_if(pendingAwards_, [id](const PendingAward& a) { return a.id == id; });
  score += amount;
  scoreNoResurrect += amount;
  currNumScoreRoutines -= 1;
}

void GameManager::SettleScore() {
  if (!pendingAwards_.empty()) {
    // Paid in the order they were made, each at the multipliers it showed or would show now.
    const std::vector<PendingAward> due = pendingAwards_;
    for (const PendingAward& a : due)
      PayAward(a.id, a.shown ? a.amount : ScoreAward(a.val, scoreMult, currStreakMult, CharmScoreMult()));
    if (auto* l = Hud().ScorePopUp()) l->text = " ";
    scorePopUpsEnded_ += 1;
  }
  KeepBestScores();
}

void GameManager::KeepBestScores() {
  if (score > highestScore) {
    highestScore = score;
    isNewHighScore = true;
  }
  RunData* run = RunData::Instance();
  if (scoreNoResurrect > run->bestScoreNoResurrect) run->bestScoreNoResurrect = scoreNoResurrect;
  StatsData* stats = StatsData::Instance();
  if (scoreNoResurrect > stats->highestScoreNoResurrection) stats->highestScoreNoResurrection = scoreNoResurrect;
}

void GameManager::StartUpdateTime(int val) { StartRoutine(UpdateTime(val)); }

engine::Routine GameManager::UpdateTime(int val) {
  while (Hud().TimePopUp() && Hud().TimePopUp()->text != " ") {
    timeRemaining += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  RunHud::SetAlpha(Hud().TimePopUp(), 0.0f);
  if (auto* l = Hud().TimePopUp()) l->text = "+" + std::to_string(val);
  float elapsed = 0.0f;
  while (elapsed < 0.25f) {
    RunHud::SetAlpha(Hud().TimePopUp(), elapsed * 4.0f);
    elapsed += engine::Time::unscaledDeltaTime();
    timeRemaining += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  engine::Text* countdown = Hud().Countdown();
  Color remembered = countdown ? countdown->color : Color::White();
  if (countdown) countdown->color = Color::Green();
  colorChangeFlag = true;
  timeRemaining += static_cast<float>(val);
  co_await engine::WaitForSecondsRealtime{1.0f};
  if (auto* c = Hud().Countdown()) c->color = remembered;
  colorChangeFlag = false;
  if (auto* l = Hud().TimePopUp()) l->text = " ";
}

void GameManager::IncrementStreak() {
  currStreakCount += 1;
  if (currStreakCount > bestStreakCount) bestStreakCount = currStreakCount;
  UpdateStreakFill();
  RunHud& hud = Hud();
  if (!hud.streakFill || hud.StreakFillAmount() < 1.0f) return;
  if (currStreakMult != 5) {
    hud.HoldStreakFill(0.1f);
    if (currStreakMult == 6) {
      hud.HoldStreakFill(1.0f);
      return;  // the top level is held
    }
  }
  currStreakTier = std::min(currStreakTier + 1, 6);
  currStreakMult = std::min(currStreakMult + 1, 6);
  hud.ShowStreakLevel(currStreakMult);
  PlaySound("streakUp");
  hud.TintStreakBar(currStreakMult);
}

void GameManager::UpdateStreakFill() {
  StreakFill step = StreakFillStep(StreakStepsFor(isRabbitsFootEquipped), currStreakCount);
  Hud().AddStreakFill(step.add, step.red);
}

void GameManager::ResetStreak() {
  Hud().ResetStreakView();
  currStreakCount = 0;
  currStreakMult = 1;
  currStreakTier = 1;
}

void GameManager::EnemyPassed() {
  if (auto* s = enemySpawner.get()) s->UpdateEnemyCounter();
}
void GameManager::CitizenSaved() {
  if (auto* s = enemySpawner.get()) s->UpdateEnemyCounter();
}
void GameManager::StopEnemySpawner() {
  if (auto* s = enemySpawner.get()) s->isActive = false;
}

void GameManager::CountKill(int64_t& grade) {
  grade++;
  if (auto* s = enemySpawner.get()) s->UpdateEnemyCounter();
}
void GameManager::IncPerfectKill() { CountKill(currPerfectKillCount); }
void GameManager::IncGreatKill() { CountKill(currGreatKillCount); }
void GameManager::IncOkayKill() { CountKill(currOkayKillCount); }
void GameManager::IncAwfulKill() { CountKill(currAwfulKillCount); }

std::string GameManager::FormatTime(float value) {
  // The span's minutes, seconds and milliseconds parts (minutes wrap at the hour).
  long long ms = static_cast<long long>(std::llround(static_cast<double>(value) * 1000.0));
  if (ms < 0) ms = -ms;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%03lld", (ms / 60000) % 60, (ms / 1000) % 60, ms % 1000);
  return buf;
}

void GameManager::WriteState(nlohmann::json& out) const {
  out["timeRemaining"] = timeRemaining;
  out["timeSurvived"] = timeSurvived;
  out["score"] = score;
  out["highestScore"] = highestScore;
  out["scoreNoResurrect"] = scoreNoResurrect;
  out["gameStarted"] = gameStarted;
  out["isStarted"] = isStarted;
  out["numPlayerDeaths"] = numPlayerDeaths;
  out["hasUsedResurrect"] = hasUsedResurrect;
  out["timeStart"] = timeStart;
  out["speedMult"] = speedMult;
  out["scoreMult"] = scoreMult;
  out["tigerSenseMult"] = tigerSenseMult;
  out["isNewHighScore"] = isNewHighScore;
  out["currNumScoreRoutines"] = currNumScoreRoutines;
  out["colorChangeFlag"] = colorChangeFlag;
  out["currStreakCount"] = currStreakCount;
  out["currStreakMult"] = currStreakMult;
  out["currStreakTier"] = currStreakTier;
  out["bestStreakCount"] = bestStreakCount;
  out["currPerfectKillCount"] = currPerfectKillCount;
  out["currGreatKillCount"] = currGreatKillCount;
  out["currOkayKillCount"] = currOkayKillCount;
  out["currAwfulKillCount"] = currAwfulKillCount;
  out["currDisgracefulKillCount"] = currDisgracefulKillCount;
  out["tmp"] = tmp;
  out["player"] = player ? player->name : std::string();
  out["prevTimeScale"] = prevTimeScale;
  out["appPauseFlag"] = appPauseFlag;
  out["isDragonTeardropAvailable"] = isDragonTeardropAvailable;
  out["isSteelPlateAvailable"] = isSteelPlateAvailable;
  out["isLapisPlateAvailable"] = isLapisPlateAvailable;
  out["isRealgarPlateAvailable"] = isRealgarPlateAvailable;
  out["isRabbitsFootEquipped"] = isRabbitsFootEquipped;
  out["isHeavenlySwordEquipped"] = isHeavenlySwordEquipped;
  out["isUndyingLightEquipped"] = isUndyingLightEquipped;
  out["isEightMirrorEquipped"] = isEightMirrorEquipped;
  out["sprintMult"] = sprintMult;
  out["grandJewelSprintMult"] = grandJewelSprintMult;
  out["breaksPlaying"] = breaksPlaying;
  // Which half of each icon pair shows: the item, or its empty slot.
  auto shown = [](const engine::Ref<SceneObject>& equipped) {
    const SceneObject* o = equipped.get();
    return o && o->activeSelf();
  };
  out["dragonEquipped"] = shown(dragonEquipped);
  out["steelEquipped"] = shown(steelEquipped);
  out["lapisEquipped"] = shown(lapisEquipped);
  out["realgarEquipped"] = shown(realgarEquipped);
  out["undyingLightEquipped"] = shown(undyingLightEquipped);
  out["charmEquipped"] = shown(charmEquipped);
  if (const SceneObject* s = spawnPositions.get())
    out["spawnPositions"] = {s->transform.position().x, s->transform.position().y};
}

}  // namespace zanshin
