#pragma once
// The settings panel (difficulty arrows, four on/off switches, how-to-play and
// progress reset) and the fixed difficulty table every run reads. All choices live
// in the preference storage, so the static getters work on any screen.
#include <glm/vec2.hpp>

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace zanshin {

enum class DifficultyType : int32_t { Null = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4, Harakiri = 5 };
enum class GamePref : int32_t { Null = 0, Difficulty = 1, Blood = 2, Vibration = 3, SlowMo = 4, Tutorial = 5 };

// The storage key of a preference: the member's own name.
const char* GamePrefKey(GamePref pref);

struct DiffData {
  DifficultyType type = DifficultyType::Null;
  float multVal = 0;
  float speedMult = 0;
  int32_t startTime = 0;
  glm::vec2 enemySpawnDelay{0};
  std::string displayStr;
};

class GameMenu : public engine::Component {
 public:
  static std::array<DiffData, 5> diffArray;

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

  static void SetupDiffArray();
  static float GetDifficultyScoreMult();
  static float GetDifficultySpeedMult();
  static int32_t GetDifficultyStartTime();
  static glm::vec2 GetDifficultyEnemySpawnDelay();
  static std::string GetDifficultyString();
  static bool IsTutorialModeEnabled();
  static void SetTutorialMode(bool val);

  // The stored row; anything outside the table reads as row 0.
  static const DiffData& StoredRow();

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
