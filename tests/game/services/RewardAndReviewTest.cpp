// The desktop's rewarded video and review question as a player meets them on the
// results screen: the video pays only when watched to the end, once a run, in the
// grant's own transaction; the question comes after the counted runs with a good run
// and never after an answer; and with the services failing to start nothing is
// offered that cannot work. Every callback comes on a later frame than its call.
#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "game/items/InventoryManager.h"
#include "game/menus/ResultsMenu.h"
#include "game/services/AdsManager.h"
#include "game/services/LocalAdService.h"
#include "game/services/LocalReviewPrompt.h"
#include "game/services/ReviewManager.h"
#include "game/services/ServiceOptions.h"
#include "game/services/ServiceProviders.h"
#include "support/ScreensFixture.h"

namespace zanshin {
namespace {

// Plays the results screen with the local ad and review services behind their managers, stepping
// frames by hand so that the moment of each answer can be checked. Results sets up a run and loads
// the screen, which pays the run and brings up the managers; the tests then click, press keys or
// let seconds pass, and read the wallet, the stored keys and the logged events. ServiceOptions,
// RunData and StatsData are shared by all tests, so they are reset around each one, and options
// must be set before the first call of Results.
class RewardAndReviewTest : public testing::ScreensFixture {
 protected:
  void SetUp() override {
    ServiceOptions::Reset();
    // An empty scene, for the tests that leave the results screen.
    engine.RegisterScene("Elsewhere", [] {});
  }
  void TearDown() override {
    // These are reached through statics and would otherwise carry a run, a best score or a
    // switched-off service into the next test.
    ServiceOptions::Reset();
    RunData::Init();
    StatsData::Init();
  }
  // The results of a fresh run with this score; the managers have had their first frames.
  ResultsMenu* Results(int64_t score, bool newBest = false) {
    // Clears the marks of the previous run, such as coins already doubled, so that this one counts
    // as new and is paid.
    RunData::Instance()->ResetData();
    RunData::Instance()->score = score;
    RunData::Instance()->isNewHighScore = newBest;
    // With the best score at zero, the given score agrees with the new-best flag.
    if (newBest) StatsData::Instance()->highestScore = 0;
    // EXPECT, not ASSERT: a fatal assertion needs a function that returns void.
    EXPECT_TRUE(engine.LoadSceneNow("ResultsScreen"));
    // The ad service answers over several frames: started after the first, a video ready by the
    // third.
    Step(3);
    return Manager<ResultsMenu>();
  }
  // An object that does not exist counts as not shown, and one under a hidden parent does too.
  bool Shown(const char* name) {
    engine::SceneObject* o = engine.Find(name);
    return o && o->activeInHierarchy();
  }
  RewardedVideo* Video() { return engine.FindObjectOfType<RewardedVideo>(); }
  // The wallet in memory; Saved reads the stored value, and the tests compare both to see that a
  // payment was kept.
  int64_t Wallet() { return Manager<InventoryManager>()->wallet; }
  int64_t Saved(const char* key) { return engine::Storage::Save().GetLong(key); }
  // Counts the plays in the recorded events, so a test compares it with an earlier count or with
  // zero.
  size_t Plays() { return Events("video", "event", "play").size(); }
};

TEST_F(RewardAndReviewTest, AWatchedVideoDoublesTheRunsCoinsOnceInTheGrantsTransaction) {
  Results(1000);
  ASSERT_EQ(Wallet(), 100);
  ASSERT_TRUE(Shown("DoubleCoinsButton")) << "a video is ready, so it is offered";
  ASSERT_TRUE(Click("DoubleCoinsButton"));
  Step(2);
  RewardedVideo* video = Video();
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(video->isPlaying);
  EXPECT_EQ(video->tagText->text, "REWARDED VIDEO (TEST)") << "the manager starts the service in test mode";
  EXPECT_TRUE(engine::Audio::IsPausedAll()) << "the game is silent under the video";
  EXPECT_FALSE(Shown("CloseButton")) << "no way to close it for the reward before its end";
  EXPECT_FALSE(Click("CloseButton"));
  // Stops about a second before the end; the 1.2 seconds further down then carry the video just
  // past it.
  StepSeconds(video->length - 1.0);
  EXPECT_FALSE(Shown("CloseButton"));
  EXPECT_EQ(Wallet(), 100) << "nothing is paid while it plays";
  StepSeconds(1.2);
  ASSERT_TRUE(Shown("CloseButton"));
  EXPECT_FALSE(Shown("VideoCountdown"));
  EXPECT_TRUE(Click("CloseButton"));
  EXPECT_EQ(Wallet(), 100) << "the reward comes with the service's callback, a frame later";
  Step(2);
  EXPECT_TRUE(Logged("Reward player"));
  EXPECT_EQ(Wallet(), 200);
  EXPECT_FALSE(engine::Audio::IsPausedAll());
  EXPECT_FALSE(Shown("DoubleCoinsButton"));
  // Stored together with the run's grant: the wallet, the statistics and the note.
  EXPECT_EQ(Saved("wallet"), 200);
  EXPECT_EQ(Saved("coinsEarned"), 200);
  EXPECT_EQ(Saved("grantedCoins"), 200);
  EXPECT_TRUE(engine::Storage::Save().GetBool("grantedDoubled"));

  // A second request for the same run is refused: no video, no coins.
  const size_t plays = Plays();
  // The button is hidden by now, so its handler is called directly. The wait is longer than a
  // whole video, so a playback or payment that did start would show up.
  Manager<ResultsMenu>()->DoubleCoinsButton();
  StepSeconds(video->length + 1.0);
  EXPECT_TRUE(Logged("Rewarded video refused: this run's coins were doubled already"));
  EXPECT_EQ(Plays(), plays);
  Manager<ResultsMenu>()->DoubleCoins();  // even a stray callback pays once
  EXPECT_EQ(Wallet(), 200);
  // The same run's results again (back from the equip screen): still refused.
  RunData::Instance()->isEquipButtonPressed = true;
  // Loading the results again must neither pay the run a second time nor offer the video.
  ASSERT_TRUE(engine.LoadSceneNow("ResultsScreen"));
  Step(3);
  EXPECT_FALSE(Shown("DoubleCoinsButton"));
  EXPECT_EQ(Wallet(), 200);
}

TEST_F(RewardAndReviewTest, AVideoClosedBeforeItsEndPaysNothing) {
  struct Case {
    const char* how;
    double after;  // seconds into the video
    bool leaveScreen;
  } cases[] = {{"Escape half-way", 7.0, false}, {"Escape at once", 0.1, false}, {"the screen left", 5.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Results(1000);
    // Each case is a new run that pays its own 100 coins, so the wallet grows from case to case
    // and is compared with its value after that payment.
    const int64_t wallet = Wallet();
    ASSERT_TRUE(Click("DoubleCoinsButton"));
    Step(2);
    ASSERT_TRUE(Video() && Video()->isPlaying);
    StepSeconds(c.after);
    if (c.leaveScreen) {
      // Leaving the screen in mid-video has to end like a skip: no coins, sound back on, and the
      // manager idle.
      ASSERT_TRUE(engine.LoadSceneNow("Elsewhere"));
    } else {
      Key("escape");
      EXPECT_EQ(Transitions().loadingScene, "") << "the key belongs to the video, not to the screen under it";
    }
    Step(3);
    EXPECT_TRUE(Logged("Player skipped ad"));
    EXPECT_EQ(Wallet(), wallet);
    EXPECT_FALSE(engine::Audio::IsPausedAll());
    EXPECT_FALSE(engine::Storage::Save().GetBool("grantedDoubled"));
    EXPECT_EQ(Manager<AdsManager>()->phase(), AdsManager::Phase::Idle);
    // After leaving, there is no results menu to look at.
    if (!c.leaveScreen) {
      EXPECT_EQ(Manager<ResultsMenu>()->coinsEarnedText->text, "100");
      EXPECT_TRUE(Shown("DoubleCoinsButton")) << "a skipped video may be tried again";
    }
    // Otherwise the "Player skipped ad" of this case would satisfy the check of the next one.
    trace.clear();
  }
}

// Over, the video closes for its reward by the keys too; in the background it holds.
TEST_F(RewardAndReviewTest, TheEndedVideoClosesByKeyAndHoldsInTheBackground) {
  for (const char* key : {"return", "escape"}) {
    SCOPED_TRACE(key);
    Results(1000);
    const int64_t paid = Wallet();
    ASSERT_TRUE(Click("DoubleCoinsButton"));
    Step(2);
    RewardedVideo* video = Video();
    ASSERT_TRUE(video && video->isPlaying);
    StepSeconds(5.0);
    engine.SendApplicationPause(true);
    // Five seconds have played already, so a whole length more would end the video if time counted
    // in the background.
    StepSeconds(video->length);
    EXPECT_FALSE(Shown("CloseButton")) << "no time passes in the background";
    engine.SendApplicationPause(false);
    // The 5 seconds before the pause and this remainder add up to the full length plus 0.2.
    StepSeconds(video->length - 5.0 + 0.2);
    ASSERT_TRUE(Shown("CloseButton"));
    Key(key);
    Step(2);
    EXPECT_EQ(Wallet(), paid + 100) << "the run's 100 coins, doubled";
    EXPECT_TRUE(RunData::Instance()->isDoubleCoinsButtonPressed);
  }
}

TEST_F(RewardAndReviewTest, ASecondAdsManagerStaysOutOfTheWay) {
  // Set to another value first, so that the 300 read below can only come from the start-up.
  engine::Time::SetTargetFrameRate(-1);
  Results(1000);
  EXPECT_EQ(engine::Time::targetFrameRate(), 300) << "the ads' start-up sets the loop's target rate";
  AdsManager* first = Manager<AdsManager>();
  // A mark to recognise the first manager's data by, after the second has come and gone.
  first->deathCounter = 2;
  auto* second = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
  second->SetService(MakeAdService(nullptr));
  Step(2);
  EXPECT_EQ(Manager<AdsManager>(), first);
  EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u);
  EXPECT_EQ(Events("ad", "op", "initialize").size(), 1u) << "one service started";
  EXPECT_EQ(first->deathCounter, 2);
  ASSERT_TRUE(engine.LoadSceneNow("ResultsScreen"));
  Step(2);
  EXPECT_EQ(Manager<AdsManager>(), first) << "it lives across screens";
  EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u);
}

TEST_F(RewardAndReviewTest, TheLocalServiceAnswersOnLaterFramesOnly) {
  // Writes down each callback in order, so a test can see both what arrived last and that nothing
  // arrived too early.
  struct Heard : AdListener {
    std::vector<std::string> calls;
    void OnInitializationComplete() override { calls.push_back("started"); }
    void OnInitializationFailed(const std::string&) override { calls.push_back("failed"); }
    void OnAdReady(const std::string& p) override { calls.push_back("ready " + p); }
    void OnAdError(const std::string& m) override { calls.push_back("error " + m); }
    void OnAdStarted(const std::string& p) override { calls.push_back("shown " + p); }
    void OnAdFinished(const std::string& p, AdResult r) override {
      calls.push_back("finished " + p + " " + std::to_string(static_cast<int>(r)));
    }
  };
  for (bool noFill : {false, true}) {
    SCOPED_TRACE(noFill ? "no fill" : "fill");
    // Declared before the service that keeps a pointer to it, so it is destroyed after it.
    Heard heard;
    RewardedVideo* video = engine.CreateObject("Video")->AddComponent<RewardedVideo>();
    LocalAdService ads([video] { return video; }, noFill);
    // No manager drives the service here, so each frame has to be followed by its own delivery.
    // Delivering without a step, as right after Initialize, must hand over nothing.
    auto frame = [&] {
      Step(1);
      ads.DeliverCallbacks();
    };
    ads.Initialize("id", true, &heard);
    ads.DeliverCallbacks();
    EXPECT_TRUE(heard.calls.empty()) << "nothing inside the frame of the call";
    frame();
    EXPECT_EQ(heard.calls, std::vector<std::string>{"started"});
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    frame();
    frame();
    EXPECT_EQ(ads.IsReady("rewardedVideo"), !noFill);
    EXPECT_FALSE(ads.IsReady("interstitial")) << "only the game's placement is served";
    if (noFill) {
      // Without a fill the error takes the place of "ready", and Show still answers, with result 0
      // and no playback.
      EXPECT_EQ(heard.calls.back(), "error No fill for placement rewardedVideo");
      ads.Show("rewardedVideo");
      EXPECT_FALSE(video->isPlaying);
      frame();
      EXPECT_EQ(heard.calls.back(), "finished rewardedVideo 0") << "failed";
      continue;
    }
    EXPECT_EQ(heard.calls.back(), "ready rewardedVideo");
    ads.Show("rewardedVideo");
    // The video starts inside Show, but the listener hears of it a frame later.
    EXPECT_TRUE(video->isPlaying);
    EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "one video at a time";
    EXPECT_EQ(heard.calls.back(), "ready rewardedVideo");
    frame();
    EXPECT_EQ(heard.calls.back(), "shown rewardedVideo");
    // Moves the video to its end without stepping the time; closed there, it counts as finished,
    // result 2, and not as skipped.
    video->elapsed = video->length;
    video->CloseButton();
    EXPECT_EQ(heard.calls.back(), "shown rewardedVideo");
    frame();
    EXPECT_EQ(heard.calls.back(), "finished rewardedVideo 2") << "finished";
    frame();
    EXPECT_EQ(heard.calls.back(), "ready rewardedVideo") << "the next one loaded";
  }
}

TEST_F(RewardAndReviewTest, TheQuestionComesAfterTheCountedRunsWithAGoodRunAndNeverAfterAnAnswer) {
  Results(100);
  // The pointer is used across the scene loads below, which relies on the manager living on from
  // screen to screen.
  ReviewManager* review = Manager<ReviewManager>();
  ASSERT_NE(review, nullptr);
  const float wait = 3.0f;  // past the panel's delay
  auto asked = [&] { return Shown("ReviewPlate"); };

  // Runs 1 to 24 with new bests, then the 25th with a poor one: not asked.
  review->data.counter = 23;
  Results(5000, true);
  StepSeconds(wait);
  EXPECT_FALSE(asked()) << "24 runs";
  // A best score this high makes the next run's 10 points a poor result, so the count is reached
  // but the run is not good enough.
  StatsData::Instance()->highestScore = 100000;
  Results(10);
  StepSeconds(wait);
  EXPECT_FALSE(asked()) << "a poor 25th run";

  // The next run sets a new best: asked, on a later frame than the request.
  Results(200000, true);
  EXPECT_TRUE(Logged("Requesting the review prompt"));
  EXPECT_FALSE(asked()) << "not at once";
  StepSeconds(wait);
  ASSERT_TRUE(asked());
  // The counter is past 25 when the good run comes and starts over at zero with the request.
  EXPECT_EQ(review->data.counter, 0);
  // Escape puts it away without an answer: asked again at the next counted good run.
  Key("escape");
  EXPECT_FALSE(asked());
  EXPECT_EQ(Transitions().loadingScene, "") << "the key belongs to the question, not to the screen under it";
  // Shortens the next round: the following run is the 25th again.
  review->data.counter = 24;
  Results(300000, true);
  StepSeconds(wait);
  ASSERT_TRUE(asked());

  // An answer is kept: never asked again, on this launch or the next.
  ASSERT_TRUE(Click("NoThanksButton"));
  EXPECT_FALSE(asked());
  EXPECT_EQ(engine::Storage::Prefs().GetInt(LocalReviewPrompt::kAnswerKey), 2);
  review->data.counter = 24;
  Results(400000, true);
  StepSeconds(wait);
  EXPECT_FALSE(asked());
  EXPECT_TRUE(Logged("Review prompt: answered already; not asked again"));
  // A new prompt stands for the next launch: it knows of the answer only through the stored
  // preference. Its getter can return null because no question is to be shown.
  auto nextLaunch = std::make_unique<LocalReviewPrompt>([] { return nullptr; });
  LocalReviewPrompt* prompt = nextLaunch.get();
  prompt->Initialize(nullptr);
  Step(1);
  prompt->DeliverCallbacks();
  // The same line was logged a moment ago, so the trace is emptied to prove that the new prompt
  // wrote it.
  trace.clear();
  prompt->RequestReview();
  Step(1);
  prompt->DeliverCallbacks();
  EXPECT_TRUE(Logged("Review prompt: answered already; not asked again"));
}

TEST_F(RewardAndReviewTest, TheRatingIsKeptAndThanked) {
  Results(100);
  Manager<ReviewManager>()->data.counter = 24;
  Results(5000, true);
  StepSeconds(3.0);
  ASSERT_TRUE(Shown("RateButton"));
  ASSERT_TRUE(Click("RateButton"));
  // Rating stores 1 and declining stores 2, and either one ends the asking.
  EXPECT_EQ(engine::Storage::Prefs().GetInt(LocalReviewPrompt::kAnswerKey), 1);
  EXPECT_TRUE(Shown("ReviewThanksText"));
  EXPECT_FALSE(Shown("RateButton"));
  // The thanks stay for a moment and then the whole plate goes.
  StepSeconds(2.0);
  EXPECT_FALSE(Shown("ReviewPlate"));
  // A stored value that is no answer reads as none.
  engine::Storage::Prefs().SetInt(LocalReviewPrompt::kAnswerKey, 77);
  EXPECT_EQ(LocalReviewPrompt::StoredAnswer(), ReviewAnswer::None);
}

TEST_F(RewardAndReviewTest, WithTheServicesFailingNothingIsOfferedThatCannotWork) {
  // Set before the first Results, because the managers start their services when the screen loads.
  ServiceOptions::failToStart = true;
  Results(100);
  Manager<ReviewManager>()->data.counter = 24;
  Results(5000, true);
  // A tenth of each score: 10 coins for the 100 points of the first run and 500 for the 5000 of
  // the second.
  EXPECT_EQ(Wallet(), 10 + 500) << "the coins are paid as ever";
  EXPECT_FALSE(Shown("DoubleCoinsButton"));
  Manager<ResultsMenu>()->DoubleCoinsButton();
  StepSeconds(3.0);
  EXPECT_TRUE(Logged("Rewarded video unavailable: the ad service did not start"));
  EXPECT_EQ(Plays(), 0u);
  EXPECT_FALSE(Shown("ReviewPlate"));
  EXPECT_EQ(Wallet(), 510);
  for (const char* service : {"ads", "reviewPrompt"})
    EXPECT_EQ(Events("service", "name", service).size(), 1u) << service;
  // The default is true, so an event that lacks the field fails the check as well.
  for (const auto& ev : Events("service")) EXPECT_FALSE(ev.value("started", true)) << ev.dump();
}

TEST_F(RewardAndReviewTest, WithTheAdsOffTheVideoIsNeverReadyAndNotOffered) {
  ServiceOptions::adsOff = true;
  ResultsMenu* menu = Results(1000);
  StepSeconds(2.0);
  EXPECT_FALSE(Shown("DoubleCoinsButton"));
  // Called directly, as the button is hidden. The manager then waits for a video that never
  // becomes ready, and nothing is played or paid.
  menu->DoubleCoinsButton();
  StepSeconds(2.0);
  EXPECT_EQ(Plays(), 0u);
  EXPECT_EQ(Wallet(), 100);
  // Leaving the screen ends the wait for a video.
  ASSERT_TRUE(engine.LoadSceneNow("Elsewhere"));
  Step(2);
  EXPECT_EQ(Manager<AdsManager>()->phase(), AdsManager::Phase::Idle);
}

}  // namespace
}  // namespace zanshin
