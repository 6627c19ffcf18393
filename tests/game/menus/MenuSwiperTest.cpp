// The menu pages' swiper: how far a drag must go to turn a page, the page sounds, the
// ends, and the snap's easing.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/menus/MenuSwiper.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

class MenuSwiperTest : public testing::GameFixture {
 protected:
  MenuSwiper* swiper = nullptr;

  // Three screen-wide pages on a panel, 1920 canvas units apart.
  void SetUp() override {
    engine::Engine::BuildScope scope(engine);
    engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
    auto* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = engine.CreateObject("Panel", canvas);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    swiper = panel->AddComponent<MenuSwiper>();
    swiper->totalPages = 3;
    swiper->easing = 0.5f;
    for (int i = 0; i < 3; ++i) {
      auto* page = engine.CreateObject("Page" + std::to_string(i), panel)->AddComponent<engine::RectTransform>();
      page->SetAnchors({static_cast<float>(i), 0.0f}, {static_cast<float>(i + 1), 1.0f});
      page->offsetMin = page->offsetMax = {0, 0};
      (i == 0 ? swiper->gameRect : swiper->soundRect) = page->ref<engine::RectTransform>();
      if (i == 1) break;
    }
  }
  void Begin() {
    Step(1);
    ASSERT_FLOAT_EQ(swiper->width, 1920.0f) << "measured between the first two pages";
  }
  // A drag of `share` of the page width: positive drags the finger left.
  void Swipe(float share) {
    engine::PointerEventData e;
    e.pressPosition = {1000.0f, 500.0f};
    e.position = {1000.0f - share * 1920.0f, 520.0f};
    swiper->OnDrag(e);
    swiper->OnEndDrag(e);
  }
  float X() const { return swiper->transform().localPosition.x; }
  int Sounds(const std::string& name) { return static_cast<int>(Events("sound", "name", name).size()); }
};

struct SwipeCase {
  int startPage;
  float share;
  int page;
  const char* sound;  // null: none
};

TEST_F(MenuSwiperTest, ADragTurnsAPageOnlyPastTheThresholdAndWithinThePages) {
  const SwipeCase cases[] = {
      {1, 0.15f, 1, nullptr},          {1, -0.15f, 1, nullptr},   {1, 0.25f, 2, "menuSwipe"},
      {2, -0.25f, 1, "menuSwipeLeft"}, {2, 0.9f, 3, "menuSwipe"}, {3, 0.5f, 3, nullptr},
      {1, -0.5f, 1, nullptr},          {2, 0.19f, 2, nullptr},    {2, 1.7f, 3, "menuSwipe"},
  };
  Begin();
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.startPage) + " " + std::to_string(c.share));
    // Rest on the starting page first.
    swiper->currentPage = c.startPage;
    swiper->panelLocation = {-1920.0f * static_cast<float>(c.startPage - 1), 0, 0};
    swiper->transform().localPosition = swiper->panelLocation;
    trace.clear();
    Swipe(c.share);
    StepSeconds(0.6);
    EXPECT_EQ(swiper->currentPage, c.page);
    EXPECT_FLOAT_EQ(X(), -1920.0f * static_cast<float>(c.page - 1)) << "the panel rests on the page";
    EXPECT_EQ(swiper->panelLocation.x, X());
    for (const char* s : {"menuSwipe", "menuSwipeLeft"}) EXPECT_EQ(Sounds(s), c.sound && std::string(c.sound) == s);
    if (c.sound) {
      const float pitch = Events("sound", "name", c.sound)[0]["pitch"];
      EXPECT_GE(pitch, 0.75f);
      EXPECT_LE(pitch, 1.0f);
    }
  }
}

TEST_F(MenuSwiperTest, TheSnapEasesFromWhereThePanelWasAndEndsExactlyOnThePage) {
  Begin();
  engine::PointerEventData e;
  e.pressPosition = {1500.0f, 500.0f};
  e.position = {1000.0f, 500.0f};
  swiper->OnDrag(e);
  EXPECT_FLOAT_EQ(X(), -500.0f) << "the panel follows the finger";
  swiper->OnEndDrag(e);
  EXPECT_FLOAT_EQ(swiper->panelLocation.x, -1920.0f) << "the rest place moves at once";
  // The snap's first step runs with the swipe, then one a frame: 16 steps of 1/60 s
  // over 0.5 s of easing, through the smooth step.
  StepSeconds(0.25);
  const float t = 16.0f / 30.0f;
  EXPECT_NEAR(X(), -500.0f + (-1920.0f + 500.0f) * (3 * t * t - 2 * t * t * t), 1.0f);
  // A second swipe during the snap starts where the panel is and aims a page further.
  Swipe(0.3f);
  const float from = X();
  Step(1);
  EXPECT_LT(X(), from);
  StepSeconds(0.6);
  EXPECT_EQ(swiper->currentPage, 3);
  EXPECT_FLOAT_EQ(X(), -3840.0f) << "the later snap wins";
}

TEST_F(MenuSwiperTest, ArrowKeysAndTheWheelTurnWholePages) {
  Begin();
  auto key = [&](const char* name) {
    const engine::Key k = engine::Input::KeyFromName(name);
    engine::Input::QueueKey(k, true);
    engine::Input::BeginFrame();
    swiper->Update();
    engine::Input::QueueKey(k, false);
    engine::Input::BeginFrame();
  };
  key("right");
  EXPECT_EQ(swiper->currentPage, 2);
  engine::Input::QueueWheel({0.0f, -1.0f});
  engine::Input::BeginFrame();
  swiper->Update();
  EXPECT_EQ(swiper->currentPage, 3);
  key("right");
  EXPECT_EQ(swiper->currentPage, 3) << "no page after the last";
  engine::Input::QueueWheel({0.0f, 2.0f});
  engine::Input::BeginFrame();
  swiper->Update();
  key("left");
  EXPECT_EQ(swiper->currentPage, 1);
  engine::Input::Reset();
}

}  // namespace
}  // namespace zanshin
