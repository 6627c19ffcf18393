#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "support/StrikeFixture.h"

namespace zanshin {
namespace {

struct AutoPlayerTest : testing::StrikeFixture {
  // A started run played by the bot for `seconds` of frames.
  void Play(AutoPlayer& bot, double seconds, bool untouchable = false) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      bot.BeforeFrame(engine);
      if (untouchable) pam->isInvulnerable = true;
      gm->timeRemaining = 100.0f;  // the countdown is not what is measured here
      Step(1);
    }
  }
  int64_t Kills() const {
    return gm->runScore.currOkayKillCount + gm->runScore.currGreatKillCount + gm->runScore.currPerfectKillCount +
           gm->runScore.currAwfulKillCount;
  }
};

TEST_F(AutoPlayerTest, ThePerfectBotNeverMissesNorStrikesAPasserBy) {
  Load(1);
  AutoPlayer bot(AutoPlayer::Skill::Perfect, false, 7);
  Play(bot, 60.0);
  EXPECT_GE(gm->runScore.currPerfectKillCount, 2);
  EXPECT_EQ(gm->runScore.currAwfulKillCount, 0);
  EXPECT_EQ(gm->runScore.currDisgracefulKillCount, 0);
  EXPECT_EQ(Manager<NinjaSesnor_Spawner>()->ring->misses, 0);
  EXPECT_EQ(Sounds("disgraceful"), 0);
}

TEST_F(AutoPlayerTest, TheSloppyBotMissesOrStrikesLate) {
  // A sloppy player's run is short (it answers some attacks wrong): the ninja is kept
  // alive so its strikes, a few a minute, can be counted over a few runs.
  int64_t kills = 0, sloppy = 0;
  for (uint64_t seed : {7u, 8u, 9u}) {
    Load(1);
    pam = PlayerAnim();
    AutoPlayer bot(AutoPlayer::Skill::Sloppy, false, seed);
    Play(bot, 120.0, true);
    kills += Kills();
    sloppy += Manager<NinjaSesnor_Spawner>()->ring->misses + gm->runScore.currAwfulKillCount;
    EXPECT_EQ(gm->runScore.currDisgracefulKillCount, 0) << "sloppy, but never at a passer-by";
  }
  EXPECT_GT(kills, 0);
  EXPECT_GT(sloppy, 0);
}

TEST_F(AutoPlayerTest, InTouchModeTheBotTapsTheStrikeButtonAndSwipes) {
  engine::UiSystem ui;  // touches become button presses
  engine.AddSystem(&ui);
  Load(1);
  gm->isKeyboardAllowed = false;
  AutoPlayer bot(AutoPlayer::Skill::Perfect, true, 7);
  Play(bot, 60.0);
  EXPECT_GE(gm->runScore.currPerfectKillCount, 2) << "strikes arrive through the strike button";
  EXPECT_EQ(gm->runScore.currDisgracefulKillCount, 0);
  EXPECT_EQ(Sounds("disgraceful"), 0);
  engine.RemoveSystem(&ui);
}

TEST(AutoPlayerAim, EachAimIsOneWindowOfTheRing) {
  using A = AutoPlayer::Aim;
  // The edges count: Perfect takes 1.5 but neither 1.51 nor 1.33.
  struct Case {
    A aim;
    float scale;
    bool in;
  } cases[] = {{A::Perfect, 1.4f, true},   {A::Perfect, 1.5f, true}, {A::Perfect, 1.51f, false},
               {A::Perfect, 1.33f, false}, {A::Great, 1.6f, true},   {A::Great, 1.4f, false},
               {A::Okay, 2.0f, true},      {A::Okay, 2.01f, false},  {A::Early, 2.3f, true},
               {A::Early, 0.2f, true},     {A::Early, 1.4f, false},  {A::Late, 1.2f, true},
               {A::Late, 1.4f, false},     {A::Late, -0.5f, false}};
  for (const Case& c : cases) EXPECT_EQ(AutoPlayer::InWindow(c.aim, c.scale), c.in) << int(c.aim) << " " << c.scale;
}

}  // namespace
}  // namespace zanshin
