// The enemy kinds' rows: what the shipped data says of each kind (the behaviour the
// game had when the kinds were written in code), that every name a row gives points
// at something real, and rows that are broken in every way a hand-edited file can be.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/items/ItemCatalogue.h"
#include "game/records/StatsData.h"
#include "game/util/Assets.h"
#include "game/world/EnemyKinds.h"
#include "support/LogCapture.h"

namespace zanshin {
namespace {

using K = EnemyKind;

// EnemyKinds is reached through static calls, so rows that one test loads would still be in place
// for the next. Reloading after every test undoes that. GoogleTest runs TearDown even when an
// ASSERT has ended the test early, so a failure in one test does not spill into the others.
class EnemyKindsTest : public ::testing::Test {
 protected:
  void TearDown() override { EnemyKinds::Reload(); }
};

TEST_F(EnemyKindsTest, TheShippedRowsGiveEachKindItsBehaviour) {
  struct Case {
    const char* name;
    const char* type;
    K::Attack attack;
    K::RingCurve curve;
    const char* killStatistic;
    const char* passStatistic;
    K::OnPass onPass;
    const char* plate;
    const char* bannedBy;
    const char* hint;
    const char* answer;
    bool innocent;
    const char* spawnRule;
  };
  using A = K::Attack;
  using R = K::RingCurve;
  using P = K::OnPass;
  // The order is part of the check: the loop below compares case i with the kind whose type number
  // is i. Assassin_Walk is therefore type 0 and Assassin_Citizen type 6. A kind added to the data
  // needs its case at the same position, and an empty string means the row gives nothing for that
  // field.
  const Case cases[] = {
      {"Assassin_Walk", "WALK", A::Strike, R::Linear, "walkingEnemiesKilled", "", P::Nothing, "Steel",
       "black_tortoise_pendant", "attack", "", false, ""},
      {"Assassin_Run", "RUN", A::Strike, R::Linear, "runningEnemiesKilled", "", P::Nothing, "Steel", "phoenix_pendant",
       "attack", "", false, "spaced"},
      {"Assassin_JumpAttack", "JUMP", A::Jump, R::Random, "", "fatalJumpingEnemiesDodged", P::Dodge, "Lapis", "",
       "slide", "slide", false, "jumpCount"},
      {"Assassin_Dash", "DASH", A::Charge, R::Random, "", "fatalChargingEnemiesDodged", P::Dodge, "Realgar", "", "jump",
       "jump", false, "dashCount"},
      {"Assassin_DoubleAttack", "DOUBLE_ATTACK", A::Double, R::Linear, "dualStrikingEnemiesKilled", "", P::Nothing,
       "Steel", "hydra_pendant", "attack", "", false, ""},
      {"Assassin_Spin", "SPIN", A::None, R::Cosine, "spinningEnemiesKilled", "", P::Nothing, "Steel",
       "white_tiger_pendant", "attack", "", false, ""},
      {"Assassin_Citizen", "CITIZEN", A::None, R::Linear, "", "innocentsSaved", P::Save, "", "tanuki_pendant",
       "noAttack", "", true, "spaced"},
  };
  // A differing count ends the test here, because the loop pairs rows and cases purely by index.
  ASSERT_EQ(EnemyKinds::All().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const EnemyKind* k = EnemyKinds::Of(static_cast<EnemyType>(i));
    ASSERT_NE(k, nullptr);
    // This compares addresses, not contents: looking up by number and by name must lead to the
    // same row object.
    EXPECT_EQ(k, EnemyKinds::Named(c.name)) << "the type number is the row's place";
    EXPECT_EQ(k->typeName, c.type);
    EXPECT_EQ(k->attack, c.attack);
    EXPECT_EQ(k->ringCurve, c.curve);
    EXPECT_EQ(k->killStatistic, c.killStatistic);
    EXPECT_EQ(k->passStatistic, c.passStatistic);
    EXPECT_EQ(k->onPass, c.onPass);
    EXPECT_EQ(k->plate, c.plate);
    EXPECT_EQ(k->bannedBy, c.bannedBy);
    EXPECT_EQ(k->hint, c.hint);
    EXPECT_EQ(k->answer, c.answer);
    EXPECT_EQ(k->innocent, c.innocent);
    EXPECT_EQ(k->spawnRule, c.spawnRule);
  }
  EXPECT_EQ(EnemyKinds::Named("Assassin_Citizen")->passSeconds, 1);
  // Comparing floats exactly is fine here, since -110 has an exact float representation.
  EXPECT_EQ(EnemyKinds::Named("Assassin_Dash")->chargeSpeed, -110.0f);
  // Warned looks the other way, from a warning's name to the kind that gives it. A name that no
  // row uses yields null, so callers have to check the result.
  EXPECT_EQ(EnemyKinds::Warned("SlideWarning"), EnemyKinds::Named("Assassin_JumpAttack"));
  EXPECT_EQ(EnemyKinds::Warned("JumpWarning"), EnemyKinds::Named("Assassin_Dash"));
  EXPECT_EQ(EnemyKinds::Warned("DoubleAttackWarning"), EnemyKinds::Named("Assassin_DoubleAttack"));
  EXPECT_EQ(EnemyKinds::Warned("NoSuchWarning"), nullptr);
}

// Rows refer to statistics, items and warnings by plain text, which the compiler cannot check.
// Renaming one of these elsewhere without changing the row fails here, and the trace names the
// kind.
TEST_F(EnemyKindsTest, EveryNameARowGivesPointsAtSomethingReal) {
  std::vector<std::string> items;
  for (const CatalogueRow& row : CatalogueRows()) items.emplace_back(row.id);
  const nlohmann::json& warnings = Tuning("world")["warnings"];
  for (const EnemyKind& k : EnemyKinds::All()) {
    SCOPED_TRACE(k.name);
    // An empty key means the kind counts nothing on that occasion, as with Assassin_Walk, which
    // has a kill statistic but no pass statistic. Only keys that are filled in are looked up.
    for (const std::string& key : {k.killStatistic, k.passStatistic}) {
      if (!key.empty()) {
        EXPECT_NE(StatsData::FieldNamed(key), nullptr) << key;
      }
    }
    if (!k.bannedBy.empty()) {
      EXPECT_NE(std::find(items.begin(), items.end(), k.bannedBy), items.end()) << k.bannedBy;
    }
    if (!k.warning.empty()) {
      EXPECT_TRUE(warnings.contains(k.warning)) << k.warning;
    }
    // Equality checks both directions at once: an attacker without a warning fails, and so does a
    // warning on a kind that does not attack.
    EXPECT_EQ(k.HasAttackAI(), !k.warning.empty()) << "an attacker warns, and only an attacker";
  }
}

// Row 0 has four fields of a wrong type or value, row 1 has no name, row 2 repeats the name of row
// 0, and row 3 has one bad number among good fields. A bad field costs only itself, while a
// missing or repeated name costs the whole row.
TEST_F(EnemyKindsTest, BrokenRowsFallBackFieldByFieldAndKeepTheOthersInPlace) {
  testing::LogCapture log;
  EnemyKinds::Load(nlohmann::json::parse(R"({"kinds": [
      {"name": "A", "speed": "fast", "ringCurve": "wobbly", "innocent": 3, "sounds": 7},
      {"speed": 5},
      {"name": "A"},
      {"name": "C", "speed": -4, "attack": "jump", "warning": "JumpWarning", "hint": "slide"}
  ]})"));
  // The count includes the two rejected rows. They keep their places so that "C" stays number 3
  // instead of sliding down to 1.
  ASSERT_EQ(EnemyKinds::All().size(), 4u);
  const EnemyKind* a = EnemyKinds::Of(EnemyType{0});
  ASSERT_NE(a, nullptr);
  // Comparing with a default-built kind, not a written number, keeps this true when the default
  // speed changes.
  EXPECT_EQ(a->speed, K{}.speed) << "a text where a number belongs keeps the default";
  EXPECT_EQ(a->ringCurve, K::RingCurve::Linear);
  EXPECT_FALSE(a->innocent);
  EXPECT_EQ(a->art, "A") << "the art defaults to the kind's own name";
  EXPECT_EQ(EnemyKinds::Of(EnemyType{1}), nullptr) << "a row without a name is left out";
  EXPECT_EQ(EnemyKinds::Of(EnemyType{2}), nullptr) << "a second row of the same name is left out";
  const EnemyKind* c = EnemyKinds::Of(EnemyType{3});
  ASSERT_NE(c, nullptr) << "the rows after keep their numbers";
  EXPECT_EQ(c->type, EnemyType{3});
  EXPECT_EQ(c->speed, K{}.speed) << "a speed out of range keeps the default";
  // The rejected speed leaves the rest of the row in force: the attack and warning of "C" were
  // still read.
  EXPECT_TRUE(c->HasAttackAI());
  EXPECT_EQ(EnemyKinds::Named("C"), c);
  EXPECT_GE(log.warnings.size(), 6u);
  // Valid numbers here are 0 to 3, so 4 and -1 probe just outside both ends; each must give null.
  EXPECT_EQ(EnemyKinds::Of(EnemyType{4}), nullptr);
  EXPECT_EQ(EnemyKinds::Of(EnemyType{-1}), nullptr);

  // Three wrong shapes: "kinds" as an object, "kinds" absent, and an array at the top level. Each
  // load must leave the table empty, which also shows that the four rows from above do not survive
  // a failed load. The capture is made anew in each round, so the count of one error belongs to
  // that text alone.
  for (const char* text : {R"({"kinds": {}})", R"({})", R"([])"}) {
    testing::LogCapture errors;
    EnemyKinds::Load(nlohmann::json::parse(text));
    EXPECT_TRUE(EnemyKinds::All().empty()) << text;
    EXPECT_EQ(errors.errors.size(), 1u) << text;
  }
}

}  // namespace
}  // namespace zanshin
