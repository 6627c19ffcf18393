/*
 * Feeds touches to a bare engine that holds only the input system and a SwipeDetector, and
 * compares the directions it reports. The fixture listens to the static OnSwipe event and collects
 * them in swipes, one frame being run for each touch phase. Input and OnSwipe are shared by the
 * whole process, so the fixture sets them up and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/player/SwipeDetector.h"

namespace zanshin {
namespace {

// The detector on its own, fed touches through the engine's input.
struct SwipeDetectorTest : ::testing::Test {
  engine::Engine engine;
  engine::InputSystem input;
  SwipeDetector* detector = nullptr;
  std::vector<SwipeDirection> swipes;

  SwipeDetectorTest() {
    engine::Input::Reset();
    // At a width of 1000 the left half ends at x = 500, so a touch from 600 is outside it.
    engine::Input::SetScreenSize({1000.0f, 600.0f});
    engine.AddSystem(&input);
    detector = engine.CreateObject("Swipes")->AddComponent<SwipeDetector>();
    SwipeDetector::OnSwipe.Add(this, [this](const SwipeData& d) { swipes.push_back(d.Direction); });
    engine.Frame(1.0f / 60.0f);
  }
  ~SwipeDetectorTest() override {
    // The listener captures this, and the static event outlives the fixture, so it has to be
    // removed here.
    SwipeDetector::OnSwipe.Remove(this);
    engine.RemoveSystem(&input);
    engine::Input::Reset();
    engine::Input::SetScreenSize({1920.0f, 1080.0f});
  }
  void Touch(int finger, engine::TouchPhase phase, glm::vec2 at) {
    engine::Input::QueueTouch(finger, phase, at);
    engine.Frame(1.0f / 60.0f);
  }
  // A touch from `from` through each of `moves` (offsets from `from`), then lifted.
  void Drag(glm::vec2 from, std::vector<glm::vec2> moves) {
    Touch(0, engine::TouchPhase::Began, from);
    glm::vec2 at = from;
    for (auto m : moves) Touch(0, engine::TouchPhase::Moved, at = from + m);
    Touch(0, engine::TouchPhase::Ended, at);
  }
};

using D = SwipeDirection;

TEST_F(SwipeDetectorTest, MovementsBecomeFourWaySwipesOnTheLeftHalf) {
  struct Case {
    const char* what;
    glm::vec2 from;
    std::vector<glm::vec2> moves;
    // Moves are offsets from the start, not from each other. In "short then up" the 15 units are
    // too few, but the reference stays put and 25 suffice; in "up twice" each swipe moves the
    // reference, so 50 counts as another 25.
    std::vector<D> expected;
  } cases[] = {
      {"right half", {600, 300}, {{-100, 0}}, {}},
      {"too short", {100, 300}, {{10, 15}}, {}},
      {"short then up", {100, 300}, {{10, 15}, {10, 25}}, {D::Up}},
      {"up twice", {100, 300}, {{0, 25}, {0, 50}}, {D::Up, D::Up}},
      {"tie is horizontal", {100, 300}, {{30, -30}}, {D::Right}},
      {"down", {100, 300}, {{5, -40}}, {D::Down}},
      {"left", {300, 300}, {{-40, 5}}, {D::Left}},
  };
  for (const Case& c : cases) {
    swipes.clear();
    Drag(c.from, c.moves);
    EXPECT_EQ(swipes, c.expected) << c.what;
  }
}

TEST_F(SwipeDetectorTest, OnlyAfterReleaseALongDragIsOneSwipe) {
  detector->detectSwipeOnlyAfterRelease = true;
  // Reported during the drag, these steps of 30 would each be a swipe.
  Drag({100, 300}, {{0, 30}, {0, 60}, {0, 90}});
  EXPECT_EQ(swipes, std::vector<D>{D::Up});
}

TEST_F(SwipeDetectorTest, TwoFingersShareTheReferencePoint) {
  Touch(0, engine::TouchPhase::Began, {100, 300});
  // The second finger begins far away and resets the shared point there.
  Touch(1, engine::TouchPhase::Began, {400, 100});
  // From (400, 100) the move is -300 across and 230 up, so it is a left swipe; from the finger's
  // own start it would be 30 up.
  Touch(0, engine::TouchPhase::Moved, {100, 330});
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_EQ(swipes[0], D::Left) << "measured from the second finger's point";
}

}  // namespace
}  // namespace zanshin
