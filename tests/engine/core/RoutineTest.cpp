/*
 * Starts coroutines on components of one engine object, steps the engine by whole frames and
 * checks on which frame each coroutine resumes and what ends it. Stepper and Conditions log
 * Time::frameCount() as their bodies advance, so a test compares lists of frame numbers. The
 * expected numbers are absolute: the count is 0 when the fixture has built its engine, and Run
 * raises it by one per frame. StartRoutine runs a body up to its first co_await at once; later
 * steps need Run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Records the frame of every step of its routines.
struct Stepper : Component {
  std::vector<long long> steps;
  bool started = false;
  Routine GameWait(float s) {
    steps.push_back(Time::frameCount());
    co_await WaitForSeconds{s};
    steps.push_back(Time::frameCount());
  }
  Routine RealWait(float s) {
    steps.push_back(Time::frameCount());
    co_await WaitForSecondsRealtime{s};
    steps.push_back(Time::frameCount());
  }
  // Leaves n + 1 entries: one before each of the n suspensions and one after the last.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      steps.push_back(Time::frameCount());
      co_await NextFrame{};
    }
    steps.push_back(Time::frameCount());
  }
  Routine Forever() {
    for (;;) {
      steps.push_back(Time::frameCount());
      co_await NextFrame{};
    }
  }
};

struct Fixture : ::testing::Test {
  // Declared first because obj and st are initialised from it in declaration order.
  Engine engine;
  SceneObject* obj = engine.CreateObject("obj");
  Stepper* st = obj->AddComponent<Stepper>();
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
};

using RoutineTest = Fixture;

TEST_F(RoutineTest, FirstStepRunsSynchronously) {
  st->StartRoutine(st->Frames(2));
  ASSERT_EQ(st->steps.size(), 1u);
  EXPECT_EQ(st->steps[0], 0);
  Run(1);
  EXPECT_EQ(st->steps.size(), 2u);
  Run(1);
  EXPECT_EQ((std::vector<long long>{0, 1, 2}), st->steps);
  EXPECT_EQ(st->runningRoutineCount(), 0);
}

// At 1/60 s a frame, a one-second wait takes 60 frames; at scale 0.25 game time needs 240, at
// scale 0 it stands still, and the real clock takes 60 at every scale.
struct WaitCase {
  const char* name;
  float scale;
  bool real;
  int expectedFrame;  // frame of the second step; -1: never within 400 frames
};

class WaitUnderScale : public Fixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitUnderScale, ResumesWhenItsClockHasRun) {
  const auto& c = GetParam();
  Time::SetTimeScale(c.scale);
  st->StartRoutine(c.real ? st->RealWait(1.0f) : st->GameWait(1.0f));
  Run(400);
  if (c.expectedFrame < 0) {
    EXPECT_EQ(st->steps.size(), 1u);
  } else {
    ASSERT_EQ(st->steps.size(), 2u);
    EXPECT_EQ(st->steps[1], c.expectedFrame);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, WaitUnderScale,
    ::testing::Values(WaitCase{"game_1", 1.0f, false, 60}, WaitCase{"game_quarter", 0.25f, false, 240},
                      WaitCase{"game_stopped", 0.0f, false, -1}, WaitCase{"real_1", 1.0f, true, 60},
                      WaitCase{"real_quarter", 0.25f, true, 60}, WaitCase{"real_stopped", 0.0f, true, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StopsOnDeactivationAndDisable) {
  st->StartRoutine(st->Forever());
  Run(2);
  obj->SetActive(false);
  Run(3);
  // Frames 0, 1 and 2; the three frames run while inactive add nothing.
  EXPECT_EQ(st->steps.size(), 3u);
  EXPECT_EQ(st->runningRoutineCount(), 0);
  obj->SetActive(true);
  Run(3);
  EXPECT_EQ(st->steps.size(), 3u) << "reactivation does not restart stopped routines";
  st->StartRoutine(st->Forever());
  st->SetEnabled(false);
  Run(2);
  // The fourth entry is the synchronous first step of the new routine; disabling the component
  // then stops it like deactivation does.
  EXPECT_EQ(st->steps.size(), 4u);
}

TEST_F(RoutineTest, StopByNameEndsOnlyThatName) {
  st->StartRoutine("A", st->Forever());
  st->StartRoutine("B", st->Forever());
  Run(1);
  st->StopRoutine("A");
  auto before = st->steps.size();
  Run(2);
  // Two frames with only B alive add one entry each; with A still running there would be four.
  EXPECT_EQ(st->steps.size(), before + 2);
  EXPECT_EQ(st->runningRoutineCount(), 1);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
  obj->SetActive(false);
  // Calling Forever() only creates the coroutine. Its body waits for StartRoutine, which refuses
  // here, so not even the first step is logged.
  auto h = st->StartRoutine(st->Forever());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(st->steps.empty());
}

// A routine that ends its own object keeps running until it next suspends, then ends.
struct SelfStopper : Component {
  int after = 0;
  Routine Run() {
    co_await NextFrame{};
    gameObject().SetActive(false);
    after++;
    // Reached in frame 1 after the object went inactive, and never resumed, so after stays at 1.
    co_await NextFrame{};
    after++;
  }
};

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObject) {
  auto* s = obj->AddComponent<SelfStopper>();
  s->StartRoutine(s->Run());
  Run(3);
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(s->runningRoutineCount(), 0);
}

// Locals of an abandoned routine are destroyed with it.
struct Tracker {
  int* alive;
  explicit Tracker(int* a) : alive(a) { ++*alive; }
  ~Tracker() { --*alive; }
};
struct Holder : Component {
  int* alive = nullptr;
  Routine Hold() {
    // Its count shows whether the coroutine frame still exists, as the wait below never finishes.
    Tracker t(alive);
    co_await WaitUntil{[] { return false; }};
  }
};

TEST_F(RoutineTest, AbandonedRoutineReleasesItsLocals) {
  int alive = 0;
  auto* h = obj->AddComponent<Holder>();
  h->alive = &alive;
  h->StartRoutine(h->Hold());
  h->StartRoutine(h->Hold());
  EXPECT_EQ(alive, 2);
  Run(2);
  h->StopAllRoutines();
  EXPECT_EQ(alive, 0);
  h->StartRoutine(h->Hold());
  EXPECT_EQ(alive, 1);
  engine.Destroy(obj);
  EXPECT_EQ(alive, 1) << "destruction waits for the end of the frame";
  // Also needed because alive is a local of this test: the last Tracker must decrement it before
  // the test returns.
  Run(1);
  EXPECT_EQ(alive, 0);
}

struct Conditions : Component {
  bool flag = false;
  std::vector<long long> at;
  Routine Until() {
    co_await WaitUntil{[this] { return flag; }};
    at.push_back(Time::frameCount());
  }
  Routine While() {
    co_await WaitWhile{[this] { return !flag; }};
    at.push_back(Time::frameCount());
  }
  Routine Child() {
    co_await WaitForSeconds{0.1f};
    // Negated so that the child's entry can be told from the parent's.
    at.push_back(-Time::frameCount());
  }
  Routine Parent() {
    co_await Child();
    at.push_back(Time::frameCount());
  }
};

TEST_F(RoutineTest, WaitUntilWhileAndNestedRoutines) {
  auto* c = obj->AddComponent<Conditions>();
  c->flag = true;
  c->StartRoutine(c->Until());
  EXPECT_TRUE(c->at.empty()) << "conditions are tested from the next frame";
  Run(1);
  EXPECT_EQ(c->at, (std::vector<long long>{1}));
  c->at.clear();
  c->flag = false;
  c->StartRoutine(c->While());
  Run(3);
  EXPECT_TRUE(c->at.empty());
  c->flag = true;
  Run(1);
  // While started in frame 1 and waited through frames 2 to 4 with flag false.
  EXPECT_EQ(c->at, (std::vector<long long>{5}));
  c->at.clear();
  c->StartRoutine(c->Parent());
  // The child's 0.1 s is about six frames, so twelve leave room for the parent's extra one.
  Run(12);
  ASSERT_EQ(c->at.size(), 2u);
  EXPECT_LT(c->at[0], 0);
  EXPECT_EQ(c->at[1], -c->at[0] + 1) << "the parent resumes the frame after its child ends";
}

}  // namespace
