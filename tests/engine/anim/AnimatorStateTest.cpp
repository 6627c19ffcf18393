// States, parameters, transitions, speeds and update modes.
#include <cmath>
#include <functional>
#include <ostream>

#include "AnimTestSupport.h"

using namespace engine;
using animtest::AnimScene;

namespace {

// Run is listed before Idle while defaultState names Idle, so a start in the first listed state
// would show. No transition names Death, Hurt or Combo2 as its source, which leaves the Any State
// entries as their one way out and lets tests measure time there undisturbed.
constexpr const char* kNinja = R"({
  "name": "Ninja",
  "parameters": [
    {"name": "Attack", "type": "trigger"},
    {"name": "Die", "type": "trigger"},
    {"name": "Hit", "type": "trigger"},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Speed", "type": "float"},
    {"name": "RunSpeed", "type": "float", "default": 1},
    {"name": "Combo", "type": "int"}
  ],
  "clips": [
    {"name": "IdleClip", "length": 1.0, "loop": true},
    {"name": "RunClip", "length": 0.4, "loop": true},
    {"name": "AttackClip", "length": 0.5},
    {"name": "FallClip", "length": 1.0},
    {"name": "DeathClip", "length": 2.0},
    {"name": "HurtClip", "length": 1.0}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Run", "clip": "RunClip", "speedParameter": "RunSpeed"},
    {"name": "Idle", "clip": "IdleClip"},
    {"name": "Attack", "clip": "AttackClip", "speed": 2},
    {"name": "Fall", "clip": "FallClip"},
    {"name": "Death", "clip": "DeathClip"},
    {"name": "Hurt", "clip": "HurtClip"},
    {"name": "Combo2", "clip": "AttackClip"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Attack", "conditions": [{"param": "Attack"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "greater": 0.1}]},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "Speed", "less": 0.1}]},
    {"from": "Idle", "to": "Fall", "conditions": [{"param": "Grounded", "is": false}]},
    {"from": "Fall", "to": "Idle", "conditions": [{"param": "Grounded"}]},
    {"from": "Idle", "to": "Combo2", "conditions": [{"param": "Combo", "equals": 2}]},
    {"from": "Any State", "to": "Death", "conditions": [{"param": "Die"}], "canTransitionToSelf": false},
    {"from": "Any State", "to": "Hurt", "conditions": [{"param": "Hit"}]}
  ]
})";

struct AnimatorStateTest : AnimScene {
  // The base fixture is complete before this initialiser runs, so obj exists and the animator
  // system is registered.
  Animator* anim = AddAnimator(kNinja);
  std::string State() const { return anim->GetCurrentStateInfo().name; }
  // Frames until the state is no longer `name` (at most `limit`).
  int FramesIn(const std::string& name, int limit = 1000) {
    int n = 0;
    // The state is read before each step, so a state already left gives 0. If it doesn't change,
    // the loop stops and returns limit instead of hanging the test.
    while (State() == name && n < limit) {
      Run(1);
      ++n;
    }
    return n;
  }
};

TEST_F(AnimatorStateTest, StartsInTheDefaultStateWithDefaultParameters) {
  EXPECT_EQ(State(), "Idle");  // not the first state listed
  EXPECT_TRUE(anim->GetBool("Grounded"));
  EXPECT_EQ(anim->GetFloat("RunSpeed"), 1.0f);
  EXPECT_EQ(anim->GetInteger("Combo"), 0);
  // GetBool also reads triggers: true while set, false once consumed or reset.
  EXPECT_FALSE(anim->GetBool("Attack"));
}

TEST_F(AnimatorStateTest, TriggerChangesStateInTheAnimationPhaseAndIsConsumed) {
  anim->SetTrigger("Attack");
  EXPECT_TRUE(anim->GetBool("Attack"));
  EXPECT_EQ(State(), "Idle");  // nothing happens before the frame's animation phase
  Run(1);
  EXPECT_EQ(State(), "Attack");
  // The frame that enters a state doesn't advance it, so the time is exactly 0 here and not 0.05 s
  // further on.
  EXPECT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0.0f);
  EXPECT_FALSE(anim->GetBool("Attack"));
  FramesIn("Attack");
  EXPECT_EQ(State(), "Idle");
  Run(20);
  EXPECT_EQ(State(), "Idle");  // consumed: the attack does not repeat
}

