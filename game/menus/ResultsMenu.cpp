#include "game/menus/ResultsMenu.h"

#include "game/records/RecordSaver.h"

#include "game/records/RecordSaver.h"
#include "game/records/StatsManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/effects/TransitionManager.h"
#include "game/items/InventoryManager.h"
#include "game/menus/EquipMenu.h"
#include "game/menus/GameMenu.h"
#include "game/menus/HomeMenu.h"
#include "game/menus/StatsMenu.h"
#include "game/records/StatsData.h"
#include "game/services/AdsManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ReviewManager.h"
#include "game/shared/StrikeRules.h"
#include "game/util/Capped.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

namespace {
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (auto* t = label.get()) t->text = text;
}
RunData& RunRecord() { return *RunData::Instance(); }
StatsData& StatsRecord() { return *StatsData::Instance(); }
}  // namespace

int64_t ResultsMenu::CoinReward(int64_t score) { return std::max<int64_t>(0, score / 10); }

void ResultsMenu::FoldRun(StatsData& s, const RunData& run) {
  s.highestScore = std::max(s.highestScore, run.score);
  s.highestStreak = std::max(s.highestStreak, run.bestStreak);
  s.longestTimeSurvived = std::max(s.longestTimeSurvived, run.timeSurvived);
  s.totalRuns = AddCapped(s.totalRuns, 1);
  s.perfectKills = AddCapped(s.perfectKills, run.perfectKills);
  s.greatKills = AddCapped(s.greatKills, run.greatKills);
  s.okayKills = AddCapped(s.okayKills, run.okayKills);
  s.awfulKills = AddCapped(s.awfulKills, run.awfulKills);
  s.disgracefulKills = AddCapped(s.disgracefulKills, run.disgracefulKills);
  // Struck citizens are no enemies killed.
  int64_t killed = 0;
  for (int64_t n : {run.perfectKills, run.greatKills, run.okayKills, run.awfulKills})
    killed = AddCapped(killed, std::max<int64_t>(0, n));
  s.totalEnemiesKilled = AddCapped(s.totalEnemiesKilled, killed);
}

void ResultsMenu::Awake() {
  SetManager(this);
  SetManager<RewardReceiver>(this);
  auto& e = engine::Engine::Get();
  if (!e.FindWithTag("MenuEffects") && menuEffectTemplate) e.Instantiate(*menuEffectTemplate, {0.0f, 0.0f, 0.0f});
}

void ResultsMenu::OnDestroy() {
  ReleaseManager(this);
  ReleaseManager<RewardReceiver>(this);
}

