// The start prompt blinks by frames, 40 shown and 40 hidden, until the first death.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/menus/BlinkText.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

struct BlinkTextTest : testing::GameFixture {};

TEST_F(BlinkTextTest, BlinksEveryFortyFramesUntilThePlayerHasDied) {
  GameManager* gm = LoadGameScreen(true);
  ASSERT_NE(gm, nullptr);
  auto* blink = engine.FindObjectOfType<BlinkText>();
  ASSERT_NE(blink, nullptr);
  ASSERT_TRUE(blink->text);
  const engine::Text* label = blink->text.get();
  struct Phase {
    int frames;
    float alpha;
  };
  // Frames counted from the prompt's first tick.
  const Phase phases[] = {{39, 1.0f}, {1, 0.0f}, {39, 0.0f}, {1, 1.0f}, {40, 0.0f}};
  for (const Phase& p : phases) {
    Step(p.frames);
    EXPECT_FLOAT_EQ(label->color.a, p.alpha) << "after " << blink->blinkTime << " frames";
  }
  gm->numPlayerDeaths = 1;
  const float counted = blink->blinkTime;
  Step(80);
  EXPECT_EQ(blink->blinkTime, counted) << "once the player has died the prompt stops changing";
  EXPECT_FLOAT_EQ(label->color.a, 0.0f);
}

}  // namespace
}  // namespace zanshin
