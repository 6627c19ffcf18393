#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"
#include "game/world/EnemyKinds.h"

namespace zanshin {

namespace {
std::unique_ptr<AutoPlayer>& Bot() {
  static std::unique_ptr<AutoPlayer> bot;
  return bot;
}
constexpr int kTapFinger = 1;
}  // namespace

void InstallAutoPlayer(bool on, const std::string& skill, bool touch, uint64_t seed) {
  Bot() = on ? std::make_unique<AutoPlayer>(AutoPlayer::SkillFromName(skill), touch, seed) : nullptr;
}

void AutoPlayerFrame(engine::Engine& engine) {
  if (auto& bot = Bot()) bot->BeforeFrame(engine);
}

AutoPlayer::Skill AutoPlayer::SkillFromName(const std::string& name) {
  if (name == "good") return Skill::Good;
  if (name == "sloppy") return Skill::Sloppy;
  return Skill::Perfect;
}

AutoPlayer::AutoPlayer(Skill skill, bool touch, uint64_t seed) : skill_(skill), touch_(touch), rng_(seed) {}

bool AutoPlayer::InWindow(Aim aim, float s) {
  using G = RingShrink::Grade;
  switch (aim) {
    // Too soon: a ring still wider than the goal, or one that has barely appeared.
    case Aim::Early: return s > StrikeRules::kHitScale || (s > 0.0f && s < 0.3f);
    case Aim::Okay: return RingShrink::GradeFor(s, StrikeRules::kGoalScale) == G::Okay;
    case Aim::Great: return RingShrink::GradeFor(s, StrikeRules::kGoalScale) == G::Great;
    case Aim::Perfect: return RingShrink::GradeFor(s, StrikeRules::kGoalScale) == G::Perfect;
    case Aim::Late: return s > 0.0f && s <= 1.3f;
  }
  return false;
}

void AutoPlayer::Press(const char* key) {
  if (keysDown_.count(key)) return;
  engine::Input::QueueKey(engine::Input::KeyFromName(key), true);
  keysDown_.insert(key);
}

void AutoPlayer::Tap(glm::vec2 p) {
  if (fingerDown_ >= 0) return;
  engine::Input::QueueTouch(kTapFinger, engine::TouchPhase::Began, p);
  fingerDown_ = kTapFinger;
  fingerAt_ = p;
  swipeStep_ = 0;
}

void AutoPlayer::Swipe(glm::vec2 from, glm::vec2 to) {
  if (fingerDown_ >= 0) return;
  engine::Input::QueueTouch(kTapFinger, engine::TouchPhase::Began, from);
  fingerDown_ = kTapFinger;
  fingerAt_ = from;
  swipeTo_ = to;
  swipeStep_ = 1;
}

bool AutoPlayer::ReleaseHeld() {
  bool released = !keysDown_.empty() || fingerDown_ >= 0;
  for (const auto& k : keysDown_) engine::Input::QueueKey(engine::Input::KeyFromName(k), false);
  keysDown_.clear();
  if (fingerDown_ < 0) return released;
  if (swipeStep_ == 1) {
    // A swipe moves in one frame and lifts in the next.
    engine::Input::QueueTouch(fingerDown_, engine::TouchPhase::Moved, swipeTo_);
    fingerAt_ = swipeTo_;
    swipeStep_ = 2;
    return released;
  }
  engine::Input::QueueTouch(fingerDown_, engine::TouchPhase::Ended, fingerAt_);
  fingerDown_ = -1;
  swipeStep_ = 0;
  return released;
}

AutoPlayer::Aim AutoPlayer::PlanFor(uint64_t id) {
  if (plannedFor_ == id) return plan_;
  plannedFor_ = id;
  struck_ = false;
  std::uniform_int_distribution<int> d100(0, 99);
  int roll = d100(rng_);
  switch (skill_) {
    case Skill::Perfect: plan_ = Aim::Perfect; break;
    case Skill::Good: plan_ = roll < 50 ? Aim::Great : (roll < 80 ? Aim::Okay : Aim::Perfect); break;
    case Skill::Sloppy:
      plan_ = roll < 25   ? Aim::Early
              : roll < 45 ? Aim::Late
              : roll < 75 ? Aim::Okay
              : roll < 90 ? Aim::Great
                          : Aim::Perfect;
      break;
  }
  return plan_;
}

bool AutoPlayer::TryStart() {
  // The start prompt covers the screen until it is tapped.
  engine::SceneObject* prompt = seen_.Find("StartGame");
  if (!prompt) return false;
  if (startCooldown_ > 0) {
    startCooldown_--;
    return true;
  }
  startCooldown_ = 30;
  // The tutorial's question, when it is asked, stands over the prompt: the bot declines.
  if (PressButton("NoButton", nullptr)) return true;
  glm::vec2 size = engine::Input::screenSize();
  Tap({size.x * 0.5f, size.y * 0.5f});
  return true;
}

void AutoPlayer::BeforeFrame(engine::Engine& engine) {
  ++frame_;
  // A key or finger lifted this frame is not put down again in the same frame: the
  // input takes one step per key and touch a frame, so it would arrive a frame late.
  if (ReleaseHeld()) return;
  seen_.Look(engine);
  if (AnswerDeathMenu()) return;
  if (TryStart()) return;
  Dodge();
  Strike();
}

void AutoPlayer::Seen::Look(const engine::Engine& engine) {
  scene = &engine;
  // The tagged objects from the engine's tag index, as its look-ups give them.
  player = engine.FindWithTag("Player");
  enemies = engine.FindGameObjectsWithTag("Enemy");
  if (warnings.empty())
    for (const EnemyKind& k : EnemyKinds::All()) {
      if (k.warning.empty() || k.answer.empty()) continue;
      bool known = false;
      for (const Watch& w : warnings) known = known || w.tag == k.warning;
      if (!known) warnings.push_back({k.warning, k.answer, {}});
    }
  for (Watch& w : warnings) w.shown = engine.FindGameObjectsWithTag(w.tag);
  // The named buttons: every object of each name, found again only when objects were
  // made (or a name moved on); each frame takes the first that is active and staying.
  const auto& objects = engine.objects();
  const uint64_t newest = objects.empty() ? 0 : objects.back()->id();
  const auto stale = [&] {
    for (size_t i = 0; i < kNames.size(); ++i)
      for (const auto& ref : candidates[i])
        if (const engine::SceneObject* o = ref.get(); o && o->name != kNames[i]) return true;
    return false;
  };
  if (scene != candidatesScene || objects.size() != candidatesCount || newest != candidatesNewest || stale()) {
    for (auto& list : candidates) list.clear();
    for (const auto& o : objects) {
      const std::string& name = o->name;
      if (name.size() >= 32 || !(kNameLengths & (1u << name.size()))) continue;
      for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) candidates[i].push_back(o->ref());
    }
    candidatesScene = scene;
    candidatesCount = objects.size();
    candidatesNewest = newest;
  }
  named.fill(nullptr);
  for (size_t i = 0; i < kNames.size(); ++i)
    for (const auto& ref : candidates[i])
      if (engine::SceneObject* o = ref.get(); o && o->activeInHierarchy() && !o->isDestroying()) {
        named[i] = o;
        break;
      }
}

