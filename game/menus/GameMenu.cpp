/*
 * Loads the settings from the preference storage each time the panel is enabled and writes each
 * change back as it is made. Difficulty is an index into diffArray, and both ways of changing it
 * end in SelectRow, which updates the fields, the label and the arrows together. The four switches
 * share Toggle, while the comfort settings are held by Comfort and read back from it for their
 * labels.
 */
#include "game/menus/GameMenu.h"
#include "game/shared/Comfort.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/PrefStorage.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/items/InventoryManager.h"
#include "game/menus/StatsMenu.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
// Taken from the array's type, so the range checks follow the table's size. It is signed because
// it is compared with indexes that can be -1.
constexpr int32_t kRows = static_cast<int32_t>(std::tuple_size_v<decltype(GameMenu::diffArray)>);

void ClickSound() {
  if (Manager<SoundManager>()) Manager<SoundManager>()->Play("buttonClick", 1.0f);
}

void SetLabel(const engine::Ref<engine::SceneObject>& obj, const std::string& text) {
  if (auto* o = obj.get())
    if (auto* t = o->GetComponentInChildren<engine::Text>(true)) t->text = text;
}

void SetVisible(const engine::Ref<engine::SceneObject>& obj, bool visible) {
  if (auto* o = obj.get()) o->SetActive(visible);
}

const char* OnOff(bool on) { return on ? "On" : "Off"; }
}  // namespace

void GameMenu::Awake() {
  // An instance that skips the table setup here gets it from SelectRow, which fills a table that
  // is still empty.
  if (RegisterFirst(this)) SetupDiffArray();
}

void GameMenu::OnDestroy() { ReleaseManager(this); }

void GameMenu::OnEnable() {
  SetUpDifficulty();
  engine::PrefStorage& prefs = engine::Storage::Prefs();
  // Each entry refers to the menu's own flag and label, so assigning through it in the loop
  // changes the member itself.
  struct Switch {
    GamePref pref;
    bool& flag;
    const engine::Ref<engine::SceneObject>& label;
  };
  const Switch switches[] = {{GamePref::Blood, isBlood, bloodText},
                             {GamePref::Vibration, isVibration, vibrationText},
                             {GamePref::SlowMo, isSlowMo, slowMoText},
                             {GamePref::Tutorial, isTutorial, tutorialText}};
  for (const Switch& s : switches) {
    s.flag = prefs.GetIntIn(GamePrefKey(s.pref), 0, 1, 1, 0) == 1;
    SetLabel(s.label, OnOff(s.flag));
  }
  ShowComfort();
}

// Called after each comfort change. The labels show what Comfort returns, not the value that was
// asked for.
void GameMenu::ShowComfort() {
  SetLabel(screenShakeText, OnOff(Comfort::ScreenShake()));
  SetLabel(reducedFlashesText, OnOff(Comfort::ReducedFlashes()));
  SetLabel(textSizeText, std::to_string(Comfort::TextSize()) + "%");
}

void GameMenu::ScreenShakeNextPrevButton() {
  ClickSound();
  Comfort::SetScreenShake(!Comfort::ScreenShake());
  ShowComfort();
}

void GameMenu::ReducedFlashesNextPrevButton() {
  ClickSound();
  Comfort::SetReducedFlashes(!Comfort::ReducedFlashes());
  ShowComfort();
}

void GameMenu::TextSizeNextButton() {
  ClickSound();
  Comfort::SetTextSize(Comfort::NextTextSize(+1));
  ShowComfort();
}

void GameMenu::TextSizePrevButton() {
  ClickSound();
  Comfort::SetTextSize(Comfort::NextTextSize(-1));
  ShowComfort();
}