TEST_F(AnimatorStateTest, TriggerWaitsUntilAStateUsesItAndResetClearsIt) {
  anim->SetFloat("Speed", 1.0f);
  Run(1);
  ASSERT_EQ(State(), "Run");
  anim->SetTrigger("Attack");  // Run has no attack transition
  Run(5);
  EXPECT_EQ(State(), "Run");
  EXPECT_TRUE(anim->GetBool("Attack"));
  anim->SetFloat("Speed", 0.0f);
  // One frame makes one transition. Attack is still set, yet this frame ends in Idle and the next
  // one moves on to Attack.
  Run(1);
  EXPECT_EQ(State(), "Idle");
  Run(1);
  EXPECT_EQ(State(), "Attack");  // the old trigger fires as soon as Idle can use it

  // Lets the attack finish, so the set and reset below happen in Idle, where a trigger left set
  // would be used at once.
  FramesIn("Attack");
  anim->SetTrigger("Attack");
  anim->ResetTrigger("Attack");
  Run(3);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(anim->GetBool("Attack"));
}

TEST_F(AnimatorStateTest, AnyStateReachesEveryStateAndHonoursCanTransitionToSelf) {
  // Fall is the telling case: Grounded is true by default, so its own transition to Idle holds in
  // the same frame as Die, and the Any State transition has to win. Consuming the trigger in one
  // pass also leaves the next pass a clean start.
  for (const char* from : {"Idle", "Run", "Attack", "Fall"}) {
    SCOPED_TRACE(from);
    anim->Play(from);
    anim->SetTrigger("Die");
    Run(1);
    EXPECT_EQ(State(), "Death");
    EXPECT_FALSE(anim->GetBool("Die"));
  }
  // Death cannot restart itself: the time runs on and the trigger stays set.
  Run(4);
  // Four frames of 0.05 s in a 2 s clip give 0.1. The next frame should bring about 0.125, where a
  // restart would read 0.
  const float before = anim->GetCurrentStateInfo().normalizedTime;
  anim->SetTrigger("Die");
  Run(1);
  EXPECT_EQ(State(), "Death");
  EXPECT_GT(anim->GetCurrentStateInfo().normalizedTime, before);
  EXPECT_TRUE(anim->GetBool("Die"));

  // Hurt may restart itself (the default).
  anim->ResetTrigger("Die");
  // Die was still set from the check above and had to be cleared first, or its Any State
  // transition would hold in Hurt as well. Starting at 0.5 makes the restart visible: without it
  // the time would read 0.55.
  anim->Play("Hurt", 0.5f);
  anim->SetTrigger("Hit");
  Run(1);
  EXPECT_EQ(State(), "Hurt");
  EXPECT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0.0f);
}

// One row of the table: set prepares the animator, one frame runs, and expected names the state it
// must end in.
struct ConditionCase {
  const char* name;
  std::function<void(Animator&)> set;
  const char* expected;
};

// gtest finds this overload through the argument's type and prints the row's name where it would
// otherwise dump bytes.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class AnimatorConditions : public AnimatorStateTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, PickTheTransitionWhoseConditionsHold) {
  GetParam().set(*anim);
  Run(1);
  EXPECT_EQ(State(), GetParam().expected);
}

// FloatAtThresholdIsNotGreater shows that "greater" is strict. As 0.1f lies slightly above the
// double 0.1, the row also needs the limit compared as a float. The names become test name
// suffixes, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorConditions,
    ::testing::Values(ConditionCase{"FloatAbove", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Run"},
                      ConditionCase{"FloatAtThresholdIsNotGreater", [](Animator& a) { a.SetFloat("Speed", 0.1f); },
                                    "Idle"},
                      ConditionCase{"BoolFalse", [](Animator& a) { a.SetBool("Grounded", false); }, "Fall"},
                      ConditionCase{"BoolTrueStays", [](Animator& a) { a.SetBool("Grounded", true); }, "Idle"},
                      ConditionCase{"IntEquals", [](Animator& a) { a.SetInteger("Combo", 2); }, "Combo2"},
                      ConditionCase{"IntOther", [](Animator& a) { a.SetInteger("Combo", 3); }, "Idle"},
                      ConditionCase{"FallBackWhenGrounded",
                                    [](Animator& a) {
                                      // Play switches at once, so the single frame that follows is
                                      // spent on the transition back to Idle.
                                      a.Play("Fall");
                                      a.SetBool("Grounded", true);
                                    },
                                    "Idle"},
                      ConditionCase{"RunBackBelow",
                                    [](Animator& a) {
                                      a.Play("Run");
                                      a.SetFloat("Speed", 0.05f);
                                    },
                                    "Idle"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorStateTest, StateInfoTellsNameLengthSpeedsAndClip) {
  anim->SetFloat("RunSpeed", 1.5f);
  anim->Play("Run");
  const AnimatorStateInfo run = anim->GetCurrentStateInfo();
  EXPECT_EQ(run.name, "Run");
  EXPECT_TRUE(run.IsName("Run"));
  // The full name with its layer is accepted too, but a shortened prefix such as "Layer." isn't.
  EXPECT_TRUE(run.IsName("Base Layer.Run"));
  EXPECT_FALSE(run.IsName("Idle"));
  EXPECT_FALSE(run.IsName("Layer.Run"));
  // The clip's own length: the 1.5 multiplier is reported separately and doesn't shorten it to
  // 0.27.
  EXPECT_FLOAT_EQ(run.length, 0.4f);
  EXPECT_FLOAT_EQ(run.speed, 1.0f);
  EXPECT_FLOAT_EQ(run.speedMultiplier, 1.5f);
  EXPECT_TRUE(run.loop);
  EXPECT_FLOAT_EQ(anim->GetCurrentClipLength(), 0.4f);
  auto clips = anim->GetCurrentClipInfo();
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].clip->name, "RunClip");

  anim->Play("Attack");
  const AnimatorStateInfo attack = anim->GetCurrentStateInfo();
  EXPECT_FLOAT_EQ(attack.length, 0.5f);
  EXPECT_FLOAT_EQ(attack.speed, 2.0f);
  EXPECT_FLOAT_EQ(attack.speedMultiplier, 1.0f);  // no speed parameter
  EXPECT_FALSE(attack.loop);
  EXPECT_EQ(anim->controller->FindClip("AttackClip")->length, attack.length);
}