engine::SceneObject* AutoPlayer::Seen::Find(std::string_view name) const {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return named[i];
  return scene ? scene->Find(name) : nullptr;  // a name the pass does not collect
}

bool AutoPlayer::PressButton(const char* name, const char* key) {
  engine::SceneObject* b = seen_.Find(name);
  auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
  if (!button || !button->IsInteractable()) return false;  // hidden, or greyed while it cools down
  if (key && !touch_) {
    Press(key);
    return true;
  }
  auto* rt = b->GetComponent<engine::RectTransform>();
  if (!rt) return false;
  engine::RectF r = rt->worldRect();
  Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  return true;
}

bool AutoPlayer::AnswerDeathMenu() {
  if (menuCooldown_ > 0) {
    menuCooldown_--;
    return false;
  }
  if (PressButton("Resurrect", nullptr) || PressButton("Die", nullptr)) {
    menuCooldown_ = 30;
    pending_.clear();
    return true;
  }
  return false;
}

void AutoPlayer::UseAbility(bool cannotAnswer) {
  engine::SceneObject* p = seen_.player;
  if (!p) return;
  const float x = p->transform.position().x;
  int close = 0;
  float nearest = 1e9f;
  // The lock the ring is on, if a strike can land now.
  NinjaSesnor_Spawner* sensor = Manager<NinjaSesnor_Spawner>();
  engine::SceneObject* locked = sensor && sensor->isEnemyLocked ? sensor->enemy.get() : nullptr;
  RingShrink* ring = sensor ? sensor->ring.get() : nullptr;
  auto* ringSprite = ring && ring->ring ? ring->ring->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
  const bool ringLive = ringSprite && ringSprite->color.a >= 0.99f;
  for (engine::SceneObject* o : seen_.enemies) {
    auto* e = o->GetComponent<Enemy>();
    auto* box = o->GetComponent<engine::BoxCollider2D>();
    const EnemyKind* kind = e ? EnemyKinds::Of(e->type) : nullptr;
    if (!e || !box || (kind && kind->innocent) || e->isDestroyable) continue;
    float d = box->bounds().min().x - x;
    if (d < -5.0f) continue;  // already past
    nearest = std::min(nearest, d);
    if (d < 90.0f) close++;
    // A striker almost on the ninja that no strike will meet in time.
    const bool dodged = kind && !kind->answer.empty();
    if (!dodged && d < 22.0f && (o != locked || !ringLive)) cannotAnswer = true;
  }
  // Focus steps out of a threat the ninja cannot meet; Tiger Sense buys time in a crowd,
  // but not in the middle of a dodge: it would slow the attack the move was timed for.
  if (cannotAnswer && nearest < 40.0f && PressButton("ActivateTier1", "q")) return;
  auto* pam = p->GetComponent<PlayerAnimationManager>();
  if (!pending_.empty() || (pam && (pam->isDashing || pam->isJumping))) return;
  if ((close >= 3 || (cannotAnswer && nearest < 60.0f)) && PressButton("ActivateTier2", "e")) return;
}

