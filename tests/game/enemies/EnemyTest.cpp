#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/JumpAttack_AI.h"
#include "game/enemies/Warning.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/records/StatsData.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/WorldTemplates.h"
#include "game/util/Manager.h"
#include "game/util/SpriteAnimation.h"
#include "game/world/EnemyKinds.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/SoundClips.h"
#include "support/WorldFixture.h"

namespace zanshin {
namespace {

struct EnemyTest : testing::WorldFixture {
  // Counts the matching pop-ups recorded so far, not just new ones, so a second appearance of the
  // same enemy has to bring the count to 2.
  int Texts(const std::string& text) { return static_cast<int>(Events("text", "text", text).size()); }
};

TEST_F(EnemyTest, PassingThePlayerGivesTheBonusOncePerAppearance) {
  struct Case {
    std::string kind, text;
    int64_t points;
    bool extraSecond;
  } cases[] = {
      {"Assassin_JumpAttack", "Dodged", 100, false},
      {"Assassin_Dash", "Dodged", 100, false},
      {"Assassin_Citizen", "Saved", 50, true},
      {"Assassin_Walk", "", 0, false},
  };
  for (const Case& c : cases) {
    Load(1);
    spawner->isActive = false;  // no releases of its own
    spawner->Stop();
    gm->timeRemaining = 50.0f;
    // These enemies walk through the ninja: the bonus is about passing, not contact.
    gm->player->GetComponent<PlayerAnimationManager>()->isInvulnerable = true;
    engine::SceneObject* enemy = nullptr;
    for (int appearance = 1; appearance <= 2; ++appearance) {
      auto* copy = SceneObjectUtil::Instantiate(EnemyTemplate(c.kind), {-95, -50, 0});
      if (enemy) {
        EXPECT_EQ(copy, enemy) << "the pooled copy comes back";
      }
      enemy = copy;
      float timeBefore = gm->timeRemaining;
      int counted = spawner->currEnemyCounter;
      StepSeconds(4.0);  // far past the strike zone, still on screen
      int expectTexts = c.text.empty() ? 0 : appearance;
      EXPECT_EQ(Texts("Dodged") + Texts("Saved"), expectTexts) << c.kind << " appearance " << appearance;
      if (!c.text.empty()) {
        EXPECT_EQ(Texts(c.text), appearance) << c.kind;
      }
      EXPECT_EQ(spawner->currEnemyCounter, counted + (c.text.empty() ? 0 : 1)) << c.kind;
      EXPECT_EQ(gm->runScore.score, c.points * appearance) << c.kind;
      // The countdown stands while the spawner is off; the pop-up's own fade-in adds its 0.25 s.
      float expectedTime = timeBefore + (c.extraSecond ? 1.25f : 0.0f);
      EXPECT_NEAR(gm->timeRemaining, expectedTime, 0.05f) << c.kind;
      SceneObjectUtil::Destroy(enemy);
      Step(1);
    }
  }
}

// A pass is one event with two moments: the run (its points and release count) and the
// floating text take it when the enemy is past the ninja, the statistics when it leaves
// the field. Each taker ignores the other moment.
TEST_F(EnemyTest, APassIsTakenByEachTakerAtItsOwnMoment) {
  struct Case {
    const char* name;
    PassOutcome::Moment moment;
    bool saved;
    const char* text;
    int counted, texts, statistic;
  } cases[] = {
      {"past the ninja, saved", PassOutcome::Moment::PastNinja, true, "Saved", 1, 1, 0},
      {"past the ninja, dodged", PassOutcome::Moment::PastNinja, false, "Dodged", 1, 1, 0},
      {"past the ninja, no text", PassOutcome::Moment::PastNinja, false, "", 1, 0, 0},
      {"off the screen", PassOutcome::Moment::OffScreen, true, "Saved", 0, 0, 1},
  };
  // The passer-by's row raises "innocentsSaved" on a pass.
  EnemyType citizen{};
  for (const EnemyKind& k : EnemyKinds::All())
    if (k.passStatistic == "innocentsSaved") citizen = k.type;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(1);
    spawner->isActive = false;
    spawner->Stop();
    StatsData::Init();
    const int counted = spawner->currEnemyCounter;
    const int texts = Texts("Dodged") + Texts("Saved");
    PassOutcome outcome;
    outcome.type = citizen;
    outcome.moment = c.moment;
    outcome.saved = c.saved;
    outcome.points = 50;
    outcome.text = c.text;
    Enemy::ReportPass(outcome);
    Step(1);
    EXPECT_EQ(spawner->currEnemyCounter, counted + c.counted);
    EXPECT_EQ(Texts("Dodged") + Texts("Saved"), texts + c.texts);
    EXPECT_EQ(StatsData::Instance()->innocentsSaved, c.statistic);
  }
  StatsData::Init();
}

TEST_F(EnemyTest, StruckEnemyLeavesAtTheStrikePoint) {
  Load(1);
  spawner->isActive = false;
  spawner->Stop();
  auto* enemy = SceneObjectUtil::Instantiate(EnemyTemplate("Assassin_Walk"), {-60, -50, 0});
  enemy->GetComponent<Enemy>()->isDestroyable = true;
  auto* box = enemy->GetComponent<engine::BoxCollider2D>();
  float ringCentre = gm->ringBox->GetComponent<engine::BoxCollider2D>()->bounds().center.x;
  while (enemy->activeSelf()) {
    // As long as the struck enemy is active, its centre may be at most half a unit past the ring's
    // centre. Together with the check after the loop, this pins its exit to the crossing itself,
    // neither earlier nor later.
    EXPECT_GE(box->bounds().center.x, ringCentre - 0.5f);
    Step(1);
  }
  // The flag has to be cleared on leaving, or the pooled copy would come back already struck.
  EXPECT_FALSE(enemy->GetComponent<Enemy>()->isDestroyable);
  EXPECT_LT(box->bounds().center.x, ringCentre);
}

TEST_F(EnemyTest, AttackersWarnAndAttackAtTheirDistances) {
  struct Case {
    std::string kind;
    bool warningEnabled;
  } cases[] = {{"Assassin_Dash", true},
               {"Assassin_JumpAttack", true},
               {"Assassin_DoubleAttack", true},
               {"Assassin_Dash", false}};
  for (const Case& c : cases) {
    Load(1);
    spawner->isActive = false;
    spawner->Stop();
    auto* enemy = SceneObjectUtil::Instantiate(EnemyTemplate(c.kind), {100, -50, 0});
    auto* ai = enemy->GetComponent<JumpAttack_AI>();
    ai->warningEnabled = c.warningEnabled;
    // A set flag means that the warning is already spent. Setting it when warnings are off keeps
    // the enemy from raising one, and the same value is expected again after it leaves.
    ai->warningFlag = !c.warningEnabled;
    auto* iv = enemy->GetComponent<InstantVelocity>();
    // The huge start value makes the first frame count as coming from outside both distances.
    float lastDist = 1e9f;
    bool warned = false, attacked = false;
    for (int i = 0; i < 60 * 20 && !attacked; ++i) {
      Step(1);
      if (!warned && ai->warningCopy) {
        warned = true;
        EXPECT_LT(ai->distFromPlayer, ai->warningThreshold) << c.kind;
        EXPECT_GE(lastDist, ai->warningThreshold) << c.kind << ": raised the first frame it is inside";
        EXPECT_EQ(ai->warningCopy->GetComponent<InstantVelocity>()->defaultVelocity, iv->defaultVelocity)
            << "the warning travels with its enemy";
      }
      if (ai->isJumpAttacking) {
        attacked = true;
        // Being inside now and outside on the previous frame proves that the attack began on the
        // very frame of the crossing.
        EXPECT_LT(ai->distFromPlayer, ai->distThreshold) << c.kind;
        EXPECT_GE(lastDist, ai->distThreshold) << c.kind;
      }
      // This has to stay the last step of the loop, since both checks above need the previous
      // frame's distance.
      lastDist = ai->distFromPlayer;
    }
    EXPECT_EQ(warned, c.warningEnabled) << c.kind;
    EXPECT_TRUE(attacked) << c.kind;
    if (c.kind == "Assassin_Dash") {
      EXPECT_TRUE(iv->isCharging);
      // The steps give the charge time to reach the rigidbody before its velocity is read.
      Step(2);
      EXPECT_FLOAT_EQ(enemy->GetComponent<engine::Rigidbody2D>()->velocity().x, ai->chargeAttackSpeed)
          << "the charge replaces the walk";
    }
    // Leaving the field re-arms the warning for the next appearance.
    SceneObjectUtil::Destroy(enemy);
    EXPECT_FALSE(ai->isJumpAttacking);
    EXPECT_EQ(ai->warningFlag, !c.warningEnabled);
    EXPECT_FALSE(iv->isCharging);
  }
}

// The warning's picture sits on its enemy's head however the enemy moves (the jumper
// leaps, the charger outruns the warning's own travel), and hides once its enemy has
// left, even when the pool hands that enemy out again.
TEST_F(EnemyTest, WarningPictureRidesItsEnemysHeadUntilTheEnemyIsGone) {
  struct Case {
    std::string kind;
    bool rises, outruns;
  } cases[] = {
      {"Assassin_JumpAttack", true, true}, {"Assassin_Dash", false, true}, {"Assassin_DoubleAttack", false, false}};
  // The leap is the jump clip's track: the clips must play.
  struct Animating {
    engine::Engine& e;
    explicit Animating(engine::Engine& en) : e(en) { e.AddSystem(&engine::AnimatorSystem::Get()); }
    ~Animating() { e.RemoveSystem(&engine::AnimatorSystem::Get()); }
  } animating(engine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Load(1);
    spawner->isActive = false;
    spawner->Stop();
    auto* enemy = SceneObjectUtil::Instantiate(EnemyTemplate(c.kind), {100, -50, 0});
    auto* ai = enemy->GetComponent<JumpAttack_AI>();
    auto* box = enemy->GetComponent<engine::BoxCollider2D>();
    for (int i = 0; i < 60 * 20 && !ai->warningCopy; ++i) Step(1);
    engine::SceneObject* warning = ai->warningCopy.get();
    ASSERT_NE(warning, nullptr);
    engine::Transform* icon = warning->transform.Find("Icon");
    ASSERT_NE(icon, nullptr);
    const float headroom = warning->GetComponent<Warning>()->headroom;
    float lowest = 1e9f, highest = -1e9f, apart = 0.0f, start = icon->position().y;
    float lastHeight = box->bounds().extents.y * 2.0f;
    bool attacked = false;
    for (int i = 0; i < 60 * 12 && enemy->activeSelf(); ++i) {
      PlayerAnim()->isInvulnerable = true;  // the attack plays through without a death
      Step(1);
      attacked = attacked || ai->isJumpAttacking;
      if (attacked && !ai->isJumpAttacking) break;  // one attack seen through
      ASSERT_TRUE(icon->gameObject().activeInHierarchy()) << "frame " << i;
      const float feet = enemy->transform.Find("Sprite")->position().y;
      // The box follows the pose (low in a rush); the picture is placed before the frame's
      // animation runs, so it may sit on the last frame's box, up to a frame behind a leap.
      const float height = box->bounds().extents.y * 2.0f;
      EXPECT_NEAR(icon->position().x, box->bounds().center.x, 0.01f) << "frame " << i;
      const float off = std::min(std::abs(icon->position().y - (feet + height + headroom)),
                                 std::abs(icon->position().y - (feet + lastHeight + headroom)));
      EXPECT_LE(off, 3.0f) << "frame " << i;
      lastHeight = height;
      lowest = std::min(lowest, icon->position().y);
      highest = std::max(highest, icon->position().y);
      apart = std::max(apart, std::abs(icon->position().x - warning->transform.position().x));
    }
    EXPECT_TRUE(attacked);
    EXPECT_LT(lowest, 0.0f) << "just above the head, not high in the sky";
    EXPECT_EQ(highest - start > 5.0f, c.rises) << "the picture rises with the leap";
    EXPECT_EQ(apart > 5.0f, c.outruns) << "the picture keeps up with the charge";

    SceneObjectUtil::Destroy(enemy);
    Step(1);
    EXPECT_TRUE(warning->activeSelf()) << "the warning itself travels on until it leaves";
    EXPECT_FALSE(icon->gameObject().activeInHierarchy()) << "nothing left to warn of";
    auto* again = SceneObjectUtil::Instantiate(EnemyTemplate(c.kind), {100, -50, 0});
    EXPECT_EQ(again, enemy) << "the pooled copy comes back";
    Step(2);
    EXPECT_FALSE(icon->gameObject().activeInHierarchy()) << "an old warning does not follow the new appearance";
  }
}

// In a crowd the ninja is drawn over every enemy kind, orbs under them (an orb never
// hides who is coming), and warnings over everything on the ground.
TEST_F(EnemyTest, CrowdDrawsOrbsUnderEnemiesUnderTheNinjaUnderWarnings) {
  Load(1);
  spawner->isActive = false;
  spawner->Stop();
  ASSERT_TRUE(gm->player);
  engine::SpriteRenderer* ninja = FindSprite(*gm->player);
  ASSERT_NE(ninja, nullptr);
  auto* orb = SceneObjectUtil::Instantiate(*engine.FindTemplate(WorldTemplatePath("TimeOrb")), {40, -30, 0});
  ASSERT_NE(orb, nullptr);
  const int orbOrder = FindSprite(*orb)->sortingOrder;
  for (const std::string& kind : EnemyTemplateNames()) {
    auto* enemy = SceneObjectUtil::Instantiate(EnemyTemplate(kind), {60, -50, 0});
    const int order = FindSprite(*enemy)->sortingOrder;
    // The comparisons are strict because equal sorting orders would leave it open which sprite is
    // drawn on top.
    EXPECT_LT(orbOrder, order) << kind;
    EXPECT_LT(order, ninja->sortingOrder) << kind;
    SceneObjectUtil::Destroy(enemy);
  }
  for (const char* w : {"JumpWarning", "SlideWarning", "DoubleAttackWarning"}) {
    auto* copy = SceneObjectUtil::Instantiate(*engine.FindTemplate(WorldTemplatePath(w)), {0, 20, 0});
    EXPECT_GT(FindSprite(*copy)->sortingOrder, ninja->sortingOrder) << w;
    SceneObjectUtil::Destroy(copy);
  }
}

TEST_F(EnemyTest, WarningPitchFollowsTheSprint) {
  struct Case {
    bool sprinting;
    // While sprinting the expected pitch is defaultPitch * (sprintMult - 0.5): 1.0 * 1.5 = 1.5 and
    // 1.2 * 2.5 = 3.0. Otherwise it is defaultPitch, whatever sprintMult says.
    float sprintMult, defaultPitch, expected;
  } cases[] = {
      {false, 2.0f, 1.0f, 1.0f}, {true, 2.0f, 1.0f, 1.5f}, {true, 3.0f, 1.2f, 3.0f}, {false, 3.0f, 1.2f, 1.2f}};
  Load(1);
  const engine::Template* tmpl = engine.FindTemplate(WorldTemplatePath("JumpWarning"));
  ASSERT_NE(tmpl, nullptr);
  for (const Case& c : cases) {
    SetSprinting(c.sprinting);
    gm->sprintMult = c.sprintMult;
    auto* copy = SceneObjectUtil::Instantiate(*tmpl, {0, 20, 0});
    auto* w = copy->GetComponent<Warning>();
    // The pitch has to be set before PlayEffect, which is where the sound starts.
    w->defaultPitch = c.defaultPitch;
    w->PlayEffect();
    EXPECT_FLOAT_EQ(w->audio->GetPitch(), c.expected);
    EXPECT_TRUE(w->audio->IsPlaying()) << "the sound starts at once";
    auto* anim = w->anim.get();
    ASSERT_NE(anim, nullptr);
    // The two waits stop at 0.05 and 0.15 s, on either side of the 0.1 s delay.
    StepSeconds(0.05);
    EXPECT_FALSE(anim->GetBool("isVisible")) << "the picture comes 0.1 s later";
    StepSeconds(0.1);
    EXPECT_TRUE(anim->GetBool("isVisible"));
    SceneObjectUtil::Destroy(copy);
    Step(1);
  }
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

TEST_F(EnemyTest, StopAllSoundSilencesTheEnemiesOwnSources) {
  Load(1);
  spawner->isActive = false;
  spawner->Stop();
  auto* copy = SceneObjectUtil::Instantiate(EnemyTemplate("Assassin_Spin"), {100, -50, 0});
  auto* enemy = copy->GetComponent<Enemy>();
  enemy->PlaySound(Enemy::SoundType::SPIN);
  Step(2);
  // Without this check the test would also pass if the whirr had never started.
  ASSERT_TRUE(enemy->source->IsPlaying()) << "the spinner's whirr plays on its own source";
  Manager<SoundManager>()->StopAllSound();
  EXPECT_FALSE(enemy->source->IsPlaying());
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

TEST_F(EnemyTest, SoundPitchFollowsTheSprintAndVolumeTheKindAndTheEffectsVolume) {
  using S = Enemy::SoundType;
  struct Case {
    const char* what;
    bool sprinting;
    S type;
    int path;      // 0 own source, 1 at the enemy's place, 2 at the camera with factor 0.5
    float volume;  // before the effects volume; -1 for the sound bank's own loudness of the clip
  } cases[] = {
      {"step on its source", false, S::STEP1, 0, -1.0f}, {"step at its place", false, S::STEP1, 1, 0.25f},
      {"swing at its place", true, S::SPIN, 1, 1.0f},    {"step at the camera", true, S::STEP2, 2, 0.5f},
      {"sprinting step", true, S::STEP1, 0, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(1);
    spawner->isActive = false;
    spawner->Stop();
    Manager<SoundManager>()->sfxVol = 0.5f;
    gm->player->GetComponent<PlayerAnimationManager>()->isSprinting = c.sprinting;
    auto* enemy = SceneObjectUtil::Instantiate(EnemyTemplate("Assassin_Spin"), {60, -50, 0})->GetComponent<Enemy>();
    enemy->Clip(c.type) = enemy->Clip(S::STEP1);  // every kind a clip to play
    trace.clear();
    if (c.path == 0)
      enemy->PlaySound(c.type);
    else if (c.path == 1)
      enemy->PlayClipAtPoint(c.type);
    else
      enemy->PlayClipAtPoint(c.type, 0.5f);
    auto sounds = Events("sound");
    ASSERT_EQ(sounds.size(), 1u);
    // On its own source a footstep keeps the bank's mix (below the warnings), not full volume.
    const float volume = c.volume >= 0.0f ? c.volume : SoundClips::BankVolume(enemy->Clip(S::STEP1).get());
    if (c.volume < 0.0f) {
      EXPECT_LT(volume, 1.0f) << "the bank mixes a step below full";
    }
    EXPECT_NEAR(sounds[0].value("volume", -1.0f), volume * 0.5f, 1e-5f);
    if (c.path == 2) continue;  // a clip at the camera plays at its own pitch
    const float pitch = sounds[0].value("pitch", 0.0f);
    const float centre = c.sprinting ? gm->sprintMult : 1.0f;
    EXPECT_GE(pitch, centre - 0.25f);
    EXPECT_LE(pitch, centre + 0.25f);
  }
}

}  // namespace
}  // namespace zanshin
