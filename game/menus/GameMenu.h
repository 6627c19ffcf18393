#pragma once
// The settings panel (difficulty arrows, four on/off switches, how-to-play and
// progress reset). The difficulty table it shows (diffArray and its getters) is
// records/DifficultyTable, which the run reads; GameMenu answers the same calls.
#include <string>

#include "engine/core/Component.h"
#include "game/records/DifficultyTable.h"

namespace zanshin {

class GameMenu : public engine::Component, public DifficultyTable {
 public:
  // Editor: the difficulty label, its arrows and the four switch labels (each label
  // object carries an engine::Text).
  engine::Ref<engine::SceneObject> difficultyText, diffNextButton, diffPrevButton;
  engine::Ref<engine::SceneObject> bloodText, vibrationText, slowMoText, tutorialText;
  // The comfort switches' labels: screen shake, reduced flashes, text size.
  engine::Ref<engine::SceneObject> screenShakeText, reducedFlashesText, textSizeText;

  DifficultyType currDifficulty = DifficultyType::Null;
  float currDiffMult = 0;
  bool isBlood = true, isVibration = true, isSlowMo = true, isTutorial = true;
  int32_t diffArrayIndex = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetUpDifficulty();
  void DifficultyNextButton();
  void DifficultyPreButton();
  void BloodNextPrevButton();
  void VibrationNextPrevtButton();
  void SlowMoNextPrevtButton();
  void TutorialNextPrevButton();
  void ScreenShakeNextPrevButton();
  void ReducedFlashesNextPrevButton();
  void TextSizeNextButton();
  void TextSizePrevButton();
  void HowToPlayButton();
  void ResetPlayerPrefsButton();

  std::string_view StateKey() const override { return "GameMenu"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void SelectRow(int32_t index);
  void StepDifficulty(int32_t step);
  void ShowComfort();
  void Toggle(bool& flag, GamePref pref, const engine::Ref<engine::SceneObject>& label);
  // The inventory's part of a progress reset (coins, items, equip slots).
  void ResetInventory();
};

}  // namespace zanshin
