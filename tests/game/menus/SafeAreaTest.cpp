// The safe-area detector and panels: the fit on a tall phone screen, one notice per
// change, and panels that only follow while enabled.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/SafeAreaDetector.h"
#include "game/menus/SafeAreaPanel.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// Sets a 1080 by 2340 screen and a safe area through static engine state, then reads back the
// anchors that SafeAreaPanel gives its RectTransform. A panel is fitted as soon as it is added, so
// the test without a detector sets the area first. Later changes arrive through the notice
// SafeAreaDetector sends while frames are stepped. The destructor resets the area and the input
// state, which would otherwise carry over into the next test.
struct SafeAreaTest : testing::GameFixture {
  SafeAreaTest() { engine::Input::SetScreenSize({1080, 2340}); }
  ~SafeAreaTest() override {
    engine::Canvas::ResetSafeArea();
    engine::Input::Reset();
  }
  engine::RectTransform* Panel(const char* name) {
    auto* o = engine.CreateObject(name);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->Stretch();
    o->AddComponent<SafeAreaPanel>();
    return rt;
  }
};

TEST_F(SafeAreaTest, APanelSpansTheSafeAreaInFractionsOfTheScreen) {
  engine::Canvas::SetSafeArea({0, 90, 1080, 2160});
  engine::RectTransform* rt = Panel("Panel");
  EXPECT_NEAR(rt->anchorMin.x, 0.0f, 1e-4f);
  // 90 / 2340 is 0.0385 at the bottom, and (90 + 2160) / 2340 is 0.9615 at the top.
  EXPECT_NEAR(rt->anchorMin.y, 0.0385f, 1e-4f);
  EXPECT_NEAR(rt->anchorMax.x, 1.0f, 1e-4f);
  EXPECT_NEAR(rt->anchorMax.y, 0.9615f, 1e-4f);
}

TEST_F(SafeAreaTest, ASimulatedAreaIsKeptOnTheScreen) {
  struct Case {
    engine::RectF given, expected;
  };
  const Case cases[] = {
      {{100, 200, 500, 600}, {100, 200, 500, 600}},
      {{900, 2000, 5000, 5000}, {900, 2000, 180, 340}},  // reaching past the edges
      {{5000, 5000, 10, 10}, {0, 0, 1080, 2340}},        // nothing of it on the screen
  };
  // An area past the edges is cut to what fits, 1080 - 900 = 180 wide and 2340 - 2000 = 340 high,
  // while one wholly outside gives way to the full screen.
  for (const Case& c : cases) {
    engine::Canvas::SetSafeArea(c.given);
    const engine::RectF r = SafeAreaDetector::CurrentSafeArea();
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
  }
}

TEST_F(SafeAreaTest, TheDetectorAnnouncesAChangeOnceAndOnlyEnabledPanelsFollow) {
  auto* detector = engine.CreateObject("Detector")->AddComponent<SafeAreaDetector>();
  engine::RectTransform* live = Panel("Live");
  engine::RectTransform* off = Panel("Off");
  off->gameObject().SetActive(false);
  int notices = 0;
  // The handler is filed under this test and captures a local by reference, so it must be removed
  // before the test returns.
  SafeAreaDetector::OnSafeAreaChanged.Add(this, [&](const engine::RectF&) { ++notices; });
  Step(3);
  EXPECT_EQ(notices, 0) << "no change, no notice";

  engine::Canvas::SetSafeArea({0, 90, 1080, 2160});
  Step(5);
  EXPECT_EQ(notices, 1) << "once, on the first frame it is seen";
  EXPECT_EQ(detector->safeArea.y, 90.0f);
  EXPECT_NEAR(live->anchorMin.y, 0.0385f, 1e-4f);
  EXPECT_EQ(off->anchorMin.y, 0.0f) << "a disabled panel keeps its old anchors";

  // Enabling alone doesn't refit the panel, so another change of area is needed before it catches
  // up.
  off->gameObject().SetActive(true);
  EXPECT_EQ(off->anchorMin.y, 0.0f) << "refitted only at the next notice";
  engine::Canvas::SetSafeArea({0, 0, 1080, 2250});
  Step(1);
  EXPECT_EQ(notices, 2);
  EXPECT_NEAR(off->anchorMax.y, 2250.0f / 2340.0f, 1e-4f);
  SafeAreaDetector::OnSafeAreaChanged.Remove(this);
}

}  // namespace
}  // namespace zanshin