int AutoPlayer::ReactionFrames() {
  // A person sees the flash and answers about a quarter of a second later: a practised
  // player a little sooner and steadier, a careless one later and all over the place.
  float lo = 190.0f, hi = 230.0f;
  if (skill_ == Skill::Good) lo = 210.0f, hi = 290.0f;
  if (skill_ == Skill::Sloppy) lo = 230.0f, hi = 350.0f;
  std::uniform_real_distribution<float> ms(lo, hi);
  return static_cast<int>(ms(rng_) * 60.0f / 1000.0f + 0.5f);
}

void AutoPlayer::Dodge() {
  // What the warnings show: the picture says which move (the kind's row that raises it
  // names the answer: the arrow up a jump, down a slide, the sword a strike), the
  // picture's flash says the moment. The bot answers the flash after a reaction time,
  // never the warning's first appearance.
  std::set<uint64_t> flashing;
  for (const Seen::Watch& watch : seen_.warnings)
    for (engine::SceneObject* w : watch.shown) {
      auto* sprite = w->GetComponentInChildren<engine::SpriteRenderer>();
      if (!sprite || sprite->color.a < 0.05f) continue;  // pooled and not raised
      if (sprite->transform().localScale.x < 1.01f) continue;
      flashing.insert(w->id());
      if (toldSeen_.count(w->id())) continue;
      // The picture is its template's: a copy's name begins with the template's.
      const std::string& name = w->name;
      const EnemyKind* kind = EnemyKinds::Warned(name.substr(0, name.find('(')));
      if (!kind || kind->answer.empty()) continue;  // the sword: the strike answers it
      bool jump = kind->answer == "jump";
      std::uniform_int_distribution<int> d100(0, 99);
      if (skill_ == Skill::Sloppy) {
        const int roll = d100(rng_);
        if (roll < 10) continue;      // did not see it
        if (roll < 25) jump = !jump;  // the wrong move
      }
      pending_.push_back({jump, frame_ + ReactionFrames(), w->ref()});
    }
  // A flash seen once is answered once; it is forgotten when it settles.
  for (uint64_t id : flashing) toldSeen_.insert(id);
  std::erase_if(toldSeen_, [&](uint64_t id) { return !flashing.count(id); });

  bool canMove = false;
  if (engine::SceneObject* p = seen_.player) {
    // The ninja can answer only when both the jump and the slide would start.
    auto* pam = p->GetComponent<PlayerAnimationManager>();
    canMove = pam && pam->JumpAllowed() && pam->SlideAllowed();
  }
  // Past its reaction time, a person makes the move once the attacker is as close as the
  // move wants (the picture rides over the attacker): at the leap for a slide, half-way
  // through the rush for a jump. Slowed by Tiger Sense, the attack comes later, and so
  // does the move. An answer still not made a second after it was due is dropped.
  std::erase_if(pending_, [&](const PendingMove& m) { return frame_ > m.dueFrame + 60 || !m.warning.get(); });
  UseAbility(!pending_.empty() && !canMove);
  if (pending_.empty() || !canMove || pending_.front().dueFrame > frame_) return;
  if (engine::SceneObject* p = seen_.player) {
    PendingMove& m = pending_.front();
    auto* icon = m.warning.get()->GetComponentInChildren<engine::SpriteRenderer>();
    const float apart = icon ? icon->transform().position().x - p->transform.position().x : 0.0f;
    const float closing = m.lastApart > apart ? m.lastApart - apart : 0.0f;  // units a frame
    m.lastApart = apart;
    const float scale = std::max(engine::Time::timeScale(), 0.05f);
    if (!m.jump) {
      if (apart > kSlideAt) return;  // the leaper has not taken off yet
      // A slowed leap (Tiger Sense) takes longer over him than the slide lasts: slide
      // once the rest of the leap fits in it.
      if (closing <= 0.0f) return;
      if ((apart + kContactApart) / closing > kSlideSeconds * 60.0f / scale) return;
    } else {
      // The rush's pace as seen (Tiger Sense slows it, the ninja's jump stays): jump so
      // the rush meets him just after he leaves the ground, with the flight left to
      // clear it.
      if (closing <= 0.0f) return;
      const float framesToContact = (apart - kContactApart) / closing;
      const float crossFrames = kCrossWidth / closing;
      const float best = 0.5f * (kLiftSeconds * 60.0f / scale + (kClearSeconds * 60.0f / scale - crossFrames));
      if (framesToContact > best) return;
    }
  }
  const bool jump = pending_.front().jump;
  pending_.erase(pending_.begin());
  if (touch_) {
    glm::vec2 size = engine::Input::screenSize();
    glm::vec2 from{size.x * 0.2f, size.y * 0.5f};
    Swipe(from, from + glm::vec2(0.0f, jump ? 80.0f : -80.0f));
  } else {
    Press(jump ? "w" : "s");
  }
}