// The two factors multiply in Run. Attack has no speed parameter, so there animatorSpeed alone
// joins the state's fixed speed of 2.
struct SpeedCase {
  float animatorSpeed;
  float runSpeed;  // the Run state's speed parameter
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << "playback " << c.animatorSpeed << ", parameter " << c.runSpeed;
}

class AnimatorSpeeds : public AnimatorStateTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeeds, ScaleDurationsAndTime) {
  const SpeedCase& c = GetParam();
  anim->speed = c.animatorSpeed;
  anim->SetFloat("RunSpeed", c.runSpeed);

  // An exit-time state lasts length / (state speed x playback speed).
  anim->Play("Attack");
  const AnimatorStateInfo info = anim->GetCurrentStateInfo();
  const int frames = FramesIn("Attack");
  // At playback speed 0.25 the attack lasts 0.5 / (2 x 0.25) = 1 s, or 20 frames. At speed 2 it
  // lasts 0.125 s, which is 2.5 frames and so takes 3. Subtracting 1e-3 keeps a float result just
  // above a whole number from being rounded up by a frame.
  EXPECT_EQ(frames, static_cast<int>(std::ceil(info.length / (info.speed * c.animatorSpeed) / kDt - 1e-3)));

  anim->SetFloat("Speed", 1.0f);  // stay in Run
  anim->Play("Run");
  Run(3);
  // For the row 0.25 and 3 this is 3 x 0.05 x 0.25 x 3 / 0.4 = 0.28125. The fastest row reaches
  // 0.75, so no row gets as far as the loop's end.
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 3 * kDt * c.animatorSpeed * c.runSpeed / 0.4f, 1e-5);
}

// Rows are named by index, since the dots in float values aren't allowed in test names.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorSpeeds,
                         ::testing::Values(SpeedCase{1.0f, 1.0f}, SpeedCase{2.0f, 1.0f}, SpeedCase{0.5f, 1.0f},
                                           SpeedCase{1.0f, 0.5f}, SpeedCase{0.25f, 3.0f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnimatorStateTest, NegativeSpeedsStandStill) {
  anim->SetFloat("Speed", 1.0f);  // stay in Run
  anim->Play("Run");
  anim->SetFloat("RunSpeed", -1.0f);
  Run(3);
  // A negative speed holds the time at exactly 0; it doesn't play the clip backwards.
  EXPECT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0.0f);
  // Restored first so that the playback speed is the sole negative factor. With both negative, the
  // product would be positive and the test would prove nothing.
  anim->SetFloat("RunSpeed", 1.0f);
  anim->speed = -2.0f;
  Run(3);
  EXPECT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0.0f);
}

// Pairs a time scale with an update mode. Run passes real seconds, and expectedRate says how much
// of them reaches the clip.
struct ModeCase {
  const char* name;
  float timeScale;
  AnimatorUpdateMode mode;
  float expectedRate;  // clip seconds per real second
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class AnimatorUpdateModes : public AnimatorStateTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AnimatorUpdateModes, FollowTheirClock) {
  const ModeCase& c = GetParam();
  anim->updateMode = c.mode;
  Time::SetTimeScale(c.timeScale);
  anim->Play("Death");  // 2 s, no exit
  Run(10);
  // Ten frames are 0.5 real seconds. NormalHalf gives 0.5 x 0.5 / 2 = 0.125, while UnscaledHalf
  // ignores the scale and gives 0.25.
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 10 * kDt * c.expectedRate / 2.0f, 1e-5);
  // Conditions still switch states while the clock stands still.
  anim->Play("Idle");
  anim->SetFloat("Speed", 1.0f);
  Run(1);
  EXPECT_EQ(State(), "Run");
}

