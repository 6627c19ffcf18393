// Clip events, receivers, bound callbacks, sprite frames and float tracks.
#include <string>
#include <utility>
#include <vector>

#include "AnimTestSupport.h"

using namespace engine;
using animtest::AnimScene;

namespace {

// Events written out of order: the loader sorts them.
constexpr const char* kWalker = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "clips": [
    {"name": "Walk", "length": 1.0, "loop": true,
     "sprite": [{"t": 0.5, "frame": "walk1"}, {"t": 0, "frame": "walk0"}],
     "tracks": {"x": [{"t": 0, "v": 0}, {"t": 1, "v": 10}], "alpha": [{"t": 0.5, "v": 0.25}]},
     "events": [{"t": 0.75, "name": "Step", "string": "right", "int": 2},
                {"t": 0.25, "name": "Step", "string": "left", "float": 0.5, "int": 1}]},
    {"name": "Strike", "length": 0.5,
     "sprite": [{"t": 0, "frame": "strike0"}],
     "events": [{"t": 0, "name": "Swing"}, {"t": 0.5, "name": "Done"}]},
    {"name": "Loud", "length": 1.0, "loop": true, "events": [{"t": 0.5, "name": "Shout"}]}
  ],
  "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Strike", "clip": "Strike"},
             {"name": "Loud", "clip": "Loud"}, {"name": "Rest"}],
  "transitions": [{"from": "Walk", "to": "Strike", "conditions": [{"param": "Go"}]}]
})";

struct Call {
  std::string name;
  AnimationEventArg arg;
  double stateTime;  // seconds into the state when it arrived
};

// Answers Step, Swing and Done; records them with the time they came.
struct Receiver : Component, AnimationEventReceiver {
  std::vector<Call> calls;
  bool OnAnimationEvent(const std::string& name, const AnimationEventArg& arg) override {
    if (name != "Step" && name != "Swing" && name != "Done") return false;
    const auto info = GetComponent<Animator>()->GetCurrentStateInfo();
    calls.push_back({name, arg, static_cast<double>(info.normalizedTime) * info.length});
    return true;
  }
  std::vector<std::string> Strings() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name == "Step" ? c.arg.stringParameter : c.name);
    return out;
  }
};

struct AnimatorEventTest : AnimScene {
  Animator* anim = AddAnimator(kWalker);
  Receiver* rx = obj->AddComponent<Receiver>();
};

using Strings = std::vector<std::string>;

TEST_F(AnimatorEventTest, FireOncePerCrossingAndAgainOnEveryLoop) {
  Run(50);  // 2.5 loops
  EXPECT_EQ(rx->Strings(), (Strings{"left", "right", "left", "right", "left"}));
  // Each arrived in the frame that reached it.
  const double times[] = {0.25, 0.75, 1.25, 1.75, 2.25};
  ASSERT_EQ(rx->calls.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_GE(rx->calls[i].stateTime, times[i] - 1e-5) << i;
    EXPECT_LT(rx->calls[i].stateTime, times[i] + kDt - 1e-5) << i;
  }
  EXPECT_EQ(rx->calls[0].arg.floatParameter, 0.5f);
  EXPECT_EQ(rx->calls[0].arg.intParameter, 1);
  EXPECT_EQ(rx->calls[1].arg.floatParameter, 0.0f);  // unset
  EXPECT_EQ(rx->calls[1].arg.intParameter, 2);
  EXPECT_TRUE(log.warnings.empty());
}

TEST_F(AnimatorEventTest, OneBigStepFiresEveryEventItCrossesInOrder) {
  Run(1, 2.0f);
  EXPECT_EQ(rx->Strings(), (Strings{"left", "right", "left", "right"}));
  Run(1, 0.25f);  // lands exactly on the next one
  EXPECT_EQ(rx->Strings().size(), 5u);
  Run(1, 0.25f);
  EXPECT_EQ(rx->Strings().size(), 5u);
}

TEST_F(AnimatorEventTest, EventsAtTheStartAndEndOfAOnceClipFireOnce) {
  anim->SetTrigger("Go");
  Run(1);  // enters Strike
  ASSERT_TRUE(anim->GetCurrentStateInfo().IsName("Strike"));
  Run(30);  // well past the end, holding the last pose
  EXPECT_EQ(rx->Strings(), (Strings{"Swing", "Done"}));
}

TEST_F(AnimatorEventTest, PlaySkipsTheEventsBeforeItsStartTime) {
  anim->Play("Walk", 0.5f);
  Run(10);  // 0.5 to 1.0
  EXPECT_EQ(rx->Strings(), (Strings{"right"}));
  anim->Play("Strike", 1.0f);  // starting on an event plays it
  Run(3);
  EXPECT_EQ(rx->Strings(), (Strings{"right", "Done"}));
}

TEST_F(AnimatorEventTest, BoundCallbacksAndReceiversBothHearAnEvent) {
  std::vector<std::pair<std::string, int>> bound;
  anim->BindEvent("Step", [&](const AnimationEventArg& a) { bound.emplace_back(a.stringParameter, a.intParameter); });
  Run(20);
  EXPECT_EQ(bound, (std::vector<std::pair<std::string, int>>{{"left", 1}, {"right", 2}}));
  EXPECT_EQ(rx->Strings(), (Strings{"left", "right"}));

  anim->BindEvent("Step", nullptr);
  Run(20);
  EXPECT_EQ(bound.size(), 2u);
  EXPECT_EQ(rx->calls.size(), 4u);
}