void AutoPlayer::Strike() {
  NinjaSesnor_Spawner* sensor = Manager<NinjaSesnor_Spawner>();
  if (!sensor || !sensor->isEnemyLocked) return;
  engine::SceneObject* target = sensor->enemy.get();
  RingShrink* ring = sensor->ring.get();
  if (!target || !ring || !ring->ring) return;
  auto* enemy = target->GetComponent<Enemy>();
  const EnemyKind* kind = enemy ? EnemyKinds::Of(enemy->type) : nullptr;
  if (!enemy || (kind && kind->innocent) || enemy->isDestroyable) return;  // never a passer-by
  // A dimmed ring takes no strike: the ninja is in the air, in smoke, or locked out.
  auto* ringSprite = ring->ring->GetComponentInChildren<engine::SpriteRenderer>();
  if (ringSprite && ringSprite->color.a < 0.99f) return;
  if (engine::SceneObject* p = seen_.player) {
    auto* pam = p->GetComponent<PlayerAnimationManager>();
    if (pam && !pam->TouchAttackCheck()) return;  // the strike would not start
    if (pam && pam->isDashing) return;            // a slide is seen through before striking: it would stand him up
  }
  Aim aim = PlanFor(target->id());
  const float s = ring->currentScale;
  bool go = InWindow(aim, s);
  // A missed chance (a time-based ring skipping its window) falls back to any clean
  // grade before the enemy is too close.
  if (!go && aim != Aim::Early && aim != Aim::Late && sensor->distFromEnemy < 13.0f)
    go = s > StrikeRules::LowerShare(StrikeGrade::Perfect) * StrikeRules::kGoalScale && s <= StrikeRules::kHitScale;
  if (!go) return;
  if (aim == Aim::Early) plan_ = Aim::Okay;  // after the lock-out, strike properly
  if (touch_) {
    if (engine::SceneObject* b = seen_.Find("AttackButton"))
      if (auto* rt = b->GetComponent<engine::RectTransform>()) {
        engine::RectF r = rt->worldRect();
        Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
      }
  } else {
    Press("space");
  }
}

}  // namespace zanshin