INSTANTIATE_TEST_SUITE_P(Table, AnimatorUpdateModes,
                         ::testing::Values(ModeCase{"NormalStopped", 0.0f, AnimatorUpdateMode::Normal, 0.0f},
                                           ModeCase{"UnscaledStopped", 0.0f, AnimatorUpdateMode::UnscaledTime, 1.0f},
                                           ModeCase{"NormalHalf", 0.5f, AnimatorUpdateMode::Normal, 0.5f},
                                           ModeCase{"UnscaledHalf", 0.5f, AnimatorUpdateMode::UnscaledTime, 1.0f},
                                           ModeCase{"NormalFull", 1.0f, AnimatorUpdateMode::Normal, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorStateTest, PlaySwitchesAtOnceAtTheGivenTime) {
  // No frame runs after this, so the trigger is still pending when Play is called and must survive
  // it.
  anim->SetTrigger("Attack");
  anim->Play("Death", 0.25f);
  EXPECT_EQ(State(), "Death");
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0.25f);
  EXPECT_TRUE(anim->GetBool("Attack"));  // parameters untouched

  anim->Play("Base Layer.Fall");
  EXPECT_EQ(State(), "Fall");

  anim->Play("NoSuchState");
  EXPECT_EQ(State(), "Fall");
  anim->Play("NoSuchState");
  // Two failed calls with the same name leave a single warning, and the state stays as it was.
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("NoSuchState"), std::string::npos);
}

TEST_F(AnimatorStateTest, UnknownParametersAndWrongTypesWarnOnceAndChangeNothing) {
  anim->SetFloat("Grounded", 3.0f);
  anim->SetFloat("Grounded", 3.0f);
  anim->SetTrigger("Nope");
  anim->SetBool("Nope", true);
  EXPECT_FALSE(anim->GetBool("Nope"));
  EXPECT_TRUE(anim->GetBool("Grounded"));
  EXPECT_FALSE(anim->HasParameter("Nope"));
  EXPECT_TRUE(anim->HasParameter("Combo"));
  // One warning per name: the two Grounded calls share the first, and SetTrigger, SetBool and
  // GetBool on Nope share the second. HasParameter adds none.
  ASSERT_EQ(log.warnings.size(), 2u);
  EXPECT_NE(log.warnings[0].find("\"Grounded\" is a bool"), std::string::npos);
  EXPECT_NE(log.warnings[1].find("\"Nope\" does not exist"), std::string::npos);
}

// Crosses the two ways of switching off with the two settings of keepStateOnDisable, as both ways
// must behave alike.
struct ReEnableCase {
  const char* name;
  bool keepState;
  bool viaObject;  // deactivate the object instead of disabling the component
};

void PrintTo(const ReEnableCase& c, std::ostream* os) { *os << c.name; }

class AnimatorReEnable : public AnimatorStateTest, public ::testing::WithParamInterface<ReEnableCase> {};