TEST_F(AnimatorEventTest, BoundCallbackAloneHandlesAnEvent) {
  int shouts = 0;
  anim->BindEvent("Shout", [&](const AnimationEventArg&) { ++shouts; });
  anim->Play("Loud");
  Run(40);
  EXPECT_EQ(shouts, 2);
  EXPECT_TRUE(log.warnings.empty());
}

TEST_F(AnimatorEventTest, AnEventNobodyHandlesWarnsOnce) {
  anim->Play("Loud");
  Run(60);  // three shouts
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("\"Shout\""), std::string::npos);
  EXPECT_NE(log.warnings[0].find("\"Loud\""), std::string::npos);
}

TEST_F(AnimatorEventTest, AStateChangeInsideAnEventEndsTheStep) {
  anim->BindEvent("Step", [&](const AnimationEventArg&) { anim->Play("Rest"); });
  Run(1, 2.0f);  // would cross four steps
  EXPECT_EQ(rx->calls.size(), 1u);
  EXPECT_TRUE(anim->GetCurrentStateInfo().IsName("Rest"));
}

TEST_F(AnimatorEventTest, DisabledAnimatorFiresNoEvents) {
  anim->SetEnabled(false);
  Run(40);
  EXPECT_TRUE(rx->calls.empty());
  anim->SetEnabled(true);
  Run(10);
  EXPECT_EQ(rx->Strings(), (Strings{"left"}));
}

TEST_F(AnimatorEventTest, SpriteBindingHearsEachFrameChangeOnce) {
  Strings frames;
  anim->BindSprite([&](const std::string& f) { frames.push_back(f); });
  Run(44);  // 2.2 loops
  EXPECT_EQ(frames, (Strings{"walk0", "walk1", "walk0", "walk1", "walk0"}));

  anim->SetTrigger("Go");
  Run(1);
  EXPECT_EQ(frames.back(), "strike0");
  const auto count = frames.size();
  anim->Rebind();  // the default state's frame is told again
  Run(1);
  ASSERT_EQ(frames.size(), count + 1);
  EXPECT_EQ(frames.back(), "walk0");
}

TEST_F(AnimatorEventTest, FloatTracksInterpolateAndHoldTheirEnds) {
  std::vector<float> xs, alphas;
  anim->BindFloat("x", [&](float v) { xs.push_back(v); });
  anim->BindFloat("alpha", [&](float v) { alphas.push_back(v); });
  Run(6);  // 0.3 s
  ASSERT_EQ(xs.size(), 6u);
  EXPECT_NEAR(xs.back(), 3.0f, 1e-4);
  EXPECT_NEAR(xs.front(), 0.5f, 1e-4);
  EXPECT_EQ(alphas.back(), 0.25f);  // one key: held everywhere
  Run(16);                          // 1.1 s: wrapped
  EXPECT_NEAR(xs.back(), 1.0f, 1e-3);

  anim->BindFloat("x", nullptr);
  anim->Play("Strike");  // keys no floats: bindings are left alone
  Run(2);
  EXPECT_EQ(xs.size(), 22u);
  EXPECT_EQ(alphas.size(), 22u);
}

// The pose looks each track's binding up once per clip, so a binding added, replaced
// or removed in the middle of a pose, or a state with another clip keying the same
// property, must still reach the binding in force at that moment.
TEST_F(AnimScene, FloatBindingsChangedWhileThePoseIsAppliedTakeEffectAtOnce) {
  Animator* a = AddAnimator(R"({
    "parameters": [{"name": "Next", "type": "trigger"}],
    "clips": [{"name": "One", "length": 1.0, "loop": true,
               "tracks": {"a": [{"t": 0, "v": 1}], "b": [{"t": 0, "v": 2}], "c": [{"t": 0, "v": 3}]}},
              {"name": "Two", "length": 1.0, "loop": true, "tracks": {"b": [{"t": 0, "v": 20}]}}],
    "states": [{"name": "One", "clip": "One"}, {"name": "Two", "clip": "Two"}],
    "transitions": [{"from": "One", "to": "Two", "conditions": [{"param": "Next"}]}]
  })");
  std::vector<std::string> calls;
  const auto note = [&calls](std::string who) {
    return [&calls, who](float v) { calls.push_back(who + "=" + std::to_string(static_cast<int>(v))); };
  };
  a->BindFloat("b", note("b"));
  Run(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b=2"}));

  // "a", keyed first, replaces "b", binds "c" and drops itself; its own captures must
  // outlive the call (the sanitizer build reads them after the rebinding).
  calls.clear();
  const std::string tag = "a, rebinding";
  a->BindFloat("a", [&, tag](float v) {
    a->BindFloat("b", note("b2"));
    a->BindFloat("c", note("c"));
    a->BindFloat("a", nullptr);
    calls.push_back(tag + "=" + std::to_string(static_cast<int>(v)));
  });
  Run(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a, rebinding=1", "b2=2", "c=3"}));
  calls.clear();
  Run(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b2=2", "c=3"}));

  calls.clear();
  a->SetTrigger("Next");
  Run(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b2=20"})) << "the next state's clip has only b";
  a->BindFloat("b", note("b3"));
  calls.clear();
  Run(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b3=20"}));
}

}  // namespace
