// The ghost's slash on an enemy: a perfect slash shakes the camera by the ghost's own
// settings; a plain kill and a miss do not.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/effects/CameraShake.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Projectile.h"
#include "game/scenes/WorldTemplates.h"
#include "game/util/Manager.h"
#include "support/WorldFixture.h"

namespace zanshin {
namespace {

struct ProjectileTest : testing::WorldFixture {};

TEST_F(ProjectileTest, OnlyAPerfectSlashShakesTheCamera) {
  struct Case {
    const char* what;
    bool destroyable, perfect;
    size_t shakes;
  } cases[] = {{"perfect", false, true, 1}, {"plain kill", true, false, 0}, {"miss", false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(1);
    spawner->isActive = false;
    StepSeconds(1.0);  // the ninja lands (and shakes) first
    trace.clear();
    ASSERT_NE(Manager<CameraShake>(), nullptr);
    engine::SceneObject* foe = SceneObjectUtil::Instantiate(EnemyTemplate("Assassin_Walk"), {0, -50, 0});
    auto* enemy = foe->GetComponent<Enemy>();
    enemy->isDestroyable = c.destroyable;
    enemy->isPerfectAttackable = c.perfect;
    engine::SceneObject* ghost =
        SceneObjectUtil::Instantiate(*engine.FindTemplate(WorldTemplatePath("Ghost")), {-60, -50, 0});
    auto* projectile = ghost->GetComponent<Projectile>();
    projectile->perfectSlashCamShakeIntensity = 4.0f;
    projectile->perfectSlashCamShakeTime = 0.3f;
    projectile->OnTriggerEnter2D(*foe->GetComponent<engine::BoxCollider2D>());

    auto shakes = Events("shake");
    ASSERT_EQ(shakes.size(), c.shakes);
    if (c.shakes) {
      EXPECT_FLOAT_EQ(shakes[0].value("intensity", 0.0f), 4.0f);
      EXPECT_FLOAT_EQ(shakes[0].value("time", 0.0f), 0.3f);
      EXPECT_FLOAT_EQ(Manager<CameraShake>()->startIntensity, 4.0f);
    }
  }
}

// A slash is a plain copy that removes itself once its flash is over.
TEST_F(ProjectileTest, ASlashGoesByItself) {
  Load(1);
  spawner->isActive = false;
  engine::SceneObject* ghost =
      SceneObjectUtil::Instantiate(*engine.FindTemplate(WorldTemplatePath("Ghost")), {-60, -50, 0});
  auto* projectile = ghost->GetComponent<Projectile>();
  auto slashes = [&] {
    int n = 0;
    for (auto* o : engine.FindGameObjectsWithTag("ParticleEffects")) n += o->name.rfind("Slash", 0) == 0;
    return n;
  };
  const int before = slashes();
  projectile->PlaySlash(0.0f);
  Step(1);
  EXPECT_EQ(slashes(), before + 1);
  StepSeconds(0.4);
  EXPECT_EQ(slashes(), before + 1) << "its flash still plays";
  StepSeconds(0.2);
  EXPECT_EQ(slashes(), before) << "gone half a second after it came";
}

}  // namespace
}  // namespace zanshin
