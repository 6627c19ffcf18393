/*
 * Gives an enemy its own sound source and watches its place relative to the ring. Update destroys
 * a struck enemy at the ring's centre, and for one that got well past it sends a dodge or save
 * through DisplayPassMessage to ReportPass, which DestroyOffscreen also calls for enemies leaving
 * the screen. Sounds start from animation events, and SetClip chooses the clip and volume for each
 * way of playing them. EnemyKinds decides what a pass means for each type.
 */
#include "game/enemies/Enemy.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundTrace.h"
#include "game/effects/DamageTextController.h"
#include "game/enemies/EnemySpawner.h"
#include "game/records/StatsCounters.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"
#include "game/world/EnemyKinds.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/SoundClips.h"
#include "game/world/TempAudio.h"

namespace zanshin {

// The source is held by a shared_ptr because FadeTo hands it to the sound manager; `source` is a
// plain pointer to the same object and is valid from construction, so OnEnable can use it
// unchecked.
Enemy::Enemy() : ownSource_(std::make_shared<engine::AudioSource>()) { source = ownSource_.get(); }
Enemy::~Enemy() = default;

void Enemy::Awake() {
  source = ownSource_.get();
  if (auto* cam = engine::Engine::Get().FindWithTag("MainCamera")) MainCamera = cam->ref();
}

void Enemy::OnEnable() {
  // Lets an enemy that is enabled again report a new pass.
  messageFlag = false;
  isIgnorable = false;
  source->SetVolume(0.0f);
  // Up to the volume its sounds play at (the effects volume), so a silenced effects
  // category stays silent.
  FadeTo(fadeInDuration, SoundClips::EffectsVolume());
}

void Enemy::OnDisable() { source->Stop(); }

void Enemy::Start() {
  // An attacker's marker stays where its template put it.
  if (const EnemyKind* kind = EnemyKinds::Of(type); kind && kind->HasAttackAI()) return;
  auto* box = GetComponent<engine::BoxCollider2D>();
  if (auto* c = centerPos.get(); c && box) {
    glm::vec2 centre = glm::vec2(box->bounds().center);
    // Only x and y follow the collider; the marker keeps its own z and so its depth.
    c->transform.SetPosition({centre.x, centre.y, c->transform.position().z});
  }
}

engine::BoxCollider2D* Enemy::RingBoxCollider() {
  // The ring is looked up by tag again once the kept one is gone or inactive. The result may be
  // null, and Update then does nothing that frame.
  if (!ringBox_ || !ringBox_->activeInHierarchy()) {
    auto* o = engine::Engine::Get().FindWithTag("RingBox");
    ringBox_ = o ? o->ref() : engine::Ref<engine::SceneObject>();
  }
  auto* o = ringBox_.get();
  return o ? o->GetComponent<engine::BoxCollider2D>() : nullptr;
}

void Enemy::Update() {
  auto* box = GetComponent<engine::BoxCollider2D>();
  auto* ring = RingBoxCollider();
  if (!box || !ring) return;
  if (isDestroyable) {
    // Enemies cross the ring from right to left, so a smaller x means the strike point has been
    // passed. The return keeps a struck enemy from also earning a pass message.
    if (box->bounds().center.x < ring->bounds().center.x) {
      SceneObjectUtil::Destroy(&gameObject());
      isDestroyable = false;
      return;
    }
  }
  if (messageFlag) return;
  // The enemy's left edge must be more than 30 units beyond the ring's left edge: with the ring's
  // at -10, the message comes below -40.
  if (box->bounds().min().x < ring->bounds().min().x - 30.0f) {
    const EnemyKind* kind = EnemyKinds::Of(type);
    // An unknown kind counts as Nothing, so the Save branch can use kind without a check. Nothing
    // leaves messageFlag unset, and the test simply runs again next frame.
    const EnemyKind::OnPass pass = kind ? kind->onPass : EnemyKind::OnPass::Nothing;
    if (pass == EnemyKind::OnPass::Dodge) {
      DisplayDodgeMessage();
      messageFlag = true;
    } else if (pass == EnemyKind::OnPass::Save) {
      if (auto* gm = Manager<GameRun>()) gm->StartUpdateTime(kind->passSeconds);
      DisplaySaveMessage();
      messageFlag = true;
    }
  }
}

// The two messages of an enemy that got past: its log line, sound, points and pop-up.
struct PassMessage {
  const char* log;
  const char* sound;
  int points;
  const char* text;
  bool citizen;
};
constexpr PassMessage kDodged{"DODGED!", "dodged", 100, "Dodged", false};
constexpr PassMessage kSaved{"SAVED!", "saved", 50, "Saved", true};

void Enemy::DisplayPassMessage(const PassMessage& m) {
  engine::Log::Info(m.log);
  if (auto* sm = Manager<SoundManager>()) sm->Play(m.sound, 1.0f);
  PassOutcome outcome;
  outcome.type = type;
  outcome.saved = m.citizen;
  outcome.points = m.points;
  outcome.text = m.text;
  outcome.at = transform().position();
  ReportPass(outcome);
}

// The run and the pop-up text receive every outcome, while the kind's statistic rises only at the
// OffScreen moment. An enemy reported both at the ring and at the screen edge therefore goes
// through here twice.
void Enemy::ReportPass(const PassOutcome& outcome) {
  if (auto* gm = Manager<GameRun>()) gm->TakePass(outcome);
  if (outcome.moment == PassOutcome::Moment::OffScreen)
    if (const EnemyKind* kind = EnemyKinds::Of(outcome.type)) StatsCounters::Raise(kind->passStatistic);
  DamageTextController::TakePass(outcome);
}

void Enemy::DisplayDodgeMessage() { DisplayPassMessage(kDodged); }

void Enemy::DisplaySaveMessage() { DisplayPassMessage(kSaved); }

float Enemy::SoundPitch() const {
  auto* gm = Manager<GameRun>();
  // The pitch varies by a quarter either way round the sprint factor: a sprintMult of 1.5 gives
  // 1.25 to 1.75.
  if (gm && gm->IsPlayerSprinting()) return engine::Random::Range(gm->sprintMult - 0.25f, gm->sprintMult + 0.25f);
  return engine::Random::Range(0.75f, 1.25f);
}

void Enemy::SetClip(SoundType t) {
  // The volume a kind sets for the clips played at the enemy's place (steps quiet, the
  // swings full); a negative entry leaves the last one.
  static constexpr float kVolume[kSoundTypeCount] = {0.25f, 0.25f, -1, -1, -1, -1, 1.0f, 1.0f, 1.0f, -1, -1, -1};
  // kVolume and clips share the order of SoundType: STEP1 is 0 and sets 0.25, DEATH is 2 and keeps
  // the volume before it. A negative number from an animation event turns into a huge index here,
  // so the one test rejects it too.
  const auto i = static_cast<size_t>(t);
  if (i >= clips.size()) {
    engine::Log::Warning("Unkown enemy soundtype");
    return;
  }
  if (kVolume[i] >= 0.0f) volume = kVolume[i];
  source->SetClip(clips[i]);
}

void Enemy::PlaySound(SoundType t) {
  source->SetPitch(SoundPitch());
  SetClip(t);
  // Must follow SetClip, since the bank volume is looked up for the clip now on the source. The
  // `volume` field plays no part here.
  source->SetVolume(SoundClips::EffectsVolume() * SoundClips::BankVolume(source->GetClip().get()));
  if (source->GetClip()) PlayTraced(*source);
}

void Enemy::PlayClipAtPoint(SoundType t) {
  // The sound plays from an object of its own, so it is not cut off when the enemy is disabled and
  // OnDisable stops its source.
  engine::SceneObject* temp = engine::Engine::Get().CreateObject("tempAudio");
  temp->transform.SetPosition(transform().position());
  auto* holder = temp->AddComponent<TempAudio>();
  SetClip(t);
  engine::AudioClipPtr clip = source->GetClip();
  holder->source.SetClip(clip);
  holder->source.SetPitch(SoundPitch());
  // SetClip has to run first, as it may change `volume`: a step at 0.25 with the effects volume at
  // 0.8 plays at 0.2.
  holder->source.SetVolume(volume * SoundClips::EffectsVolume());
  if (clip) PlayTraced(holder->source);
  engine::Engine::Get().Destroy(temp, clip ? clip->GetLength() : 0.0f);
}

void Enemy::PlayClipAtPoint(SoundType t, float vol) {
  SetClip(t);
  engine::AudioClipPtr clip = source->GetClip();
  if (!clip) return;
  // Plays at the camera, or at the world origin when none was found in Awake. The caller's factor
  // replaces `volume`, and no random pitch is applied.
  glm::vec3 at = MainCamera ? MainCamera->transform.position() : glm::vec3(0.0f);
  PlayClipAtPointTraced(clip, at, SoundClips::EffectsVolume() * vol);
}

void Enemy::StopSound() { source->Stop(); }

void Enemy::FadeOut() { FadeTo(fadeOutDuration, 0.0f); }

void Enemy::FadeTo(float duration, float target) {
  // The sound manager runs the fade; without one (bare scenes) the volume jumps.
  if (Manager<SoundManager>())
    Manager<SoundManager>()->Fade(ownSource_, duration, target);
  else
    source->SetVolume(target);
}

bool Enemy::OnAnimationEvent(const std::string& name, const engine::AnimationEventArg& arg) {
  auto t = static_cast<SoundType>(arg.intParameter);
  if (name == "PlaySound") {
    PlaySound(t);
    return true;
  }
  if (name == "PlayClipAtPoint") {
    // A float of 0 or less selects the overload that plays at the enemy's own place with the
    // volume of its sound kind.
    if (arg.floatParameter > 0.0f)
      PlayClipAtPoint(t, arg.floatParameter);
    else
      PlayClipAtPoint(t);
    return true;
  }
  return false;
}

}  // namespace zanshin