TEST_P(AnimatorReEnable, DisabledStandsStillAndRestartsUnlessKeepingState) {
  const ReEnableCase& c = GetParam();
  anim->keepStateOnDisable = c.keepState;
  anim->SetFloat("RunSpeed", 2.0f);
  anim->Play("Death");
  Run(2);
  // Two frames into Death, so the time is 2 x 0.05 / 2 = 0.05. Being neither 0 nor the default
  // state, it tells keeping from restarting.
  const AnimatorStateInfo before = anim->GetCurrentStateInfo();
  auto setOn = [&](bool on) { c.viaObject ? obj->SetActive(on) : anim->SetEnabled(on); };

  setOn(false);
  // Set while switched off. Without keepState the restart must drop it, or Idle would go straight
  // to Attack.
  anim->SetTrigger("Attack");
  Run(5);
  anim->Advance(1.0f);  // a direct call does nothing either
  if (c.keepState) {
    EXPECT_EQ(anim->GetCurrentStateInfo().normalizedTime, before.normalizedTime);
  }
  setOn(true);
  if (c.keepState) {
    EXPECT_EQ(State(), "Death");
    // Compared exactly: neither the five frames spent disabled nor enabling itself may add any
    // time.
    EXPECT_EQ(anim->GetCurrentStateInfo().normalizedTime, before.normalizedTime);
    EXPECT_EQ(anim->GetFloat("RunSpeed"), 2.0f);
  } else {
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0.0f);
    // Back to the controller's default of 1, so a restart resets the parameters along with the
    // state.
    EXPECT_EQ(anim->GetFloat("RunSpeed"), 1.0f);
    EXPECT_FALSE(anim->GetBool("Attack"));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AnimatorReEnable,
                         ::testing::Values(ReEnableCase{"Component", false, false}, ReEnableCase{"Object", false, true},
                                           ReEnableCase{"ComponentKeeping", true, false},
                                           ReEnableCase{"ObjectKeeping", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorStateTest, RebindAndControllerSwapStartOver) {
  anim->SetInteger("Combo", 5);
  anim->Play("Fall", 0.5f);
  anim->Rebind();
  // No frame has run since Rebind, so the reset is immediate.
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(anim->GetInteger("Combo"), 0);

  anim->Play("Fall");
  // Assigning the controller is enough: the next query already answers from the new one, without a
  // Rebind or a frame in between.
  anim->controller = animtest::Controller(R"({"states": [{"name": "Only"}]})");
  EXPECT_EQ(State(), "Only");
  Run(2);  // an empty state plays nothing and stays
  EXPECT_EQ(State(), "Only");
  EXPECT_EQ(anim->GetCurrentClipLength(), 0.0f);
  EXPECT_TRUE(anim->GetCurrentClipInfo().empty());
}

// A trigger set in LateUpdate is seen by the same frame's animation phase.
struct LateSetter : Component {
  // Must be assigned before the first frame, because LateUpdate uses it without a check.
  Animator* anim = nullptr;
  void LateUpdate() override { anim->SetTrigger("Attack"); }
};

TEST_F(AnimatorStateTest, AnimatesAfterLateUpdate) {
  obj->AddComponent<LateSetter>()->anim = anim;
  Run(1);
  EXPECT_EQ(State(), "Attack");
}

// Loop is listed first and no defaultState is given, so it is where the animator starts. Its exit
// point comes round at 0.5, 1.5 and so on, and Leave must be true when one is crossed. The exit of
// Once at 1.5 lies beyond its clip's end at 1.0.
constexpr const char* kLoopExit = R"({
  "parameters": [{"name": "Leave", "type": "bool"}],
  "clips": [{"name": "Loop", "length": 1.0, "loop": true}, {"name": "Once", "length": 1.0}],
  "states": [{"name": "Loop", "clip": "Loop"}, {"name": "Once", "clip": "Once"}, {"name": "Out"}],
  "transitions": [
    {"from": "Loop", "to": "Out", "exitTime": 0.5, "conditions": [{"param": "Leave"}]},
    {"from": "Once", "to": "Out", "exitTime": 1.5}
  ]
})";

TEST_F(AnimScene, LoopingExitTimeIsOfferedOncePerLoop) {
  Animator* anim = AddAnimator(kLoopExit);
  Run(14);  // 0.7 of the loop, past the exit point while Leave was false
  anim->SetBool("Leave", true);
  double lastTime = 0;
  while (anim->GetCurrentStateInfo().IsName("Loop")) {
    // Read before each step, so after the loop it holds the time just before the step that left.
    lastTime = anim->GetCurrentStateInfo().normalizedTime;
    Run(1);
  }
  EXPECT_EQ(anim->GetCurrentStateInfo().name, "Out");
  // It left in the step that crossed 1.5, not at once.
  EXPECT_LT(lastTime, 1.5);
  // The clip is 1 s long, so seconds and loops are the same number. Leaving from about 1.45 fits,
  // as one more 0.05 step reaches 1.5; 1e-6 allows for float error.
  EXPECT_GT(lastTime + kDt, 1.5 - 1e-6);
}

TEST_F(AnimScene, ExitTimeBeyondTheEndOfAOnceClipWaitsOnTheLastPose) {
  Animator* anim = AddAnimator(kLoopExit);
  anim->Play("Once");
  int frames = 0;
  // The frame limit ends the loop if the exit isn't taken, and the count below then fails.
  while (anim->GetCurrentStateInfo().IsName("Once") && frames < 100) {
    Run(1);
    ++frames;
  }
  // 30 frames: the time runs on past 1.0 while the pose is held. Rounding matters, since 0.05f is
  // slightly more than 0.05 and the quotient falls just under 30, which a plain cast would cut to
  // 29.
  EXPECT_EQ(frames, static_cast<int>(std::lround(1.5 / kDt)));
}

}  // namespace
