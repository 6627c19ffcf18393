/*
 * Drives one run on the game screen from start to settled score. Update is the hub: it starts a
 * run through ResetGame, counts the time down while the run lasts, and brings up the death menu
 * after StopRun. The static gameStarted and numPlayerDeaths together tell it which of these phases
 * it is in. Points take a slower path: each award is a routine that waits for the score pop-up,
 * with an entry in pendingAwards_ until it is paid, so SettleScore can pay what is still waiting
 * before the score is saved.
 */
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
#include "game/effects/AndroidDPIManager.h"
#include "game/effects/DamageTextController.h"
#include "game/effects/DepthOfFieldEffect.h"
#include "game/effects/MenuEffects.h"
#include "game/effects/TransitionManager.h"
#include "game/enemies/DeathWarning.h"
#include "game/enemies/DestroyOffscreen.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/InputState.h"
#include "game/player/Jump.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/records/DifficultyTable.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/run/PauseMenu.h"
#include "game/run/RunHud.h"
#include "game/run/RunRules.h"
#include "game/run/TimeManager.h"
#include "game/strike/RingShrink.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/Spawner.h"

namespace zanshin {

using engine::Color;
using engine::Engine;
using engine::SceneObject;

RunHud& GameManager::Hud() const {
  // A run without a display (a bare test) talks to one that shows nothing.
  static RunHud none;
  // Looked up at each call, so callers can chain on Hud() without a null check even after the
  // display has gone.
  RunHud* h = hud.get();
  return h ? *h : none;
}

// ------------------------------------------------------------------ lifecycle

void GameManager::Awake() {
  // Registered under both types, so a lookup of GameRun finds this object too; OnDestroy has to
  // release both.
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
  runScore.ResetTallies();
  runClock.timeSurvived = 0;
  speedMult = DifficultyTable::GetDifficultySpeedMult();
  // Only the starting amount is set here; ResetGame copies it into timeRemaining when a run
  // begins.
  runClock.timeStart = static_cast<float>(DifficultyTable::GetDifficultyStartTime());
  scoreMult = DifficultyTable::GetDifficultyScoreMult();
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
  // The spawners stay idle until ResetGame switches them on, so nothing is spawned by them before
  // the run starts.
  if (auto* s = enemySpawner.get()) s->isActive = false;
  if (auto* s = TimeOrbSpawner.get()) s->isActive = false;
  for (auto& c : cloudSpawners)
    if (auto* s = c.get()) s->isActive = false;
  runScore.highestScore = StatsData::Instance()->highestScore;
  DamageTextController::Initialize();
  Hud().ClearPopUps();
  if (auto* dust = e.FindWithTag("FloatingDust"))
    if (auto* ps = dust->GetComponent<engine::ParticleSystem>()) dustParticles = ps->ref<engine::ParticleSystem>();
  numPlayerDeaths = 0;
  runScore.currNumScoreRoutines = 0;
  // Emptied together with the routine count above, because each entry stands for one counted
  // routine.
  pendingAwards_.clear();
  if (Manager<TransitionManager>()) Manager<TransitionManager>()->CloseGameScreen();
  if (DifficultyTable::IsTutorialModeEnabled()) Show(tutorialMenu, true);
}

void GameManager::OnDisable() {
  engine::Log::Info("Set score stats");
  // Comes first, so that awards still waiting for their pop-up are in the score before SaveTo
  // copies it into the run data.
  SettleScore();
  RunData* run = RunData::Instance();
  runScore.SaveTo(*run);
  run->timeSurvived = runClock.timeSurvived;
  run->coinsEarned = 0;
  run->isDoubleCoinsButtonPressed = false;
  run->isEquipButtonPressed = false;
  run->ResetCharmData();
  StopSound("ambient");
  AndroidDPIManager::ResetDPI();
  // A break cut short by leaving the screen must not leave the game paused and frozen.
  equipment.EndBreaks();
}

void GameManager::OnDestroy() {
  // If a newer manager has already taken the place, its registration and the shared gameStarted
  // flag must be left alone.
  if (Manager<GameManager>() == this) {
    ReleaseManager(this);
    ReleaseManager<GameRun>(this);
    gameStarted = false;
  }
}

// ------------------------------------------------------------------ frame tick

template <class T>
T* GameManager::PlayerPart(SceneObject& p, engine::Ref<T>& found) const {
  // Components join at the end of the list and leave only when destroyed, so a live
  // one found before is still the player's first of its type.
  if (T* c = found.get(); c && &c->gameObject() == &p && c->isActiveAndEnabled()) return c;
  // Reached when the remembered part is gone, disabled or belongs to an earlier player. A missing
  // part is remembered as empty, so the next call searches again.
  T* c = p.GetComponent<T>();
  found = c ? c->template ref<T>() : engine::Ref<T>();
  return c;
}

// Takes one of three paths: after a death it waits to show the death menu, before a run it starts
// one once isStarted is set, and during a run it counts down. Does nothing while the game is
// paused.
void GameManager::Update() {
  if (PauseMenu::isPaused) return;
  if (!gameStarted) {
    if (numPlayerDeaths != 0) {
      SceneObject* p = player.get();
      if (numPlayerDeaths >= 1 && p && p->activeInHierarchy()) {
        auto* dbe = PlayerPart(*p, playerDeath_);
        auto* pam = PlayerPart(*p, playerAnim_);
        // The menu waits while a resurrection animation plays; a player without an animation
        // manager counts as not resurrecting.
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
    // The best score is compared only once no award is outstanding. Until then the code falls
    // through, so the shown score keeps following the awards as they are paid.
    if (runScore.currNumScoreRoutines == 0) {
      runScore.KeepBest(*RunData::Instance(), *StatsData::Instance());
      return;
    }
  } else if (auto* spawner = enemySpawner.get(); spawner && spawner->isActive) {
    // A raised flag costs one whole frame: it is lowered here, and neither the countdown nor the
    // score display is touched until the next.
    if (appPauseFlag) {
      appPauseFlag = false;
      return;
    }
    CountDown();
  }
  Hud().ShowScore(runScore.score);
}

void GameManager::CountDown() {
  if (runClock.Drain(timeRemaining, tigerSenseMult, Hud())) {
    if (auto* p = player.get())
      if (auto* dbe = p->GetComponent<DestroyByEnemy>()) dbe->DestroyPlayer();
    PlaySound("timeOver");
  }
  runClock.ShowSeconds(timeRemaining, Hud());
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

  // Without a spawn position the player appears at the origin. Without a template there is no
  // player, and the steps below that need one are skipped.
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
    // Leaving the screen and being killed report to the same handler. Both are added under `this`
    // as the key, which StopRun uses to remove them.
    if (auto* off = p->GetComponent<DestroyOffscreen>()) off->DestroyCallback.Add(this, [this] { OnPlayerKilled(); });
    if (dbe) dbe->DestroyCallback.Add(this, [this] { OnPlayerKilled(); });
  }
  gameStarted = true;
  Hud().HideStartPrompt();

  // Awards of an earlier run on this screen are not this run's.
  runScore.currNumScoreRoutines -= static_cast<int32_t>(pendingAwards_.size());
  // The routines behind these entries may still wake; they find no entry and leave without
  // lowering the count, so it was lowered above by the size of the list. With two awards waiting,
  // a count of 2 becomes 0.
  pendingAwards_.clear();
  runScore.ResetPoints();
  timeRemaining = runClock.timeStart;
  if (auto* label = Hud().Countdown()) label->color = Color::White();

  if (auto* ring = ringShrinkSpawner.get()) ring->reset();
  if (p) {
    if (auto* input = p->GetComponent<InputState>()) input->Reset();
    if (auto* jump = p->GetComponent<Jump>()) {
      // The flag is cleared by hand because a routine stopped halfway can no longer do it;
      // isAttacking below is treated the same way.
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
  // 0.5 is exact in a float, so the comparison holds for a table value of 0.5. At other
  // multipliers the assist object is left as it was, even when the buttons are hidden.
  if (DifficultyTable::GetDifficultyScoreMult() == 0.5f) Show(assistMode, val);
}

void GameManager::OnPlayerKilled() {
  engine::Log::Info("OnPlayerKilled is called");
  StopRun();
}

// Halts the run without destroying the player, so that the death menu can still resurrect it.
// EndGame calls it too, when the run had already stopped.
void GameManager::StopRun() {
  if (auto* s = enemySpawner.get()) {
    s->isActive = false;
    s->Stop();
  }
  if (auto* s = TimeOrbSpawner.get()) s->isActive = false;
  for (auto& c : cloudSpawners)
    if (auto* s = c.get()) s->isActive = false;
  if (auto* p = player.get()) {
    // Unhooked at the first report, so that destroying the same player later does not count as a
    // second death.
    if (auto* off = p->GetComponent<DestroyOffscreen>()) off->DestroyCallback.Remove(this);
    if (auto* dbe = p->GetComponent<DestroyByEnemy>()) dbe->DestroyCallback.Remove(this);
  }
  if (auto* p = player.get())
    if (auto* body = p->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
  // Freezes scaled time only. The score and time pop-ups run on unscaled time and go on.
  engine::Time::SetTimeScale(0.0f);
  gameStarted = false;
  Hud().ShowCountdown(false);
  // A count other than zero sends Update down the death path instead of starting a new run.
  numPlayerDeaths += 1;
}

void GameManager::EndGame() {
  // StopRun raises this again below, so the count is 1 when EndGame returns and Update does not
  // start a new run by itself.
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
  // Cleared after the spawner has been stopped.
  for (auto* enemy : Engine::Get().FindGameObjectsWithTag("Enemy")) SceneObjectUtil::Destroy(enemy);
  // Pays the waiting awards now, since the results screen may be loaded right after this call.
  SettleScore();
}

// Starts over in place without StopRun or SettleScore, so awards still waiting are dropped by
// ResetGame and not paid.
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

// Not the opposite of IsPlayerDead: with no player, or one without DestroyByEnemy, both return
// false.
bool GameManager::PlayerAliveCheck() const {
  SceneObject* p = player.get();
  if (!p) return false;
  auto* dbe = PlayerPart(*p, playerDeath_);
  return dbe && !dbe->isPlayerDead;
}

// Reaches only the clouds found at this moment; ResumeCloudSpeed puts the multiplier back to 1.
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
  // Kept even when there is no dust system to apply it to.
  dustSpeed = val;
  if (auto* ps = dustParticles.get()) ps->speedMultiplier = val;
}

// ------------------------------------------------------------------ score and streak

int32_t GameManager::CharmScoreMult() const {
  // The equipped charm's score multiplier (the Komainu's; 1 for every other charm).
  const InventoryManager* inventory = Manager<InventoryManager>();
  // With no inventory or no charm equipped the result is 1 as well.
  return inventory && inventory->equippedCharm ? inventory->equippedCharm->GetScoreMult() : 1;
}

void GameManager::StartUpdateScore(int val) { StartRoutine(UpdateScore(val)); }

// Shows one award in the pop-up and then pays it. The routine may be overtaken at each wait by
// SettleScore or ResetGame, so it looks its entry up again by id before going on.
engine::Routine GameManager::UpdateScore(int val) {
  runScore.currNumScoreRoutines += 1;
  // An id and not an index or pointer, since entries move when others are added or erased.
  const uint64_t id = nextAwardId_++;
  pendingAwards_.push_back({id, val, false, 0});
  // Awards made while a pop-up shows wait for it to end, then go on together.
  const uint64_t behind = scorePopUpsEnded_;
  // A text of one space marks the pop-up as free. The count is needed as well: if A shows while
  // the count is 4, B and C both note 4; A's end makes it 5, B fills the label, and C still passes
  // because 5 differs from 4.
  co_await engine::WaitUntil{[this, behind] {
    engine::Text* pop = Hud().ScorePopUp();
    return !pop || pop->text == " " || scorePopUpsEnded_ != behind;
  }};
  PendingAward* award = FindAward(id);
  if (!award) co_return;  // paid already: the run's score has been read
  engine::Text* label = Hud().ScorePopUp();
  RunHud::SetAlpha(label, 0.0f);
  // Fixed here at the multipliers of this moment; a streak that changes during the pop-up does not
  // alter the amount.
  const int64_t amount = ScoreAward(val, scoreMult, runScore.currStreakMult, CharmScoreMult());
  // Noted in the entry so that SettleScore pays exactly what the player saw. The pointer must not
  // be used past the next wait, when the list may have changed.
  award->shown = true;
  award->amount = amount;
  const std::string text = amount < 0 ? "- " + FormatN0(-amount) : "+ " + FormatN0(amount);
  if (label) label->text = text;
  float elapsed = 0.0f;
  // Opacity is four times the elapsed seconds: 0.1 s gives 0.4, and 0.25 s gives full. The limit
  // is read again at each pass, so a run that ends during the fade cuts it to 0.1 s.
  while (elapsed < (gameStarted ? 0.25f : 0.1f)) {
    RunHud::SetAlpha(Hud().ScorePopUp(), std::min(elapsed * 4.0f, 1.0f));
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  // Held for a real second during a run and not at all after it, so the last awards are paid
  // quickly.
  co_await engine::WaitForSecondsRealtime{gameStarted ? 1.0f : 0.0f};
  if (!FindAward(id)) co_return;
  if (auto* l = Hud().ScorePopUp()) l->text = " ";
  // Releases the awards that noted the earlier count.
  scorePopUpsEnded_ += 1;
  PayAward(id, amount);
}

GameManager::PendingAward* GameManager::FindAward(uint64_t id) {
  for (PendingAward& a : pendingAwards_)
    if (a.id == id) return &a;
  return nullptr;
}

// Adds the amount even if the id has no entry left, so callers must make sure the award is still
// pending or it would be paid twice.
void GameManager::PayAward(uint64_t id, int64_t amount) {
  std::erase_if(pendingAwards_, [id](const PendingAward& a) { return a.id == id; });
  runScore.Add(amount);
  runScore.currNumScoreRoutines -= 1;
}

void GameManager::SettleScore() {
  if (!pendingAwards_.empty()) {
    // Paid in the order they were made, each at the multipliers it showed or would show now.
    const std::vector<PendingAward> due = pendingAwards_;
    // Walks the copy because PayAward erases from pendingAwards_ during the loop.
    for (const PendingAward& a : due)
      PayAward(a.id, a.shown ? a.amount : ScoreAward(a.val, scoreMult, runScore.currStreakMult, CharmScoreMult()));
    if (auto* l = Hud().ScorePopUp()) l->text = " ";
    // Lets the waiting routines wake, find their entries gone and end.
    scorePopUpsEnded_ += 1;
  }
  runScore.KeepBest(*RunData::Instance(), *StatsData::Instance());
}

void GameManager::StartUpdateTime(int val) { StartRoutine(UpdateTime(val)); }

// Adds bonus seconds, one pop-up at a time. The real time spent waiting and fading in is credited
// too: with val 5, a wait of 0.5 s and a fade of 0.25 s, the clock gains about 5.75 s.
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
  runClock.colorChangeFlag = true;
  timeRemaining += static_cast<float>(val);
  co_await engine::WaitForSecondsRealtime{1.0f};
  if (auto* c = Hud().Countdown()) c->color = remembered;
  runClock.colorChangeFlag = false;
  // Blanked last, after the colour is back: the next bonus waits for this and so remembers the
  // normal colour, not the green.
  if (auto* l = Hud().TimePopUp()) l->text = " ";
}

void GameManager::IncrementStreak() { runScore.IncrementStreak(Hud(), isRabbitsFootEquipped); }

void GameManager::ResetStreak() { runScore.ResetStreak(Hud()); }

void GameManager::TakePass(const PassOutcome& outcome) {
  // Other moments of a pass bring neither points nor a step of the spawner's counter.
  if (outcome.moment != PassOutcome::Moment::PastNinja) return;
  StartUpdateScore(outcome.points);
  if (outcome.saved)
    CitizenSaved();
  else
    EnemyPassed();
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

void GameManager::CountKill(RunScore::Grade grade) {
  runScore.CountKill(grade);
  if (auto* s = enemySpawner.get()) s->UpdateEnemyCounter();
}
void GameManager::TakeStrike(const StrikeOutcome& outcome) {
  // An absorbed strike gives no points and counts no kill.
  if (outcome.absorbed) return;
  // The routine runs on the host, but its entry is in this manager's list, so SettleScore can
  // still pay it if the routine does not finish. Without an active host no points are awarded, yet
  // the kill below still counts.
  if (outcome.host && outcome.host->isActiveAndEnabled()) outcome.host->StartRoutine(UpdateScore(outcome.points));
  switch (outcome.grade) {
    case StrikeGrade::Perfect: IncPerfectKill(); break;
    case StrikeGrade::Great: IncGreatKill(); break;
    case StrikeGrade::Okay: IncOkayKill(); break;
    case StrikeGrade::Disgraceful: IncDisgracefulKill(); break;
    // Awful and any grade without a case of its own are counted here.
    default: IncAwfulKill(); break;
  }
}

void GameManager::IncPerfectKill() { CountKill(RunScore::Grade::Perfect); }
void GameManager::IncGreatKill() { CountKill(RunScore::Grade::Great); }
void GameManager::IncOkayKill() { CountKill(RunScore::Grade::Okay); }
void GameManager::IncAwfulKill() { CountKill(RunScore::Grade::Awful); }

void GameManager::WriteState(nlohmann::json& out) const {
  runClock.WriteState(out);
  runScore.WriteState(out);
  out["timeRemaining"] = timeRemaining;
  out["gameStarted"] = gameStarted;
  out["isStarted"] = isStarted;
  out["numPlayerDeaths"] = numPlayerDeaths;
  out["hasUsedResurrect"] = hasUsedResurrect;
  out["speedMult"] = speedMult;
  out["scoreMult"] = scoreMult;
  out["tigerSenseMult"] = tigerSenseMult;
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
  equipment.WriteState(out);
  // Written only when the object is set, so a reader must allow for the key being absent.
  if (const SceneObject* s = spawnPositions.get())
    out["spawnPositions"] = {s->transform.position().x, s->transform.position().y};
}

}  // namespace zanshin
