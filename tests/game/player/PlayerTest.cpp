/*
 * Drives the player through keys, swipes, touches and direct calls, and checks the moves that
 * follow. Input is picked up when the game steps, sets the move flags on pam, and leaves voices
 * and logs in the trace; the tests read flags for what is running and sound counts for how often
 * it started. PlayerTest adds readers for contact, transparency and voices, and TouchButtonsTest
 * puts a UI system on top so that real touches reach the buttons. Tests of swipes and buttons
 * switch the keyboard off first, and counts are taken before the input whenever earlier sounds
 * could be included.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/Projectile.h"
#include "game/player/PlayerButtons.h"
#include "game/player/SwipeDetector.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

struct PlayerTest : testing::StrikeFixture {
  // Smoke works on the collision rule between two whole layers, not on one collider, so this tells
  // whether any enemy at all can touch the player.
  bool EnemyContacts() const {
    return !engine::Physics2D::GetIgnoreLayerCollision(engine::Physics2D::NameToLayer("Player"),
                                                       engine::Physics2D::NameToLayer("Enemy"));
  }
  // Without a sprite it gives -1, which no test expects, so the check fails instead of reading
  // through a null pointer.
  float PlayerAlpha() const {
    auto* s = gm->player->GetComponentInChildren<engine::SpriteRenderer>(true);
    return s ? s->color.a : -1.0f;
  }
  // Voices come in numbered variants and the tests do not care which one played, so "attackVoice"
  // with 5 adds up attackVoice1 to attackVoice5.
  int Voices(const char* stem, int count) const {
    int n = 0;
    for (int i = 1; i <= count; ++i) n += Sounds(stem + std::to_string(i));
    return n;
  }
};

TEST_F(PlayerTest, ThreeQuickStrikesGiveTheStrikeTheSecondStrikeAndARefusal) {
  StartQuietRun();
  Tap("space");
  EXPECT_TRUE(pam->isAttacking);
  EXPECT_FALSE(pam->isAttacking2);
  Tap("space");
  EXPECT_TRUE(pam->isAttacking2);
  // Both strike flags are already on, so they cannot show whether this press was taken; only the
  // number of voices can.
  Tap("space");
  EXPECT_EQ(Voices("attackVoice", 5), 2) << "the third press is refused";
  StepSeconds(1.0);
  EXPECT_FALSE(pam->isAttacking);
  EXPECT_FALSE(pam->isAttacking2);
  Tap("space");
  EXPECT_EQ(Voices("attackVoice", 5), 3) << "accepted again once the second strike ends";
}

TEST_F(PlayerTest, AStrikeLastsItsClipOverItsSpeedInGameTime) {
  StartQuietRun();
  // 0.5 s at speed 2 makes a strike of 0.25 s. It must still run after 0.2 s and be over after 0.3
  // s, which leaves 0.05 s on either side for frame rounding.
  pam->attackAnimation = 0.5f;
  pam->attackAnimationSpeed = 2.0f;
  Tap("space");
  ASSERT_TRUE(pam->isAttacking);
  StepSeconds(0.2);
  EXPECT_TRUE(pam->isAttacking);
  StepSeconds(0.1);
  EXPECT_FALSE(pam->isAttacking);
}

TEST_F(PlayerTest, AGhostFliesOnlyBeyondTwentyFiveUnits) {
  struct Case {
    // The limit is strict: 25.5 sends a ghost, exactly 25.0 does not.
    float dist;
    bool ghost;
  } cases[] = {{25.5f, true}, {25.0f, false}, {10.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dist);
    StartQuietRun();
    engine::SceneObject* enemy = StandingEnemy("Assassin_Walk", c.dist);
    Step(2);
    ASSERT_TRUE(sensor->isEnemyLocked);
    ASSERT_NEAR(sensor->distFromEnemy, c.dist, 1e-3f);
    ring->currentScale = 3.0f;  // a miss: the ghost is the player's, not the grade's
    Tap("space");
    auto ghosts = engine.FindObjectsOfType<Projectile>();
    std::vector<Projectile*> flying;
    // The search also returns the template that ghosts are copied from, so prototypes are left out
    // before counting.
    for (auto* p : ghosts)
      if (!p->gameObject().isPrototype()) flying.push_back(p);
    EXPECT_EQ(LogCount("Instantiating Projectile"), c.ghost ? 1 : 0);
    if (c.ghost) {
      ASSERT_EQ(flying.size(), 1u);
      EXPECT_EQ(flying[0]->targetEnemy.get(), enemy);
      // For the one case with a ghost, 25.5, this is -75 + 25.5 + 14 = -35.5. The size check above
      // must stop the test first, or flying[0] could read an empty list.
      EXPECT_FLOAT_EQ(flying[0]->targetPosX, -75.0f + c.dist + 14.0f) << "the enemy's right edge";
    }
  }
}

TEST_F(PlayerTest, AJumpLeftOfTheMarkAlsoCarriesForward) {
  struct Case {
    float x;
    glm::vec2 velocity;
  } cases[] = {{-3.0f, {20.0f, 240.0f}}, {0.0f, {0.0f, 240.0f}}, {5.0f, {0.0f, 240.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    StartQuietRun();
    // The mark is put at 0 so the cases lie left of it, on it and right of it. At exactly 0 the
    // jump goes straight up, so the comparison is strict.
    pam->forwardJumpBelowX = 0.0f;
    auto* body = gm->player->GetComponent<engine::Rigidbody2D>();
    gm->player->transform.SetPosition({c.x, -50.0f, 0.0f});
    Step(2);
    Tap("w");
    EXPECT_TRUE(pam->isJumping);
    EXPECT_EQ(Sounds("jumpVoice"), 1);
    // The velocity as the jump set it, before gravity's first step.
    EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-3f);
    EXPECT_GT(body->velocity().y, 200.0f);
  }
}

TEST_F(PlayerTest, AJumpLandsAndTheLandingPlaysOnce) {
  StartQuietRun();
  Step(10);
  // Counted after ten frames of running, so a landing sound from the start of the run is not taken
  // for this jump's.
  const int before = Sounds("grassLand");
  Tap("w");
  EXPECT_FALSE(gm->player->GetComponent<InputState>()->fallingFlag);
  Tap("w");
  EXPECT_EQ(Sounds("jumpVoice"), 1) << "no second jump in the air";
  StepSeconds(2.0);
  EXPECT_FALSE(pam->isJumping);
  EXPECT_EQ(Sounds("grassLand"), before + 1);
  EXPECT_NEAR(gm->player->transform.position().y, -50.0f, 0.5f);
  EXPECT_TRUE(gm->player->GetComponent<InputState>()->isStanding);
}

// Over the frames of a jump, the top included: a slide or a strike (and with it the
// keyboard's lunge) pressed in the air does nothing, and the landing comes when it
// would have come anyway.
TEST_F(PlayerTest, NoSlideStrikeOrLungeStartsInTheAir) {
  StartQuietRun();
  Step(10);
  auto* input = gm->player->GetComponent<InputState>();
  auto* body = gm->player->GetComponent<engine::Rigidbody2D>();
  // A plain jump: the frames from the take-off to the landing, and its top.
  auto jump = [&] {
    // The release is queued but not stepped, so a jump costs exactly one frame. The frame numbers
    // below are counted from there, and an extra step here would shift all of them.
    engine::Input::QueueKey(engine::Input::KeyFromName("w"), true);
    Step(1);
    engine::Input::QueueKey(engine::Input::KeyFromName("w"), false);
  };
  jump();
  int landing = 0, apex = 0;
  float highest = -1e9f, slowest = 0.0f;
  for (int f = 1; f < 300 && landing == 0; ++f) {
    Step(1);
    if (input->isStanding) {
      landing = f;
    } else if (gm->player->transform.position().y > highest) {
      // Keeps the vertical speed at the highest frame. It is nearly zero there, so a ground test
      // that looked at speed alone would take the top of the jump for the floor; that is why the
      // frames around it are tried below.
      highest = gm->player->transform.position().y;
      slowest = std::fabs(body->velocity().y);
      apex = f;
    }
  }
  ASSERT_GT(landing, 20) << "the jump never left the ground";
  ASSERT_LT(slowest, 1.0f) << "the top of the jump is as still as the floor";
  StepSeconds(1.5);

  // With a top at frame 30 and a landing at 60 these would be 2, 28, 29, 30, 31, 32 and 58. Both
  // keys at seven frames make fourteen jumps.
  const std::vector<int> frames = {2, apex - 2, apex - 1, apex, apex + 1, apex + 2, landing - 2};
  for (const char* key : {"s", "space"})
    for (int at : frames) {
      SCOPED_TRACE(std::string(key) + " at frame " + std::to_string(at) + " of " + std::to_string(landing));
      const int slides = Sounds("slideVoice"), strikes = Voices("attackVoice", 5);
      jump();
      // One frame short, so that the key is handled in frame "at" itself by the Step(1) after
      // Hold.
      Step(at - 1);
      ASSERT_FALSE(input->isStanding);
      Hold(key, true);
      Step(1);
      Hold(key, false);
      EXPECT_FALSE(pam->isDashing || pam->isAttacking);
      EXPECT_EQ(Sounds("slideVoice"), slides);
      EXPECT_EQ(Voices("attackVoice", 5), strikes);
      // Goes on counting from the frame of the press, so the sum can be compared with the plain
      // jump's landing. The limit of 300 ends the loop if he never comes down.
      int landed = at;
      while (landed < 300 && !input->isStanding) Step(1), ++landed;
      EXPECT_EQ(landed, landing) << "a lunge in the air would have moved the landing";
      EXPECT_FALSE(pam->isDashing || pam->isAttacking) << "nothing was kept for the landing";
      StepSeconds(1.5);
    }
  // On the ground both work.
  Tap("s");
  EXPECT_TRUE(pam->isDashing);
  Tap("space");
  EXPECT_TRUE(pam->isAttacking);
}

TEST_F(PlayerTest, FootstepsAlternateAndFallSilentInTheAir) {
  StartQuietRun();
  StepSeconds(2.0);
  const int one = Sounds("grassStep1"), two = Sounds("grassStep2");
  EXPECT_GT(one, 2);
  // Strict alternation can differ by one at most, whichever foot begins or ends the two seconds.
  EXPECT_LE(std::abs(one - two), 1) << "1, 2, 1, 2";
  Tap("w");
  // Short enough to end before the landing, which the next line confirms; otherwise new steps
  // would be legitimate.
  StepSeconds(0.6);
  EXPECT_TRUE(pam->isJumping);
  EXPECT_EQ(Sounds("grassStep1") + Sounds("grassStep2"), one + two) << "no steps in the air";
  StepSeconds(1.5);
  EXPECT_GT(Sounds("grassStep1") + Sounds("grassStep2"), one + two) << "steps again after the landing";
}

TEST_F(PlayerTest, TheSlidePoseLowersTheHitBox) {
  StartQuietRun();
  auto* box = gm->player->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  Step(2);
  EXPECT_FLOAT_EQ(box->size.y, 30.0f);
  Tap("s");
  Step(1);
  EXPECT_TRUE(pam->isDashing);
  EXPECT_FLOAT_EQ(box->size.y, 12.0f);
  // The offset is half the height, so the lower edge stays at 6 - 12 / 2 = 0 while the top comes
  // down.
  EXPECT_FLOAT_EQ(box->offset.y, 6.0f) << "the box stays on the ground";
  StepSeconds(1.0);
  EXPECT_FALSE(pam->isDashing);
  EXPECT_FLOAT_EQ(box->size.y, 30.0f);
}

TEST_F(PlayerTest, TwoSmokeStagesHandOverTheTransparency) {
  StartQuietRun();
  pam->isHeavenlySwordEquipped = true;
  // Taken before the first press, and all waits are measured from it, so the frames used by the
  // taps do not add up.
  const double t0 = engine::Time::time();
  Tap("a");
  ASSERT_TRUE(pam->isTeleporting);
  EXPECT_FLOAT_EQ(PlayerAlpha(), 0.5f);
  EXPECT_FALSE(EnemyContacts());
  while (engine::Time::time() - t0 < 0.4) Step(1);
  // The second stage starts 0.4 s after the first, so the two overlap. At 1.1 s the first has
  // ended and the second has not: the end of one stage must not restore contact and full colour
  // while another still runs.
  Tap("a");
  ASSERT_TRUE(pam->isTeleporting2);
  while (engine::Time::time() - t0 < 1.1) Step(1);
  EXPECT_FALSE(pam->isTeleporting) << "stage 1 is over";
  EXPECT_FLOAT_EQ(PlayerAlpha(), 0.5f) << "stage 2 keeps the player in smoke";
  EXPECT_FALSE(EnemyContacts());
  while (engine::Time::time() - t0 < 1.5) Step(1);
  EXPECT_FALSE(pam->isTeleporting2);
  EXPECT_FLOAT_EQ(PlayerAlpha(), 1.0f);
  EXPECT_TRUE(EnemyContacts());
}

TEST_F(PlayerTest, SmokeChainsOnlyWithTheHeavenlySword) {
  struct Case {
    bool sword;
    int presses, stages;
  } cases[] = {{false, 2, 1}, {true, 5, 5}, {true, 6, 5}};
  for (const Case& c : cases) {
    StartQuietRun();
    pam->isHeavenlySwordEquipped = c.sword;
    for (int i = 0; i < c.presses; ++i) Tap("a");
    // Each flag counts as 0 or 1, so the sum is the number of stages running together. The sixth
    // press with the sword finds all five in use and adds nothing, no sound either.
    int active =
        pam->isTeleporting + pam->isTeleporting2 + pam->isTeleporting3 + pam->isTeleporting4 + pam->isTeleporting5;
    EXPECT_EQ(active, c.stages) << "sword " << c.sword << " presses " << c.presses;
    EXPECT_EQ(Sounds("smoke2"), c.stages);
  }
}

TEST_F(PlayerTest, SprintFollowsTheDKeyAndTheSprintButton) {
  StartQuietRun();
  Hold("d", true);
  Step(1);
  EXPECT_TRUE(pam->isSprinting);
  EXPECT_EQ(Sounds("sprintStart"), 1);
  EXPECT_FLOAT_EQ(gm->GetDustParticleSpeed(), 1.5f);
  StepSeconds(0.6);
  auto* line = pam->sprintLine.get();
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->startColor.a, 1.0f) << "faded in within half a second";
  // A smoke stage turns the sprint off while D is held, and its end turns it on again.
  Tap("a");
  EXPECT_FALSE(pam->isSprinting);
  EXPECT_EQ(Sounds("sprintStop"), 1);
  // Long enough for the smoke stage to end. D was never released, so the sprint has to come back
  // without a new press.
  StepSeconds(1.2);
  EXPECT_TRUE(pam->isSprinting);
  Hold("d", false);
  Step(1);
  EXPECT_FALSE(pam->isSprinting);
  EXPECT_FLOAT_EQ(gm->GetDustParticleSpeed(), 1.0f);

  // With the keyboard off, the button is the only thing left that can start a sprint.
  gm->isKeyboardAllowed = false;
  auto* button = gm->sprintButton->GetComponent<SprintButton>();
  ASSERT_NE(button, nullptr);
  button->StartSprint();
  Step(1);
  EXPECT_TRUE(pam->isSprinting);
  gm->sprintButton->SetActive(false);  // a hidden button lets go
  Step(1);
  EXPECT_FALSE(pam->isSprinting);
}

TEST_F(PlayerTest, SwipesWaitForTheGroundOrAreDropped) {
  // Calls the swipe handler directly, so only the answer to a direction is tested and not how a
  // finger's path is recognised.
  auto swipe = [&](SwipeDirection d) { pam->SwipeDetector_OnSwipe(SwipeData{{0, 0}, {0, 0}, d}); };
  StartQuietRun();
  gm->isKeyboardAllowed = false;
  // A down swipe in the air waits for the landing.
  swipe(SwipeDirection::Up);
  Step(1);
  ASSERT_TRUE(pam->isJumping);
  swipe(SwipeDirection::Down);
  Step(10);
  EXPECT_FALSE(pam->isDashing);
  EXPECT_TRUE(pam->isSlideSwipePressed) << "remembered while in the air";
  EXPECT_EQ(Sounds("jumpVoice"), 1);
  swipe(SwipeDirection::Up);
  EXPECT_FALSE(pam->isJumpSwipePressed) << "an up swipe during the jump is dropped";
  StepSeconds(1.5);
  EXPECT_EQ(Sounds("slideVoice"), 1) << "the slide starts once standing";
  // A down swipe during the slide is dropped.
  pam->isDashing = true;
  // No step follows before the check, so the flag is seen as the handler left it and not after the
  // game has used it up.
  swipe(SwipeDirection::Down);
  EXPECT_FALSE(pam->isSlideSwipePressed);
  pam->isDashing = false;
  swipe(SwipeDirection::Right);
  EXPECT_FALSE(pam->isSlideSwipePressed || pam->isJumpSwipePressed || pam->isSmokeSwipePressed);
  swipe(SwipeDirection::Left);
  Step(1);
  EXPECT_TRUE(pam->isTeleporting);
  EXPECT_FALSE(pam->isSmokeSwipePressed);
}

TEST_F(PlayerTest, ResurrectionLastsAThirdOfTheStateItLeavesInRealTime) {
  StartQuietRun();
  auto* animator = gm->player->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  // Read before the call, because the resurrection leaves this state and the length could then
  // belong to another one.
  const float leaving = animator->GetCurrentStateInfo().length;
  ASSERT_GT(leaving, 0.0f);
  engine::Time::SetTimeScale(0.0f);
  pam->StartPlayerResurrect();
  EXPECT_TRUE(pam->isResurrecting);
  const double t0 = engine::Time::unscaledTime();
  while (pam->isResurrecting && engine::Time::unscaledTime() - t0 < 5.0) Step(1);
  EXPECT_FALSE(pam->isResurrecting) << "ends though game time stands still";
  // A state of 0.9 s would give 0.3 s. The tolerance is one and a half frames, 0.025 s, as the end
  // is only noticed on a frame.
  EXPECT_NEAR(engine::Time::unscaledTime() - t0, leaving / 3.0f, 1.5 / 60.0);
  EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::Normal);
}

TEST_F(PlayerTest, TheSmokeButtonWorksOnlyInALiveRun) {
  StartQuietRun();
  auto* bomb = gm->attackButton->GetComponentInChildren<SmokeBomb>(true);
  ASSERT_NE(bomb, nullptr);
  // A player stands there, but no run is live (the smoke would start at once).
  GameRun::gameStarted = false;
  bomb->SmokeButton();
  GameRun::gameStarted = true;
  EXPECT_FALSE(pam->isTeleporting);
  // The same button in a live run, to show that the refusal above came from the run's state and
  // not from a button that does nothing.
  bomb->SmokeButton();
  EXPECT_TRUE(pam->isTeleporting);
  EXPECT_EQ(Sounds("smoke2"), 1);
}

TEST_F(PlayerTest, StopLeavesThePlayerNeutral) {
  StartQuietRun();
  pam->isHeavenlySwordEquipped = true;
  Hold("d", true);
  Step(1);
  Tap("a");
  Tap("space");
  // Called with a strike and a smoke stage begun and D still held. Nothing is stepped between this
  // and the checks, since the held key could start the sprint again.
  pam->Stop();
  for (bool f : {pam->isAttacking, pam->isAttacking2, pam->isDashing, pam->isJumping, pam->isHardAttacking,
                 pam->isTeleporting, pam->isSprinting, pam->isInvulnerable, pam->isResurrecting})
    EXPECT_FALSE(f);
  EXPECT_FLOAT_EQ(PlayerAlpha(), 1.0f);
  EXPECT_TRUE(EnemyContacts());
  // A routine left running could still change the flags or the transparency later, even if they
  // look right now.
  EXPECT_EQ(pam->runningRoutineCount(), 0);
}

// The touch buttons answer a finger, and a click without one (a click by name, or
// Return on keyboard focus) as well; a tap is one press, not a press and a click.
struct TouchButtonsTest : PlayerTest {
  engine::UiSystem ui;
  TouchButtonsTest() {
    // A fixed size keeps the conversion from canvas to screen the same wherever the tests run.
    engine::Input::SetScreenSize({1920, 1080});
    engine.AddSystem(&ui);
  }
  // The engine was given the address of ui, and ui is destroyed before the base fixture, so it has
  // to be taken out here or the engine would be left with a dangling pointer.
  ~TouchButtonsTest() override { engine.RemoveSystem(&ui); }
  void TapOn(const char* name) {
    engine::SceneObject* o = engine.Find(name);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_NE(o, nullptr) << name;
    const engine::RectF r = o->GetComponent<engine::RectTransform>()->worldRect();
    const auto* canvas = o->GetComponentInParent<engine::Canvas>();
    // The middle of the button, in screen coordinates as touches need them: a rect at 100, 50 of
    // 80 by 40 gives 140, 70 on the canvas. Press and release then get a frame each, so both are
    // seen.
    const glm::vec2 at = canvas->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, at);
    Step(1);
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, at);
    Step(1);
  }
};

TEST_F(TouchButtonsTest, ClickOrTapEachButtonOnce) {
  StartQuietRun();
  gm->isKeyboardAllowed = false;
  gm->SetButtons(true);
  Step(1);
  struct Row {
    const char* button;
    bool tap;
  } rows[] = {{"AttackButton", false}, {"AttackButton", true}, {"SmokeBombButton", false}, {"SmokeBombButton", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.button) + (r.tap ? " tapped" : " clicked"));
    StepSeconds(2.0);  // the last move is over
    const int strikes = Voices("attackVoice", 5), smokes = Sounds("smoke2");
    if (r.tap)
      TapOn(r.button);
    else
      ASSERT_TRUE(engine::ClickObjectByName(engine, r.button));
    Step(1);
    const bool attack = std::string(r.button) == "AttackButton";
    EXPECT_EQ(Voices("attackVoice", 5), strikes + (attack ? 1 : 0));
    EXPECT_EQ(Sounds("smoke2"), smokes + (attack ? 0 : 1));
    // If the touch and the click made from it both counted, the second would arrive during the
    // first strike and start another.
    EXPECT_FALSE(pam->isAttacking2) << "one press, not two";
  }
  // The smoke button says how many bombs are left: no limit.
  auto* bomb = gm->attackButton->GetComponentInChildren<SmokeBomb>(true);
  ASSERT_TRUE(bomb->countText);
  // The escape is the infinity sign.
  EXPECT_EQ(bomb->countText->GetComponent<engine::Text>()->text, "\u221E");

  // The sprint: held by a finger; a click turns it on and the next one off.
  StepSeconds(1.5);  // no smoke stage holds it back
  TapOn("SprintButton");
  Step(2);
  EXPECT_FALSE(pam->isSprinting) << "a tap is a short hold, over when the finger lifts";
  ASSERT_TRUE(engine::ClickObjectByName(engine, "SprintButton"));
  Step(2);
  EXPECT_TRUE(pam->isSprinting);
  // The click before left the sprint on with no finger holding it, so it takes this second click
  // to end it.
  ASSERT_TRUE(engine::ClickObjectByName(engine, "SprintButton"));
  Step(2);
  EXPECT_FALSE(pam->isSprinting);
}

}  // namespace
}  // namespace zanshin
