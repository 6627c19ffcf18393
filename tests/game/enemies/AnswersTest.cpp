// Every attacking kind has one answer, and it works because the shapes part: a leaper is
// in the air over a sliding ninja, a charger's rush passes under a jumping one, the
// strikers fall to a strike in the ring's window. The table plays each kind against
// each answer pressed early, in the window and late, at Normal and at Harakiri, and
// checks that the kind's warning picture, assist hint and tutorial name that answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/enemies/JumpAttack_AI.h"
#include "game/player/DestroyByEnemy.h"
#include "game/run/AssitModeManager.h"
#include "game/scenes/WorldTemplates.h"
#include "support/Kinds.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

enum class Answer { Strike, Slide, Jump, Smoke, None };
enum class Timing { Early, Window, Late };

const char* Name(Answer a) {
  switch (a) {
    case Answer::Strike: return "strike";
    case Answer::Slide: return "slide";
    case Answer::Jump: return "jump";
    case Answer::Smoke: return "smoke";
    case Answer::None: return "none";
  }
  return "?";
}
const char* Name(Timing t) { return t == Timing::Early ? "early" : t == Timing::Window ? "in the window" : "late"; }

struct Kind {
  const char* name;
  const char* typeName;
  Answer taught;
  const char* word;  // what the tutorial calls it
  EnemyType type() const { return testing::KindType(typeName); }
};
const Kind kKinds[] = {
    {"Assassin_Walk", "WALK", Answer::Strike, nullptr},
    {"Assassin_Run", "RUN", Answer::Strike, nullptr},
    {"Assassin_Spin", "SPIN", Answer::Strike, nullptr},
    {"Assassin_DoubleAttack", "DOUBLE_ATTACK", Answer::Strike, "A double striker"},
    {"Assassin_JumpAttack", "JUMP", Answer::Slide, "A leaper"},
    {"Assassin_Dash", "DASH", Answer::Jump, "A charger"},
};

struct AnswersTest : testing::StrikeFixture {
  // Where a run's moments fall, in frames from the release: the attack's tell, the
  // first frame the ring would grade a strike great, the frame the lock lets go.
  struct Moments {
    int tell = -1, locked = -1, great = -1, unlocked = -1, contact = -1;
  };
  static constexpr float kRingDistance = 100.0f;  // the release: beyond every warning

  engine::SceneObject* Release(const Kind& k) {
    return SceneObjectUtil::Instantiate(EnemyTemplate(k.name), {-75.0f + kRingDistance + 7.0f, -50.0f, 0.0f});
  }
  bool Dead() { return gm->player->GetComponent<DestroyByEnemy>()->isPlayerDead; }

  // A quiet run at the level's pace (the run sets its time scale as it starts).
  void Start(int difficulty) {
    StartQuietRun(difficulty);
    engine::Time::SetTimeScale(gm->speedMult);
  }
  Moments Measure(const Kind& k, int difficulty) {
    Start(difficulty);
    Moments m;
    engine::SceneObject* e = Release(k);
    auto* ai = e->GetComponent<JumpAttack_AI>();
    for (int f = 0; f < 1200 && m.contact < 0; ++f) {
      Step(1);
      if (m.tell < 0 && ai && ai->hasAttacked) m.tell = f;
      if (m.locked < 0 && sensor->isEnemyLocked) m.locked = f;
      if (m.great < 0 && sensor->isEnemyLocked &&
          RingShrink::GradeFor(ring->currentScale, ring->goalScale) == RingShrink::Grade::Great)
        m.great = f;
      if (m.great >= 0 && m.unlocked < 0 && !sensor->isEnemyLocked) m.unlocked = f;
      if (Dead()) m.contact = f;
    }
    return m;
  }

  // Plays the run again, pressing the answer at `frame`; true when the ninja lives.
  bool Survives(const Kind& k, int difficulty, Answer a, int frame, int until) {
    Start(difficulty);
    Release(k);
    const char* key = a == Answer::Strike  ? "space"
                      : a == Answer::Slide ? "s"
                      : a == Answer::Jump  ? "w"
                      : a == Answer::Smoke ? "a"
                                           : nullptr;
    for (int f = 0; f < std::max(frame, until) + 240 && !Dead(); ++f) {
      if (key && f == frame) Hold(key, true);
      if (key && f == frame + 1) Hold(key, false);
      Step(1);
    }
    return !Dead();
  }
};

// Frames of real time at 60 a second.
constexpr int Frames(float ms) { return static_cast<int>(ms * 60.0f / 1000.0f + 0.5f); }

