/*
 * Checks a queue-then-publish input model: key, touch and wheel events are queued, BeginFrame
 * turns them into the state of one frame, and the getters read that state. The later tests enter
 * one step earlier, handing SDL events to TranslateSdlEvent, which feeds the same queue. Both the
 * input state and the translation state are global, so whatever a test leaves behind is visible to
 * the next one unless it is reset. Most expectations are about timing: which frame shows an event
 * when several arrive together.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// Two separate states need clearing. Input holds the keys, touches and queue, while the SDL
// translation remembers which SDL finger holds which small id. Clearing only the first would leave
// ids taken by fingers from an earlier test.
struct InputTest : ::testing::Test {
  void SetUp() override {
    Input::Reset();
    ResetSdlTranslation();
  }
  void TearDown() override {
    Input::Reset();
    ResetSdlTranslation();
  }
};

const Key kSpace = SDLK_SPACE;
const Key kA = SDLK_a;

// The events are queued before BeginFrame and the three flags are what must hold after it. Down
// and up are edges that last one frame; held is true from the down frame until the frame before
// up, so up and held are never expected together.
struct KeyFrame {
  std::vector<std::pair<Key, bool>> queued;
  bool down, held, up;
};

struct KeyCase {
  const char* name;
  std::vector<KeyFrame> frames;  // state of kSpace after each frame
};

// A key changes state at most once per frame, so no edge is lost when press and release arrive
// together. Two taps queued at once are four changes and come out as down, up, down, up over four
// frames, the last three with nothing new queued.
TEST_F(InputTest, KeyStatesAcrossFrames) {
  const std::vector<KeyCase> cases = {
      {"press, hold, release",
       {{{{kSpace, true}}, true, true, false},
        {{}, false, true, false},
        {{{kSpace, false}}, false, false, true},
        {{}, false, false, false}}},
      {"press and release between two frames rolls the release over",
       {{{{kSpace, true}, {kSpace, false}}, true, true, false}, {{}, false, false, true}, {{}, false, false, false}}},
      {"tap, tap in one frame takes four frames",
       {{{{kSpace, true}, {kSpace, false}, {kSpace, true}, {kSpace, false}}, true, true, false},
        {{}, false, false, true},
        {{}, true, true, false},
        {{}, false, false, true}}},
      {"repeated downs while held change nothing",
       {{{{kSpace, true}}, true, true, false}, {{{kSpace, true}}, false, true, false}}},
      {"up without down is ignored", {{{{kSpace, false}}, false, false, false}}},
      {"another key does not disturb this one",
       {{{{kA, true}, {kSpace, true}, {kA, false}}, true, true, false}, {{}, false, true, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases watch the same key and one of them ends with it held; without the reset the next
    // case's first press would count as a repeat and show no down edge.
    Input::Reset();
    for (size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      for (auto [k, d] : c.frames[f].queued) Input::QueueKey(k, d);
      Input::BeginFrame();
      EXPECT_EQ(Input::GetKeyDown(kSpace), c.frames[f].down);
      EXPECT_EQ(Input::GetKey(kSpace), c.frames[f].held);
      EXPECT_EQ(Input::GetKeyUp(kSpace), c.frames[f].up);
    }
  }
}

// Waiting is per key. The release of kA is put off to the second frame because its press used the
// first, yet the press of kSpace, queued behind that release, still shows in the first frame.
TEST_F(InputTest, OtherKeyRollsOverOnItsOwn) {
  Input::QueueKey(kA, true);
  Input::QueueKey(kA, false);
  Input::QueueKey(kSpace, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(kA));
  EXPECT_TRUE(Input::GetKeyDown(kSpace));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(kA));
  EXPECT_FALSE(Input::GetKeyUp(kSpace));
  EXPECT_TRUE(Input::GetKey(kSpace));
}

// Names match regardless of case, and an unknown or empty name gives 0, which is SDL's unknown
// key.
TEST_F(InputTest, KeyNames) {
  const std::vector<std::pair<const char*, Key>> cases = {
      {"space", SDLK_SPACE},       {"a", SDLK_a},           {"A", SDLK_a},
      {"left", SDLK_LEFT},         {"right", SDLK_RIGHT},   {"up", SDLK_UP},
      {"down", SDLK_DOWN},         {"escape", SDLK_ESCAPE}, {"return", SDLK_RETURN},
      {"Left Shift", SDLK_LSHIFT}, {"nonsense", 0},         {"", 0},
  };
  for (auto [name, key] : cases) EXPECT_EQ(Input::KeyFromName(name), key) << name;
}

// ---- touches

struct Ev {
  int id;
  TouchPhase phase;
  float x, y;
};
// The delta is measured from the position shown in the previous frame, not from the last event.
// Moves to (5, 0) and then (8, 4) in one frame from (0, 0) give a single delta of (8, 4).
struct Seen {
  int id;
  TouchPhase phase;
  float x, y, dx, dy;
};
// Both lists need one entry per frame. An empty queued entry still runs a frame, which is how
// held-back events get their turn to appear.
struct TouchCase {
  const char* name;
  std::vector<std::vector<Ev>> queued;  // per frame
  std::vector<std::vector<Seen>> seen;  // per frame
};

using P = TouchPhase;

// Each finger shows one phase a frame: moves merge, but a Began or a Moved pushes a following end
// to the next frame. An end may carry movement of its own: after a move to (5, 0), ending at (6,
// 0) reports a delta of (1, 0). Touches are listed in the order the fingers went down, not by id.
TEST_F(InputTest, TouchPhaseSequences) {
  const std::vector<TouchCase> cases = {
      {"down, still, move, up, gone",
       {{{0, P::Began, 10, 20}}, {}, {{0, P::Moved, 15, 30}}, {{0, P::Ended, 15, 30}}, {}},
       {{{0, P::Began, 10, 20, 0, 0}},
        {{0, P::Stationary, 10, 20, 0, 0}},
        {{0, P::Moved, 15, 30, 5, 10}},
        {{0, P::Ended, 15, 30, 0, 0}},
        {}}},
      {"began and ended in one frame are seen in two",
       {{{0, P::Began, 1, 2}, {0, P::Ended, 3, 4}}, {}, {}},
       {{{0, P::Began, 1, 2, 0, 0}}, {{0, P::Ended, 3, 4, 2, 2}}, {}}},
      {"several moves in one frame add up",
       {{{0, P::Began, 0, 0}}, {{0, P::Moved, 5, 0}, {0, P::Moved, 8, 4}}},
       {{{0, P::Began, 0, 0, 0, 0}}, {{0, P::Moved, 8, 4, 8, 4}}}},
      {"move then end in one frame: the end waits",
       {{{0, P::Began, 0, 0}}, {{0, P::Moved, 5, 0}, {0, P::Ended, 6, 0}}, {}, {}},
       {{{0, P::Began, 0, 0, 0, 0}}, {{0, P::Moved, 5, 0, 5, 0}}, {{0, P::Ended, 6, 0, 1, 0}}, {}}},
      {"began, moved, ended in one frame take three frames",
       {{{0, P::Began, 0, 0}, {0, P::Moved, 4, 0}, {0, P::Ended, 4, 0}}, {}, {}, {}},
       {{{0, P::Began, 0, 0, 0, 0}}, {{0, P::Moved, 4, 0, 4, 0}}, {{0, P::Ended, 4, 0, 0, 0}}, {}}},
      {"a finger down again in the frame after its end is a new touch",
       {{{0, P::Began, 0, 0}}, {{0, P::Ended, 0, 0}, {0, P::Began, 9, 9}}, {}},
       {{{0, P::Began, 0, 0, 0, 0}}, {{0, P::Ended, 0, 0, 0, 0}}, {{0, P::Began, 9, 9, 0, 0}}}},
      {"two fingers keep their order and step independently",
       {{{3, P::Began, 0, 0}, {1, P::Began, 50, 50}, {1, P::Ended, 50, 50}}, {{3, P::Canceled, 2, 2}}, {}},
       {{{3, P::Began, 0, 0, 0, 0}, {1, P::Began, 50, 50, 0, 0}},
        {{3, P::Canceled, 2, 2, 2, 2}, {1, P::Ended, 50, 50, 0, 0}},
        {}}},
      {"events of a finger that is not down are dropped", {{{0, P::Moved, 5, 5}, {0, P::Ended, 5, 5}}, {}}, {{}, {}}},
      {"a move back to the start is still a move",
       {{{0, P::Began, 0, 0}}, {{0, P::Moved, 5, 0}, {0, P::Moved, 0, 0}}},
       {{{0, P::Began, 0, 0, 0, 0}}, {{0, P::Moved, 0, 0, 0, 0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Reset();
    // A fatal check, because the loop below indexes seen by the frame number of queued.
    ASSERT_EQ(c.queued.size(), c.seen.size());
    for (size_t f = 0; f < c.queued.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      for (const Ev& e : c.queued[f]) Input::QueueTouch(e.id, e.phase, {e.x, e.y});
      Input::BeginFrame();
      // Fatal as well, so that GetTouch is not asked for an index past the touches that exist.
      ASSERT_EQ(Input::touchCount(), static_cast<int>(c.seen[f].size()));
      for (size_t i = 0; i < c.seen[f].size(); ++i) {
        const Touch t = Input::GetTouch(static_cast<int>(i));
        const Seen& s = c.seen[f][i];
        EXPECT_EQ(t.fingerId, s.id);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.position, glm::vec2(s.x, s.y));
        EXPECT_EQ(t.deltaPosition, glm::vec2(s.dx, s.dy));
      }
    }
  }
}

TEST_F(InputTest, ResetForgetsStateAndQueueButKeepsScreenSize) {
  Input::SetScreenSize({1280, 720});
  Input::QueueKey(kSpace, true);
  Input::QueueTouch(0, P::Began, {1, 1});
  // This frame turns the space key and finger 0 into live state, while the events after it stay in
  // the queue. Reset is thereby tested against both kinds.
  Input::BeginFrame();
  Input::QueueTouch(1, P::Began, {1, 1});
  Input::QueueKey(kA, true);
  Input::Reset();
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey(kSpace));
  EXPECT_FALSE(Input::GetKey(kA));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::screenSize(), glm::vec2(1280, 720));
  // Reset keeps the screen size, so TearDown would not undo the 1280 by 720 set above.
  Input::SetScreenSize({1920, 1080});
}

TEST_F(InputTest, InputSystemRunsInTheInputPhase) {
  Engine engine;
  InputSystem sys;
  engine.AddSystem(&sys);
  Input::QueueKey(kSpace, true);
  // Queuing alone changes nothing visible; the state appears once the engine's frame has run the
  // system.
  EXPECT_FALSE(Input::GetKey(kSpace));
  engine.Frame(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetKeyDown(kSpace));
  // sys is declared after engine and so destroyed first; it is taken out while both are alive.
  engine.RemoveSystem(&sys);
}

// ---- SDL translation

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, int repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}
// SDL puts SDL_TOUCH_MOUSEID in the which field of mouse events it makes up from touches; the
// default 0 stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, with y downwards, unlike the
// pixel positions of the mouse helpers.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

const glm::vec2 kLogical{1920, 1080};

// The repeat ahead of the release neither raises the down edge again nor delays the release by a
// frame.
TEST_F(InputTest, SdlKeysIgnoreRepeats) {
  EXPECT_TRUE(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE), kLogical));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
  TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), kLogical);
  TranslateSdlEvent(KeyEvent(SDL_KEYUP, SDLK_SPACE), kLogical);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(SDLK_SPACE));
  EXPECT_FALSE(Input::GetKeyDown(SDLK_SPACE));
}

// SDL counts y from the top and touches count it from the bottom, so y 80 of 1080 becomes 1000,
// and 1080 becomes 0.
TEST_F(InputTest, SdlMouseIsFingerZeroWithYFlipped) {
  TranslateSdlEvent(MouseMotion(5, 5), kLogical);  // no button: no touch
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  EXPECT_TRUE(TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 80), kLogical));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 1000));

  TranslateSdlEvent(MouseMotion(130, 80), kLogical);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 0));

  // The right button must not end the touch. Had it done so, the end would sit at y 1000 rather
  // than at the 0 of the left release that follows.
  EXPECT_FALSE(TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 130, 80, SDL_BUTTON_RIGHT), kLogical));
  TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 130, 1080), kLogical);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 0));
  TranslateSdlEvent(MouseMotion(140, 80), kLogical);  // released: no longer a touch
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// Steps queued before one frame are summed, -1 and -2 giving -3, and the next frame starts from
// zero. A flipped direction negates both axes, so (1, 2) reads as (-1, -2).
TEST_F(InputTest, SdlWheelStepsLastOneFrameAndAddUp) {
  auto wheel = [](int x, int y, uint32_t direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
  };
  EXPECT_TRUE(TranslateSdlEvent(wheel(0, -1, SDL_MOUSEWHEEL_NORMAL), kLogical));
  TranslateSdlEvent(wheel(0, -2, SDL_MOUSEWHEEL_NORMAL), kLogical);
  Input::BeginFrame();
  EXPECT_EQ(Input::mouseWheel(), glm::vec2(0, -3));
  Input::BeginFrame();
  EXPECT_EQ(Input::mouseWheel(), glm::vec2(0, 0)) << "one frame only";
  TranslateSdlEvent(wheel(1, 2, SDL_MOUSEWHEEL_FLIPPED), kLogical);
  Input::BeginFrame();
  EXPECT_EQ(Input::mouseWheel(), glm::vec2(-1, -2)) << "a flipped wheel reads the usual way";
}

// The same contact also arrives as a finger event, so accepting this one would count it twice.
TEST_F(InputTest, SdlMouseSynthesisedFromTouchIsIgnored) {
  EXPECT_FALSE(
      TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kLogical));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// Positions scale by the logical size after y is flipped: (0.25, 0.2) in 1000 by 500 gives x 250
// and y (1 - 0.2) * 500 = 400. SDL's large finger ids are swapped for small ones, here 7001 for 0
// and 9002 for 1.
TEST_F(InputTest, SdlFingersMapToLogicalPixelsAndSmallIds) {
  const glm::vec2 logical{1000, 500};
  TranslateSdlEvent(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.2f), logical);
  TranslateSdlEvent(Finger(SDL_FINGERDOWN, 9002, 0.5f, 1.0f), logical);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(250, 400));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(500, 0));

  TranslateSdlEvent(Finger(SDL_FINGERMOTION, 9002, 0.6f, 0.5f), logical);
  TranslateSdlEvent(Finger(SDL_FINGERUP, 7001, 0.25f, 0.2f), logical);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, P::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(600, 250));

  // The freed id is reused by the next finger; the mouse cannot take a finger's id 0.
  TranslateSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.0f, 0.0f), logical);
  EXPECT_FALSE(TranslateSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), logical));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  // Index and id differ here: the finger with id 1 has been down longer and stays at index 0,
  // while the new finger comes second with the reused id 0.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, P::Began);
  // No finger 5555 went down, so it has no small id and the event is refused.
  EXPECT_FALSE(TranslateSdlEvent(Finger(SDL_FINGERMOTION, 5555, 0, 0), logical));
}

}  // namespace

namespace {

// A flood of fingers (a hostile script): a screen's worth are held, the rest dropped,
// and every finger that was held comes up again.
TEST(InputFlood, ManyFingersAreHeldToAScreensWorth) {
  // This test does not use the fixture, so it clears the global state itself at both ends.
  engine::Input::Reset();
  for (int id = 0; id < 400000; ++id) engine::Input::QueueTouch(id, engine::TouchPhase::Began, {10.0f, 10.0f});
  engine::Input::BeginFrame();
  const int held = engine::Input::touchCount();
  EXPECT_GT(held, 0);
  EXPECT_LE(held, 40);
  // Ends are queued for the dropped fingers too; those have no touch to end and must not create
  // one, while each held finger has to show Ended in the very next frame.
  for (int id = 0; id < 400000; ++id) engine::Input::QueueTouch(id, engine::TouchPhase::Ended, {10.0f, 10.0f});
  engine::Input::BeginFrame();
  for (const engine::Touch& t : engine::Input::touches()) EXPECT_EQ(t.phase, engine::TouchPhase::Ended);
  engine::Input::BeginFrame();
  EXPECT_EQ(engine::Input::touchCount(), 0);
  engine::Input::Reset();
}

}  // namespace
