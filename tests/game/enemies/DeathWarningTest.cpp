// The death cue: the mirror variant stands in when the Eight-Span Mirror is equipped,
// and stopping the cue takes its death text away.
#include <gtest/gtest.h>

#include "game/enemies/DeathWarning.h"
#include "support/WorldFixture.h"

namespace zanshin {
namespace {

struct DeathWarningTest : testing::WorldFixture {};

TEST_F(DeathWarningTest, TheMirrorVariantStandsInWhenTheMirrorIsEquipped) {
  struct Case {
    bool mirrorEquipped, isMirror;
    // The cue turns itself off in just one case, a plain cue with the mirror equipped; a mirror
    // cue stays on even without the mirror. The scale follows the equipped flag alone, so the
    // plain cue that was turned off is still expected to carry 1.5 by 1.25.
    bool active, scaled;
  } cases[] = {
      {false, false, true, false}, {false, true, true, false}, {true, false, false, true}, {true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mirrorEquipped ? "mirror equipped, " : "no mirror, ") +
                 (c.isMirror ? "mirror cue" : "plain cue"));
    Load(1, false);
    gm->isEightMirrorEquipped = c.mirrorEquipped;
    auto* cue = engine.CreateObject("Cue")->AddComponent<DeathWarning>();
    cue->isMirror = c.isMirror;
    cue->mirrorScale = {1.5f, 1.25f};
    cue->Setup();
    EXPECT_EQ(cue->gameObject().activeSelf(), c.active);
    EXPECT_FLOAT_EQ(cue->transform().localScale.x, c.scaled ? 1.5f : 1.0f);
    EXPECT_FLOAT_EQ(cue->transform().localScale.y, c.scaled ? 1.25f : 1.0f);
  }
}

TEST_F(DeathWarningTest, StoppingTheCueHidesItAndTakesItsDeathTextAway) {
  Load(1, false);
  auto* cue = engine.CreateObject("Cue")->AddComponent<DeathWarning>();
  cue->deathTextTemplate = engine.FindTemplate("Prefabs/DamageTextParent");
  ASSERT_NE(cue->deathTextTemplate, nullptr);
  cue->PlayEffect();
  EXPECT_TRUE(cue->isVisible);
  cue->PlayDeathText();
  // StopEffect empties the cue's handle, so the plain pointer is taken first. It can still be read
  // afterwards because the text is only deactivated for its pool, not freed, which is what lets
  // the last checks tell a returned text from a forgotten one.
  engine::SceneObject* text = cue->deathTextObj.get();
  ASSERT_NE(text, nullptr);
  cue->StopEffect();
  EXPECT_FALSE(cue->isVisible);
  EXPECT_FALSE(cue->deathTextObj);
  EXPECT_FALSE(text->activeSelf()) << "the text goes back to its pool";
  EXPECT_TRUE(Logged("Death Effect DISAPPEAR!"));
}

}  // namespace
}  // namespace zanshin