void ResultsMenu::OnEnable() {
  RunData& run = RunRecord();
  EquipMenu::isFromResultsScreen = false;
  auto points = [](StrikeGrade g) { return std::to_string(StrikeRules::Points(g)); };
  SetText(perfectText, FormatN0(run.perfectKills) + " x (" + points(StrikeGrade::Perfect) + " x S)");
  SetText(greatText, FormatN0(run.greatKills) + " x (" + points(StrikeGrade::Great) + " x S)");
  SetText(okayText, FormatN0(run.okayKills) + " x (" + points(StrikeGrade::Okay) + " x S)");
  SetText(awfulText, FormatN0(run.awfulKills) + " x " + points(StrikeGrade::Awful));
  SetText(disgracefulText, FormatN0(run.disgracefulKills) + " x " + points(StrikeGrade::Disgraceful));
  SetText(bestStreakText, FormatN0(run.bestStreak) + (run.bestStreak == 1 ? " kill" : " kills"));
  SetText(timeSurviviedText, StatsMenu::FormatTimeSurvived(std::max<int64_t>(0, run.timeSurvived)));
  SetText(difficultyText, GameMenu::GetDifficultyString());
  totalScore = run.score;
  SetText(totalScoreText, FormatN0(totalScore));
  // A run below zero (citizens struck) reads as a loss: in red.
  if (auto* t = totalScoreText.get()) t->color = totalScore < 0 ? lossInk : totalScoreInk;
  coinsEarned = CoinReward(totalScore);
  // Offered before the charm's effect: a reward that the charm divides to nothing
  // still shows the button. It shows only while a video can be played (Update).
  doubleCoinsOffered_ = coinsEarned > 0 && !run.isDoubleCoinsButtonPressed;
  ShowDoubleCoinsButton();

  // The grant is once per run, whatever brought the screen back: the equip screen's
  // flag as the design has it, and the run record's own note for any other way.
  secondShowing_ = run.isEquipButtonPressed || run.isCoinsGranted;
  auto* inventory = Manager<InventoryManager>();
  if (!secondShowing_) {
    if (inventory) inventory->equippedCharm->ResultsActivate(*this, run);
    SetText(coinsEarnedText, FormatN0(coinsEarned));
    if (inventory) inventory->AddToWallet(coinsEarned);
    StatsRecord().coinsEarned = AddCapped(StatsRecord().coinsEarned, coinsEarned);
    run.coinsEarned = coinsEarned;
  } else {
    SetText(coinsEarnedText, FormatN0(run.coinsEarned));
    run.SetCharmUI(*this);
  }
  Show(newHighScoreImage, run.isNewHighScore);
  if (secondShowing_) return;

  FoldRun(StatsRecord(), run);
  run.isCoinsGranted = true;
  SaveGrant();

  if (auto* boards = Manager<LeaderboardManager>()) {
    boards->ReportPerfectKills(run.perfectKills);
    boards->ReportHighestScore(totalScore);
    boards->ReportHighestStreak(run.bestStreak);
    boards->ReportHighestScore_NoResurrect(run.bestScoreNoResurrect);
    boards->ReportTimeSurvivied(run.timeSurvived);
    boards->ReportRun(RunClaim(run, totalScore));
  }
  if (auto* review = Manager<ReviewManager>()) review->UpdateCounter(run.isNewHighScore, run.score);
}

nlohmann::json ResultsMenu::RunClaim(const RunData& run, int64_t totalScore) {
  return {{"score", totalScore},
          {"scoreNoResurrect", run.bestScoreNoResurrect},
          {"streak", run.bestStreak},
          {"perfectKills", run.perfectKills},
          {"timeSurvived", run.timeSurvived},
          {"kills",
           {{"perfect", run.perfectKills},
            {"great", run.greatKills},
            {"okay", run.okayKills},
            {"awful", run.awfulKills},
            {"disgraceful", run.disgracefulKills}}},
          {"difficulty", GameMenu::GetDifficultyString()}};
}

void ResultsMenu::SaveGrant() {
  // Wallet, statistics and the run's note in one transaction: a process stopped at
  // any moment leaves the grant wholly stored or not at all, never half of it. A
  // stored record that could not be read is never written over: the grant is added
  // to it.
  auto* inventory = Manager<InventoryManager>();
  if (!inventory) return;
  inventory->SaveToData();
  const RunData& run = RunRecord();
  const RecordSaver::GrantNote note{StatsRecord().totalRuns, run.coinsEarned, run.isDoubleCoinsButtonPressed};
  RecordSaver::SaveNow(&note);
}

void ResultsMenu::Update() { ShowDoubleCoinsButton(); }

void ResultsMenu::ShowDoubleCoinsButton() {
  // No button that cannot work: without a video to play (no ad service, no fill, one
  // playing) the offer waits out of sight.
  auto* ads = Manager<AdsManager>();
  const bool on = doubleCoinsOffered_ && ads && ads->IsRewardAvailable();
  if (doubleCoinsButton && doubleCoinsButton->activeSelf() != on) Show(doubleCoinsButton, on);
}

void ResultsMenu::Start() {
  auto* transitions = Manager<TransitionManager>();
  if (secondShowing_) {
    // Back from the equip screen: the rows as they were, the screen slides open.
    for (auto& line : lines) Show(line, true);
    if (transitions) transitions->CloseSwipe();
    return;
  }
  PlaySound("resultsScreen");
  if (transitions) transitions->Close();
  for (auto& line : lines) Show(line, false);
  StartRoutine(RevealLines());
}