TEST_F(AnswersTest, OnlyTheTaughtAnswerInItsWindowSurvivesEachKind) {
  for (int difficulty : {1, 4})
    for (const Kind& k : kKinds) {
      const Moments m = Measure(k, difficulty);
      ASSERT_GE(m.contact, 0) << k.name << " never reached an idle ninja";
      const bool dodged = k.taught != Answer::Strike;
      if (dodged) {
        ASSERT_GE(m.tell, 0) << k.name << " attacked without a tell";
      }
      for (Answer a : {Answer::Strike, Answer::Slide, Answer::Jump, Answer::Smoke, Answer::None})
        for (Timing t : {Timing::Early, Timing::Window, Timing::Late}) {
          if (a == Answer::None && t != Timing::Window) continue;
          // A spinner's ring swells and shrinks on its own clock: any strike while it shows
          // lands, graded by its size, so there is no early strike to miss with.
          if (a == Answer::Strike && t == Timing::Early && std::string_view(k.typeName) == "SPIN") continue;
          // Strikes are timed on the ring; moves on the tell (a person's reaction, 200 ms
          // after it), or for kinds without one, on the contact.
          int frame = 0;
          if (a == Answer::Strike && m.great >= 0)
            frame = t == Timing::Early ? m.locked + 1 : t == Timing::Window ? m.great : m.unlocked + 2;
          else if (m.tell >= 0)
            frame = m.tell + (t == Timing::Early ? -Frames(400) : t == Timing::Window ? Frames(200) : Frames(650));
          else
            frame = m.contact + (t == Timing::Early ? -Frames(1500) : t == Timing::Window ? -Frames(300) : 2);
          // Smoke lasts a second: long enough for a leap or a rush to pass through the
          // ninja, not for a walking striker still on him when it clears.
          const bool expected = t == Timing::Window && (a == k.taught || (a == Answer::Smoke && dodged));
          SCOPED_TRACE(std::string(k.name) + " at difficulty " + std::to_string(difficulty) + ", " + Name(a) + " " +
                       Name(t) + " (frame " + std::to_string(frame) + ", tell " + std::to_string(m.tell) +
                       ", contact " + std::to_string(m.contact) + ")");
          EXPECT_EQ(Survives(k, difficulty, a, frame, m.contact), expected);
        }
    }
}

// Not a check: the answer windows, frame by frame, for the notes on tuning.
//   test_game_enemies --gtest_also_run_disabled_tests --gtest_filter='*PrintAnswerWindows'
TEST_F(AnswersTest, DISABLED_PrintAnswerWindows) {
  for (const Kind& k : kKinds) {
    if (k.taught == Answer::Strike) continue;
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
      const Moments m = Measure(k, difficulty);
      int first = 9999, last = -9999;
      for (int off = -60; off <= 60; ++off)
        if (Survives(k, difficulty, k.taught, m.tell + off, m.contact)) {
          first = std::min(first, off);
          last = std::max(last, off);
        }
      std::printf(
          "%-20s level %d: tell to contact %d frames (%.0f ms); %s survives pressed %d..%d frames after the "
          "tell: %d frames (%.0f ms)\n",
          k.name, difficulty, m.contact - m.tell, (m.contact - m.tell) * 1000.0 / 60.0, Name(k.taught), first, last,
          last - first + 1, (last - first + 1) * 1000.0 / 60.0);
    }
  }
}

// The warning a kind raises shows its answer's picture; the assist hint asks for the
// same move; the tutorial's page of fatal attacks pairs the kind with the move.
TEST_F(AnswersTest, TheWarningTheHintAndTheTutorialNameTheSameAnswer) {
  StartQuietRun(1);
  const std::map<Answer, const char*> picture = {
      {Answer::Slide, "warning_slide"}, {Answer::Jump, "warning_jump"}, {Answer::Strike, "warning_strike"}};
  const std::map<Answer, AssitModeManager::Hint> hint = {{Answer::Slide, AssitModeManager::Hint::Slide},
                                                         {Answer::Jump, AssitModeManager::Hint::Jump},
                                                         {Answer::Strike, AssitModeManager::Hint::Attack}};
  const std::map<Answer, const char*> word = {
      {Answer::Slide, "slide"}, {Answer::Jump, "jump"}, {Answer::Strike, "strike"}};
  std::string fatal;
  for (const auto& o : engine.objects())  // the tutorial's pages wait hidden
    if (o->name == "FatalAttacks")
      for (auto* t : o->GetComponentsInChildren<engine::Text>(true)) fatal += t->text + "\n";
  ASSERT_FALSE(fatal.empty()) << "no page of fatal attacks";
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(AssitModeManager::HintFor(k.type()), hint.at(k.taught));
    engine::SceneObject* e = StandingEnemy(k.name, 50.0f);
    auto* ai = e->GetComponent<JumpAttack_AI>();
    if (!k.word) {
      EXPECT_EQ(ai, nullptr) << "a plain striker raises no warning";
      continue;
    }
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(ai->warningObj, nullptr);
    engine::SceneObject* w = SceneObjectUtil::Instantiate(*ai->warningObj, {0.0f, 20.0f, 0.0f});
    auto* icon = w->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->sprite.find(picture.at(k.taught)), std::string::npos) << icon->sprite;
    // In the tutorial the kind's name is followed by its move before any other move.
    const size_t at = fatal.find(k.word);
    ASSERT_NE(at, std::string::npos) << fatal;
    size_t first = std::string::npos;
    Answer named = Answer::None;
    for (auto& [a, text] : word)
      if (size_t p = fatal.find(text, at + std::string(k.word).size()); p < first) {
        first = p;
        named = a;
      }
    EXPECT_EQ(named, k.taught) << fatal;
    SceneObjectUtil::Destroy(w);
  }
}

}  // namespace
}  // namespace zanshin
