/*
 * Puts enemies on the ninja in a stepped game and checks whether the contact kills him, and what a
 * death or a broken plate then does. Each test starts a quiet run, places an enemy and steps three
 * frames so the contact is settled before anything is read. Results come from the player's
 * DestroyByEnemy, the plate flags on the game manager, and the trace of logs and sounds. Equipment
 * and move flags must be set after the run starts and before those steps. StatsData and the time
 * scale are shared by the whole process, not held by a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/AnimatedTexture.h"
#include "game/effects/CameraShake.h"
#include "game/enemies/DeathWarning.h"
#include "game/enemies/Enemy.h"
#include "game/player/DestroyByEnemy.h"
#include "game/records/StatsData.h"
#include "game/world/InstantVelocity.h"
#include "game/world/Spawner.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

// Death() goes through gm->player at every call and keeps no pointer, so a test that starts
// several runs asks the current player each time.
struct PlayerDeathTest : testing::StrikeFixture {
  DestroyByEnemy* Death() { return gm->player->GetComponent<DestroyByEnemy>(); }
  std::vector<std::string> Order(const std::vector<std::string>& wanted) const {
    // The wanted lines and sounds in the order they reached the trace.
    std::vector<std::string> out;
    for (auto& ev : trace) {
      std::string k = ev.value("kind", "");
      std::string s = k == "log"                                     ? ev.value("text", "")
                      : k == "sound" && ev.value("op", "") == "play" ? ev.value("name", "")
                                                                     : "";
      // Only a prefix has to match, and the wanted word is stored rather than the full line:
      // "Player Dying with Jump Enemy" comes out as "Player Dying". A repeated event is stored
      // again, so comparing the result also catches duplicates.
      for (auto& w : wanted)
        if (!s.empty() && s.rfind(w, 0) == 0) out.push_back(w);
    }
    return out;
  }
};

// Who dies when an enemy touches the ninja: every rule of the contact, in its order.
TEST_F(PlayerDeathTest, ContactOrder) {
  // State is the ninja's move, Setup his equipment or the enemy's condition. Failure messages
  // print both as numbers, so their order matters when reading them: "state 4 / setup 6" is
  // Sprinting with UndyingLight.
  enum class State { Running, Striking, Jumping, Sliding, Sprinting, Smoke, Invulnerable };
  enum class Setup { None, Struck, Frozen, SteelPlate, LapisPlate, RealgarPlate, UndyingLight, AlreadyBlocked };
  struct Row {
    const char* kind;
    State state;
    Setup setup;
    bool dies;
    const char* why;
  };
  std::vector<Row> rows;
  const char* attackers[] = {"Assassin_Walk",         "Assassin_Run",        "Assassin_Spin",
                             "Assassin_DoubleAttack", "Assassin_JumpAttack", "Assassin_Dash"};
  // Each of the six attackers gets twelve rows, five moves that die and seven special cases. With
  // the plate and passer-by rows below, the table holds 72 + 8 + 4 + 5 = 89 contacts.
  for (const char* kind : attackers) {
    for (State s : {State::Running, State::Striking, State::Jumping, State::Sliding, State::Sprinting})
      rows.push_back({kind, s, Setup::None, true, "an unanswered attacker kills in any move"});
    rows.push_back({kind, State::Smoke, Setup::None, false, "in smoke nothing touches the ninja"});
    rows.push_back({kind, State::Invulnerable, Setup::None, false, "Focus's blink: nothing kills"});
    rows.push_back({kind, State::Running, Setup::Struck, false, "a struck enemy never kills"});
    rows.push_back({kind, State::Running, Setup::Frozen, false, "frozen in a perfect kill"});
    rows.push_back({kind, State::Sprinting, Setup::UndyingLight, false, "the Undying Light's sprint destroys it"});
    rows.push_back({kind, State::Running, Setup::UndyingLight, true, "the Undying Light needs the sprint"});
    rows.push_back({kind, State::Running, Setup::AlreadyBlocked, false, "a plate already took its hit"});
  }
  for (const char* kind : {"Assassin_Walk", "Assassin_Run", "Assassin_Spin", "Assassin_DoubleAttack"}) {
    rows.push_back({kind, State::Running, Setup::SteelPlate, false, "the steel plate takes the hit"});
    // A plate of the wrong kind must fail twice over: the ninja dies, and the check on plateTook
    // below demands that the plate is still there.
    rows.push_back({kind, State::Running, Setup::LapisPlate, true, "the lapis plate guards against jumpers only"});
  }
  rows.push_back({"Assassin_JumpAttack", State::Running, Setup::LapisPlate, false, "the lapis plate takes the hit"});
  rows.push_back(
      {"Assassin_JumpAttack", State::Running, Setup::SteelPlate, true, "steel does not guard against jumpers"});
  rows.push_back({"Assassin_Dash", State::Running, Setup::RealgarPlate, false, "the realgar plate takes the hit"});
  rows.push_back({"Assassin_Dash", State::Running, Setup::SteelPlate, true, "steel does not guard against chargers"});
  for (State s : {State::Running, State::Striking, State::Jumping, State::Sliding, State::Sprinting})
    rows.push_back({"Assassin_Citizen", s, Setup::SteelPlate, false, "a passer-by walks through, no plate breaks"});

  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.kind) + " / state " + std::to_string(static_cast<int>(r.state)) + " / setup " +
                 std::to_string(static_cast<int>(r.setup)) + ": " + r.why);
    StartQuietRun();
    // All four flags are written for every row, also the false ones, so equipment from the row
    // before cannot decide this one.
    gm->isUndyingLightEquipped = r.setup == Setup::UndyingLight;
    gm->isSteelPlateAvailable = r.setup == Setup::SteelPlate;
    gm->isLapisPlateAvailable = r.setup == Setup::LapisPlate;
    gm->isRealgarPlateAvailable = r.setup == Setup::RealgarPlate;
    switch (r.state) {
      case State::Striking: pam->TouchAttack(); break;
      case State::Jumping: pam->isJumping = true; break;
      case State::Sliding: pam->isDashing = true; break;
      case State::Sprinting: SetSprinting(true); break;
      case State::Smoke: pam->ThrowSmokeBomb(); break;
      case State::Invulnerable: pam->isInvulnerable = true; break;
      case State::Running: break;
    }
    // The move is already under way here and no enemy has been placed, so a death at this point
    // would come from the setup and not from the contact.
    ASSERT_FALSE(Death()->isPlayerDead);
    engine::SceneObject* enemy = EnemyOnPlayer(r.kind);
    ASSERT_NE(enemy, nullptr);
    auto* e = enemy->GetComponent<Enemy>();
    if (r.setup == Setup::Struck) e->isDestroyable = true;
    if (r.setup == Setup::Frozen) enemy->GetComponent<InstantVelocity>()->isPaused = true;
    if (r.setup == Setup::AlreadyBlocked) e->isIgnorable = true;
    // A row turns on one plate at most, so this value going from true to false means that this
    // very plate was used up.
    const bool plateBefore = gm->isSteelPlateAvailable || gm->isLapisPlateAvailable || gm->isRealgarPlateAvailable;
    Step(3);
    EXPECT_EQ(Death()->isPlayerDead, r.dies);
    const bool plateAfter = gm->isSteelPlateAvailable || gm->isLapisPlateAvailable || gm->isRealgarPlateAvailable;
    const bool plateTook = plateBefore && !plateAfter;
    // A plate must go exactly when it saved the ninja. Walker against steel: he lives, so true is
    // expected. Walker against lapis: he dies, so false. The passer-by also leaves him alive with
    // steel on, but must not cost the plate, hence the exception by name.
    EXPECT_EQ(plateTook,
              !r.dies &&
                  (r.setup == Setup::SteelPlate || r.setup == Setup::LapisPlate || r.setup == Setup::RealgarPlate) &&
                  std::string(r.kind) != "Assassin_Citizen");
    if (plateTook) {
      EXPECT_TRUE(e->isIgnorable) << "the enemy that broke a plate is marked";
    }
    if (r.setup == Setup::UndyingLight && !r.dies) {
      EXPECT_FALSE(enemy->activeSelf()) << "the enemy explodes";
    }
  }
}

// A plate protects against one enemy once; the next enemy of that kind kills, while a
// jumper that broke the lapis plate is offered the steel plate, which does not guard
// against it, and is then ignored.
TEST_F(PlayerDeathTest, PlatesBreakOnceEach) {
  StartQuietRun();
  gm->isSteelPlateAvailable = true;
  // Read beforehand and compared as a difference, because the statistics object may already hold
  // breaks from earlier runs.
  int64_t brokenBefore = StatsData::Instance()->steelPlatesBroken;
  engine::SceneObject* first = EnemyOnPlayer("Assassin_Walk");
  Step(3);
  EXPECT_FALSE(Death()->isPlayerDead);
  EXPECT_FALSE(gm->isSteelPlateAvailable);
  EXPECT_EQ(StatsData::Instance()->steelPlatesBroken, brokenBefore + 1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the break freezes the game";
  WaitOutBreaks();
  EXPECT_GT(engine::Time::timeScale(), 0.0f) << "and gives the time back";
  // With the first walker gone, the death below can only come from the second one.
  SceneObjectUtil::Destroy(first);
  Step(1);
  EnemyOnPlayer("Assassin_Walk");
  Step(3);
  EXPECT_TRUE(Death()->isPlayerDead) << "a second walker finds no plate";

  StartQuietRun();
  gm->isLapisPlateAvailable = true;
  gm->isSteelPlateAvailable = true;
  engine::SceneObject* jumper = EnemyOnPlayer("Assassin_JumpAttack");
  Step(3);
  EXPECT_FALSE(gm->isLapisPlateAvailable);
  WaitOutBreaks();
  // It leaves and touches the ninja again.
  jumper->transform.SetPosition({100.0f, -50.0f, 0.0f});
  // The steps between the two moves let the contact end. Without them the physics would see only
  // the final position, and there would be no second touch to test.
  Step(3);
  jumper->transform.SetPosition(gm->player->transform.position() + glm::vec3(2.0f, 0.0f, 0.0f));
  Step(3);
  EXPECT_FALSE(Death()->isPlayerDead);
  EXPECT_TRUE(gm->isSteelPlateAvailable) << "steel does not guard against jumpers";
  // Survival alone could also mean that the two never touched again; this line in the log shows
  // that the contact was seen and dismissed.
  EXPECT_TRUE(Logged("enemy is ignored"));
}

// The death sequence: its sounds and lines in order, the field cleared and the world
// hidden while the death plays, then the notice once, after the death clip, in game time.
TEST_F(PlayerDeathTest, DeathSequence) {
  StartQuietRun();
  int64_t deathsBefore = StatsData::Instance()->deaths;
  SceneObjectUtil::Instantiate(EnemyTemplate("Assassin_Walk"), {100.0f, -50.0f, 0.0f});  // elsewhere on the field
  EnemyOnPlayer("Assassin_Walk");
  Step(3);
  DestroyByEnemy* death = Death();
  ASSERT_TRUE(death->isPlayerDead);
  EXPECT_TRUE(GameManager::gameStarted) << "the run stops only when the death has played";
  EXPECT_TRUE(engine.FindGameObjectsWithTag("Enemy").empty()) << "the field is cleared";
  EXPECT_FALSE(gm->pauseButton->activeSelf());
  EXPECT_FALSE(gm->attackButton->activeSelf());
  EXPECT_FALSE(spawner->isActive);
  EXPECT_EQ(StatsData::Instance()->deaths, deathsBefore + 1);
  // Counts enabled renderers, with true also taking in children that are inactive, so hiding the
  // ground by switching off its renderers would bring this to 0.
  auto groundSprites = [&] {
    auto* g = engine.Find("Background_PlayerGround");
    int on = 0;
    for (auto* r : g->GetComponentsInChildren<engine::SpriteRenderer>(true)) on += r->enabled();
    return on;
  };
  EXPECT_GT(groundSprites(), 0) << "the world stays drawn under the death: he falls on his ground";
  EXPECT_TRUE(engine.Find("Background_PlayerGround")->GetComponent<AnimatedTexture>()->isPaused);
  EXPECT_FALSE(Logged("OnPlayerKilled is called"));

  // The blow shakes the camera at once; the fall, from the death clip, shakes it again.
  auto* shaker = Manager<CameraShake>();
  ASSERT_NE(shaker, nullptr);
  bool clipShook = false;
  // Frames for the whole death clip plus 0.1 s: a clip of 1.5 s at speed 1 would give (1.5 + 0.1)
  // * 60 = 96. The margin of six frames leaves room for the notice that follows the clip.
  for (int i = 0, n = static_cast<int>((death->deathAnimation / death->deathAnimationSpeed + 0.1) * 60.0f); i < n;
       ++i) {
    Step(1);
    // The result is latched frame by frame, since the shaker's values may change again before the
    // loop ends. Duration and intensity must match together to tell the clip's shake from that of
    // the blow.
    clipShook = clipShook || (shaker->duration == death->camShakeEventDuration &&
                              shaker->startIntensity == death->camShakeEventIntensity);
  }
  EXPECT_TRUE(clipShook) << "the death clip's CameraShakeEvent";
  EXPECT_EQ(LogCount("OnPlayerKilled is called"), 1);
  EXPECT_FALSE(GameManager::gameStarted);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_GT(groundSprites(), 0);
  EXPECT_FALSE(engine.Find("Background_PlayerGround")->GetComponent<AnimatedTexture>()->isPaused);
  Step(2);
  EXPECT_TRUE(gm->deathMenu->activeSelf()) << "the death menu follows the death";
  // The death warning's flare lays the death word over the screen, once.
  auto* cue = engine.FindWithTag("DeathWarning")->GetComponent<DeathWarning>();
  engine::SceneObject* word = cue->deathTextObj.get();
  ASSERT_NE(word, nullptr) << "the death text is shown by the warning's own animation";
  EXPECT_TRUE(word->activeInHierarchy());
  EXPECT_EQ(word->parent(), engine.FindWithTag("ScreenCanvas"));
  EXPECT_EQ(Events("text", "text", "SLAIN").size(), 1u) << "the word is traced like every floating text";
  // Equality asks for order and number at once: a second "deathVoice" would make six entries
  // instead of five and fail.
  EXPECT_EQ(
      Order({"Player Dying", "deathWarning", "deathVoice", "Length of current animation", "OnPlayerKilled is called"}),
      (std::vector<std::string>{"Player Dying", "deathWarning", "deathVoice", "Length of current animation",
                                "OnPlayerKilled is called"}));
  StepSeconds(2.0);
  EXPECT_EQ(LogCount("OnPlayerKilled is called"), 1) << "one notice per death";
}

// A charging or double-striking enemy that kills stops its attack.
TEST_F(PlayerDeathTest, KillingJumperStopsItsAttack) {
  struct Case {
    const char* kind;
    // Null marks a kind that has no attack to stop and must log neither line.
    const char* line;
  } cases[] = {{"Assassin_JumpAttack", "Player Dying with Jump Enemy"},
               {"Assassin_DoubleAttack", "Player Dying with DoubleAttack Enemy"},
               {"Assassin_Walk", nullptr}};
  for (const Case& c : cases) {
    StartQuietRun();
    EnemyOnPlayer(c.kind);
    Step(3);
    EXPECT_TRUE(Death()->isPlayerDead) << c.kind;
    // Adding both counts also rules out the other kind's line: a sum of 1 together with the Logged
    // check below leaves only the right one. Each case expects its own count, so StartQuietRun has
    // to begin with an empty trace.
    EXPECT_EQ(LogCount("Player Dying with Jump Enemy") + LogCount("Player Dying with DoubleAttack Enemy"),
              c.line ? 1 : 0)
        << c.kind;
    if (c.line) {
      EXPECT_TRUE(Logged(c.line)) << c.kind;
    }
  }
}

}  // namespace
}  // namespace zanshin