engine::Routine ResultsMenu::RevealLines() {
  // Each row lands with a click a little higher than the last; the coins ring out.
  float pitch = 0.9f;
  for (size_t i = 0; i < lines.size(); ++i) {
    co_await engine::WaitForSecondsRealtime{lineInterval};
    Show(lines[i], true);
    const bool last = i + 1 == lines.size();
    if (last)
      PlaySound("purchased");
    else
      PlaySound("buttonClick", pitch);
    pitch += 0.05f;
  }
}

void ResultsMenu::DoubleCoins() {
  RunData& run = RunRecord();
  // One doubling per run, and only of a run that was paid.
  if (run.isDoubleCoinsButtonPressed || !run.isCoinsGranted) {
    engine::Log::Warning("Double coins refused: this run was doubled already or not paid yet");
    return;
  }
  if (auto* inventory = Manager<InventoryManager>()) inventory->AddToWallet(coinsEarned);
  SetText(coinsEarnedText, FormatN0(MulCapped(coinsEarned, 2)));
  doubleCoinsOffered_ = false;
  Show(doubleCoinsButton, false);
  StatsRecord().coinsEarned = AddCapped(StatsRecord().coinsEarned, coinsEarned);
  run.isDoubleCoinsButtonPressed = true;
  run.coinsEarned = AddCapped(run.coinsEarned, coinsEarned);
  SaveGrant();
}

void ResultsMenu::ShowBadge(const engine::Ref<engine::SceneObject>& badge, const engine::Ref<engine::Text>& label,
                            const std::string& text) {
  Show(badge, true);
  SetText(label, text);
}

void ResultsMenu::SetCoinMult(int32_t mult) {
  ShowBadge(manekiNeko, manekiNekoText, std::to_string(mult) + "x");
  coinsEarned = MulCapped(coinsEarned, std::max<int32_t>(0, mult));
}

void ResultsMenu::SetCoinDiv(int32_t mult) {
  ShowBadge(komainu, komainuText, std::to_string(mult) + "x");
  // A divisor below 1 would pay more than the run earned, or divide by zero.
  coinsEarned /= std::max<int32_t>(1, mult);
}

void ResultsMenu::SetHoteiText(int32_t val) { ShowBadge(hotei, hoteiText, "+" + std::to_string(val)); }

void ResultsMenu::SetSevenLuckyGodsText(int32_t val) {
  ShowBadge(sevenLuckyGods, sevenLuckyGodsText, "+" + std::to_string(val));
}

// ------------------------------------------------------------------ buttons

void ResultsMenu::DoubleCoinsButton() {
  engine::Log::Info("Double coins button pressed");
  // The coins come only from DoubleCoins, once the video has been watched.
  if (auto* ads = Manager<AdsManager>()) ads->PlayRewardedAd();
}

void ResultsMenu::Leave(const std::string& sound, const std::string& scene, TransitionType type) {
  // The rows still to land stay quiet behind the wipe.
  StopAllRoutines();
  GoToScreen(sound, scene, type);
}

void ResultsMenu::HomeButton() {
  HomeMenu::isCircle = true;
  Leave("homeButton", "HomeScreen", TransitionType::Circle);
}

void ResultsMenu::EquipButton() {
  // The equip screen's way back returns here, and this screen then knows it was shown.
  RunRecord().isEquipButtonPressed = true;
  EquipMenu::isFromResultsScreen = true;
  Leave("expand", "EquipScreen", TransitionType::UpSwipe);
}

void ResultsMenu::PlayAgainButton() { Leave("tapToStart", "GameScreen", TransitionType::Circle); }

void ResultsMenu::WriteState(nlohmann::json& out) const {
  auto text = [](const engine::Ref<engine::Text>& t) { return t ? t->text : std::string(); };
  auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); };
  out = {{"totalScore", totalScore},
         {"coinsEarned", coinsEarned},
         {"coinsEarnedText", text(coinsEarnedText)},
         {"totalScoreText", text(totalScoreText)},
         {"doubleCoinsButton", shown(doubleCoinsButton)},
         {"isDoubleCoinsOffered", doubleCoinsOffered_},
         {"newHighScoreImage", shown(newHighScoreImage)},
         {"secondShowing", secondShowing_}};
}

}  // namespace zanshin