// The index must already be within 0 to kRows - 1, as nothing is checked here; both callers bring
// it into range first.
void GameMenu::SelectRow(int32_t index) {
  // A Null type in the first row marks a table that has not been filled, which has to be done
  // before a row is read.
  if (diffArray[0].type == DifficultyType::Null) SetupDiffArray();
  diffArrayIndex = index;
  const DiffData& row = diffArray[static_cast<size_t>(index)];
  currDifficulty = row.type;
  currDiffMult = row.multVal;
  SetLabel(difficultyText, row.displayStr);
  // The first row has no previous arrow and the last row no next arrow.
  SetVisible(diffPrevButton, index > 0);
  SetVisible(diffNextButton, index < kRows - 1);
}

void GameMenu::SetUpDifficulty() {
  engine::PrefStorage& prefs = engine::Storage::Prefs();
  int32_t index = prefs.GetInt(GamePrefKey(GamePref::Difficulty), -1);
  // -1 is a reset no choice has followed yet; anything outside the table is a
  // changed file. Both mean the assist level, stored so every reader agrees.
  if (index < 0 || index >= kRows) {
    // The reset value -1 is expected and passes silently, while another bad value, such as -5, is
    // logged before it is replaced.
    if (index != -1) engine::Log::Warning("Difficulty " + std::to_string(index) + " is not a level; using 0");
    index = 0;
    prefs.SetInt(GamePrefKey(GamePref::Difficulty), 0);
  }
  SelectRow(index);
}

void GameMenu::StepDifficulty(int32_t step) {
  ClickSound();
  // The hidden arrow at each end keeps the index in the table; a press that still
  // arrives there (a script, a stale frame) stays at the end.
  int32_t index = diffArrayIndex + step;
  if (index < 0) index = 0;
  if (index > kRows - 1) index = kRows - 1;
  // Stored after the clamp, so the preference never receives an index outside the table from here.
  // At row 0 a step of -1 gives -1, which becomes 0 and is stored again.
  engine::Storage::Prefs().SetInt(GamePrefKey(GamePref::Difficulty), index);
  SelectRow(index);
}

void GameMenu::DifficultyNextButton() { StepDifficulty(+1); }
void GameMenu::DifficultyPreButton() { StepDifficulty(-1); }

// The flag, preference and label must belong to the same switch. The value is stored as 1 or 0
// because OnEnable counts only 1 as on.
void GameMenu::Toggle(bool& flag, GamePref pref, const engine::Ref<engine::SceneObject>& label) {
  ClickSound();
  flag = !flag;
  engine::Storage::Prefs().SetInt(GamePrefKey(pref), flag ? 1 : 0);
  SetLabel(label, OnOff(flag));
}

void GameMenu::BloodNextPrevButton() { Toggle(isBlood, GamePref::Blood, bloodText); }
void GameMenu::VibrationNextPrevtButton() { Toggle(isVibration, GamePref::Vibration, vibrationText); }
void GameMenu::SlowMoNextPrevtButton() { Toggle(isSlowMo, GamePref::SlowMo, slowMoText); }
void GameMenu::TutorialNextPrevButton() { Toggle(isTutorial, GamePref::Tutorial, tutorialText); }

void GameMenu::HowToPlayButton() { ClickSound(); }

void GameMenu::ResetInventory() {
  if (auto* inventory = Manager<InventoryManager>()) inventory->ResetInventory();
}

void GameMenu::ResetPlayerPrefsButton() {
  ClickSound();
  StatsMenu::ResetStatsEverywhere();
  ResetInventory();
  // SetUpDifficulty reads this -1 straight back, replaces it with 0 in the storage and redraws the
  // row, so the panel shows the reset at once.
  engine::Storage::Prefs().SetInt(GamePrefKey(GamePref::Difficulty), -1);
  SetUpDifficulty();
}

void GameMenu::WriteState(nlohmann::json& out) const {
  out = {{"diffArrayIndex", diffArrayIndex}, {"currDiffMult", currDiffMult}, {"isBlood", isBlood},
         {"isVibration", isVibration},       {"isSlowMo", isSlowMo},         {"isTutorial", isTutorial}};
}

}  // namespace zanshin
