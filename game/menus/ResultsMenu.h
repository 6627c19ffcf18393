#pragma once
// The results screen: shows the last run from the run record line by line, pays one
// coin per ten points (adjusted by the equipped charm) into the wallet, folds the run
// into the lifetime statistics, reports the leaderboards, feeds the review prompt and
// offers four ways on. Shown a second time for the same run (back from the equip
// screen) it shows the same figures and grants nothing. The grant, its fold and the
// run's "granted" note are stored in one transaction, and so is a doubling.
//
//   Manager<ResultsMenu>()    this showing's results screen
//   DoubleCoins()             the rewarded video was watched to the end
//   SetCoinMult(m), SetCoinDiv(m), SetHoteiText(v), SetSevenLuckyGodsText(v)
//                             the charm's badge (the first two also scale the coins)
//   HomeButton(), EquipButton(), PlayAgainButton(), DoubleCoinsButton()
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/effects/TransitionManager.h"
#include "game/records/RunData.h"
#include "game/services/PlatformServices.h"

namespace engine {
class SceneObject;
class Template;
class Text;
}  // namespace engine

namespace zanshin {

class StatsData;

class ResultsMenu : public engine::Component, public CharmBadges, public RewardReceiver {
 public:
  int64_t totalScore = 0;
  int64_t coinsEarned = 0;

  // ---- editor references (set by the scene)
  const engine::Template* menuEffectTemplate = nullptr;
  engine::Ref<engine::SceneObject> doubleCoinsButton;
  engine::Ref<engine::Text> perfectText, greatText, okayText, awfulText, disgracefulText, bestStreakText,
      timeSurviviedText, difficultyText, totalScoreText, coinsEarnedText;
  engine::Ref<engine::SceneObject> newHighScoreImage;
  // The total's ink, and the red it takes for a run below zero.
  engine::Color totalScoreInk = engine::Color::Black(), lossInk = engine::Color::Red();
  engine::Ref<engine::SceneObject> manekiNeko, komainu, hotei, sevenLuckyGods;
  engine::Ref<engine::Text> manekiNekoText, komainuText, hoteiText, sevenLuckyGodsText;
  // The rows of the run, uncovered one by one in this order on the first showing.
  std::vector<engine::Ref<engine::SceneObject>> lines;
  float lineInterval = 0.18f;  // real seconds between two rows

  // One coin per ten points; a negative score earns nothing.
  static int64_t CoinReward(int64_t score);
  // The run's totals folded into the lifetime counters (first showing only).
  static void FoldRun(StatsData& stats, const RunData& run);
  // What a run's replay claims: the five board values (the score as shown), the kills
  // by grade and the level.
  static nlohmann::json RunClaim(const RunData& run, int64_t totalScore);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void DoubleCoins() override;
  void SetCoinMult(int32_t mult) override;
  void SetCoinDiv(int32_t mult) override;
  void SetHoteiText(int32_t val) override;
  void SetSevenLuckyGodsText(int32_t val) override;

  void HomeButton();
  void EquipButton();
  void PlayAgainButton();
  void DoubleCoinsButton();

  std::string_view StateKey() const override { return "ResultsMenu"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  engine::Routine RevealLines();
  void Leave(const std::string& sound, const std::string& scene, TransitionType type);
  void ShowBadge(const engine::Ref<engine::SceneObject>& badge, const engine::Ref<engine::Text>& label,
                 const std::string& text);
  void SaveGrant();
  void ShowDoubleCoinsButton();
  bool secondShowing_ = false;
  // The run's doubling is on offer (coins earned, not doubled yet); the button shows
  // while a video can be played.
  bool doubleCoinsOffered_ = false;
};

}  // namespace zanshin
