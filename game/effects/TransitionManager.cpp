/*
 * Changes screens in two halves that share currTransition and the blocker. LoadScene raises the
 * blocker, picks a wipe and starts a routine that covers the screen, waits and loads the scene.
 * One of the three closes then fires "Close" on that same wipe and lowers the blocker after
 * closeDuration. A close depends on an earlier load having set the wipe. The waits sit in
 * routines, so no caller is held up.
 */
#include "game/effects/TransitionManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/audio/SoundManager.h"
#include "game/records/DifficultyTable.h"
#include "game/shared/GameRun.h"
#include "game/shared/GameStatics.h"
#include "game/util/Manager.h"

namespace zanshin {

const char* TransitionName(TransitionType type) {
  switch (type) {
    case TransitionType::LeftSwipe: return "LeftSwipe";
    case TransitionType::RightSwipe: return "RightSwipe";
    case TransitionType::UpSwipe: return "UpSwipe";
    case TransitionType::DownSwipe: return "DownSwipe";
    case TransitionType::Circle: return "Circle";
    case TransitionType::Null: break;
  }
  return "NULL";
}

void TransitionCanvas::Awake() { ClaimManager(this); }
void TransitionCanvas::OnDestroy() { ReleaseManager(this); }

void TransitionManager::Awake() { registered_ = ClaimManager(this); }

void TransitionManager::Start() {
  // Only the manager whose claim in Awake succeeded switches its wipes on; a wipe left unset is
  // skipped.
  if (!registered_) return;
  for (auto* w : {&leftSwipe, &rightSwipe, &upSwipe, &downSwipe, &circle})
    if (auto* o = w->get()) o->SetActive(true);
}

void TransitionManager::OnDestroy() { ReleaseManager(this); }

void TransitionManager::LoadScene(const std::string& scene, TransitionType type) {
  if (auto* b = transitionBlocker.get()) b->SetActive(true);
  // Ordered by the values of TransitionType, so the type serves as the index: Circle is 5 and
  // picks &circle. Null is 0 and fails the test below, which keeps the wipe and type of the load
  // before. A new type needs its slot here.
  const engine::Ref<engine::SceneObject>* wipes[] = {nullptr, &leftSwipe, &rightSwipe, &upSwipe, &downSwipe, &circle};
  const auto index = static_cast<size_t>(type);
  if (index >= 1 && index < std::size(wipes)) {
    currTransition = *wipes[index];
    currType_ = type;
  }
  StartRoutine(LoadRoutine(scene));
}

// Takes the scene by value, because the routine still needs it after the caller's string may be
// gone.
engine::Routine TransitionManager::LoadRoutine(std::string scene) {
  // Without a wipe or an animator the wait and the load still go ahead.
  if (auto* a = currTransition ? currTransition->GetComponent<engine::Animator>() : nullptr) {
    a->ResetTrigger("Close");
    a->SetTrigger("Expand");
  }
  loadingScene = scene;
  engine::Trace::Emit("wipe", {{"trigger", "Expand"}, {"wipe", TransitionName(currType_)}, {"scene", scene}});
  co_await engine::WaitForSeconds{transitionDuration};
  engine::Engine::Get().LoadScene(scene);
  loadingScene.clear();
  // The flag belongs to no scene object, so a screen left while paused would otherwise hand its
  // pause on to the next one.
  GameStatics::isPaused = false;
}

bool TransitionManager::BeginClose(const char* how) {
  if (!currTransition) return false;
  auto* a = currTransition->GetComponent<engine::Animator>();
  if (a) {
    a->ResetTrigger("Expand");
    a->SetTrigger("Close");
    engine::Log::Info("Transition length: " + std::to_string(a->GetCurrentStateInfo().length));
  }
  engine::Trace::Emit("wipe", {{"trigger", "Close"}, {"wipe", TransitionName(currType_)}, {"close", how}});
  // True even when the wipe has no animator, so the caller's routine still runs and lowers the
  // blocker.
  return true;
}

void TransitionManager::HideBlocker() {
  if (auto* b = transitionBlocker.get()) b->SetActive(false);
  engine::Trace::Emit("wipe", {{"trigger", "Uncovered"}, {"wipe", TransitionName(currType_)}});
}

void TransitionManager::Close() {
  if (BeginClose("Close")) StartRoutine(CloseRoutine(false));
}

void TransitionManager::CloseSwipe() {
  if (BeginClose("CloseSwipe")) StartRoutine(CloseRoutine(true));
}

void TransitionManager::CloseGameScreen() {
  if (BeginClose("CloseGameScreen")) StartRoutine(CloseGameScreenRoutine());
}

engine::Routine TransitionManager::CloseRoutine(bool withSound) {
  if (withSound) {
    constexpr float kSoundDelay = 0.2f;
    co_await engine::WaitForSeconds{kSoundDelay};
    if (Manager<SoundManager>()) Manager<SoundManager>()->Play("close", 1.0f);
    // The delay before the sound counts towards the close: 0.2 + 0.8 makes a closeDuration of 1.0.
    // A closeDuration below 0.2 clamps the rest to 0, and the blocker goes at about 0.2 seconds.
    co_await engine::WaitForSeconds{std::max(0.0f, closeDuration - kSoundDelay)};
  } else {
    co_await engine::WaitForSeconds{closeDuration};
  }
  HideBlocker();
}

engine::Routine TransitionManager::CloseGameScreenRoutine() {
  co_await engine::WaitForSeconds{closeDuration};
  HideBlocker();
  // With the tutorial on, the tutorial gives the start signal when it closes.
  if (!DifficultyTable::IsTutorialModeEnabled())
    if (auto* gm = Manager<GameRun>()) gm->StartRun();
}

void GoToScreen(const std::string& sound, const std::string& scene, TransitionType type) {
  if (Manager<SoundManager>()) Manager<SoundManager>()->Play(sound, 1.0f);
  if (auto* tm = Manager<TransitionManager>()) tm->LoadScene(scene, type);
}

void TransitionManager::WriteState(nlohmann::json& out) const {
  const auto* blocker = transitionBlocker.get();
  out = {{"currTransition", TransitionName(currType_)},
         {"transitionBlocker", blocker && blocker->activeSelf()},
         {"loadingScene", loadingScene},
         {"transitionDuration", transitionDuration},
         {"closeDuration", closeDuration}};
}

}  // namespace zanshin
