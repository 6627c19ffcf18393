// The settings panel: the difficulty table and its arrows, the four switches, the
// progress reset, and what a fresh installation plays with.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/menus/GameMenu.h"
#include "game/menus/StatsMenu.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/util/Manager.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// Drives the settings panel through its own methods and compares three places that must agree: the
// static difficulty table, the integers stored in the preferences, and the texts and arrows on
// screen. The panel copies preferences into its fields when it is set up, so tests store a value
// first and then build, re-enable or set up the panel again. The static getters work from the
// stored preference and need no panel. Statistics and run data are shared singletons, which is why
// the teardown initialises them again.
class GameMenuTest : public testing::GameFixture {
 protected:
  void TearDown() override {
    StatsData::Init();
    RunData::Init();
  }
  // Hands back the object rather than its Text component, because the menu's label fields refer to
  // scene objects; Text() below looks the component up again when a test reads it.
  engine::Ref<engine::SceneObject> Label(const std::string& name) {
    auto* o = engine.CreateObject(name);
    o->AddComponent<engine::Text>();
    return o->ref();
  }
  // The panel as the menu screen builds it; enabled (and so set up) at once.
  GameMenu* MakeMenu() {
    // The references are filled in after AddComponent, so the scope has to cover every assignment:
    // the panel's set-up writes to these labels and arrows and must find them in place.
    engine::Engine::BuildScope scope(engine);
    auto* menu = engine.CreateObject("GameMenu")->AddComponent<GameMenu>();
    menu->difficultyText = Label("DifficultyText");
    menu->diffNextButton = engine.CreateObject("DifficultyNextButton")->ref();
    menu->diffPrevButton = engine.CreateObject("DifficultyPreButton")->ref();
    menu->bloodText = Label("BloodText");
    menu->vibrationText = Label("VibrationText");
    menu->slowMoText = Label("SlowMoText");
    menu->tutorialText = Label("TutorialText");
    return menu;
  }
  // Works only for objects made by Label(): the component is used without a null check, and the
  // arrow objects carry no Text.
  static std::string Text(const engine::Ref<engine::SceneObject>& o) { return o->GetComponent<engine::Text>()->text; }
  engine::PrefStorage& Prefs() { return engine::Storage::Prefs(); }
};

// The rows are read in two ways, straight from diffArray and through the getters. The direct read
// does not build the table, so SetupDiffArray has to run first.
TEST_F(GameMenuTest, TheDifficultyTableHasFiveFixedRows) {
  GameMenu::SetupDiffArray();
  struct Row {
    DifficultyType type;
    float mult, speed;
    int32_t start;
    float lo, hi;
    const char* text;
  };
  const Row rows[] = {{DifficultyType::Easy, 0.5f, 1.1f, 99, 2.5f, 3.5f, "Assist Mode (0.5x)"},
                      {DifficultyType::Normal, 1.0f, 1.1f, 60, 1.75f, 2.25f, "Normal (1x)"},
                      {DifficultyType::Hard, 1.5f, 1.2f, 30, 1.25f, 1.75f, "Hard (1.5x)"},
                      {DifficultyType::VeryHard, 3.5f, 1.3f, 20, 1.25f, 1.5f, "Very Hard (3.5x)"},
                      {DifficultyType::Harakiri, 6.0f, 1.5f, 12, 1.25f, 1.5f, "Harakiri (6x)"}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Row& r = rows[i];
    // The getters take no index; the stored preference picks the row. With 3 stored they must
    // answer 3.5, 1.3, 20 seconds, a delay from 1.25 to 1.5, and the Very Hard text.
    Prefs().SetInt("Difficulty", i);
    EXPECT_EQ(GameMenu::diffArray[static_cast<size_t>(i)].type, r.type);
    EXPECT_EQ(GameMenu::GetDifficultyScoreMult(), r.mult);
    EXPECT_EQ(GameMenu::GetDifficultySpeedMult(), r.speed);
    EXPECT_EQ(GameMenu::GetDifficultyStartTime(), r.start);
    EXPECT_EQ(GameMenu::GetDifficultyEnemySpawnDelay().x, r.lo);
    EXPECT_EQ(GameMenu::GetDifficultyEnemySpawnDelay().y, r.hi);
    EXPECT_EQ(GameMenu::GetDifficultyString(), r.text);
  }
}

TEST_F(GameMenuTest, AFreshInstallPlaysAtTheAssistLevelWithEverySwitchOn) {
  // A getter on a screen without a menu, before any menu was created, builds the table.
  GameMenu::diffArray = {};
  // Two fallbacks meet here: the table is empty and no difficulty is stored. The getters must both
  // fill the table and settle on row 0.
  EXPECT_EQ(GameMenu::GetDifficultyScoreMult(), 0.5f);
  EXPECT_EQ(GameMenu::GetDifficultySpeedMult(), 1.1f);
  EXPECT_EQ(GameMenu::GetDifficultyStartTime(), 99);
  EXPECT_EQ(GameMenu::GetDifficultyEnemySpawnDelay(), glm::vec2(2.5f, 3.5f));
  EXPECT_EQ(GameMenu::GetDifficultyString(), "Assist Mode (0.5x)");
  EXPECT_TRUE(GameMenu::IsTutorialModeEnabled());
  // Has to be checked before MakeMenu, because the panel's set-up stores the difficulty.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.db")) << "reading creates nothing";

  GameMenu* menu = MakeMenu();
  EXPECT_EQ(Manager<GameMenu>(), menu);
  EXPECT_EQ(menu->diffArrayIndex, 0);
  // The default of -9 matches no row, so a missing key would show up as -9 instead of passing for
  // a stored 0.
  EXPECT_EQ(Prefs().GetInt("Difficulty", -9), 0) << "the menu's set-up stores the assist level";
  EXPECT_EQ(menu->currDifficulty, DifficultyType::Easy);
  EXPECT_EQ(menu->currDiffMult, 0.5f);
  EXPECT_EQ(Text(menu->difficultyText), "Assist Mode (0.5x)");
  EXPECT_FALSE(menu->diffPrevButton->activeSelf());
  EXPECT_TRUE(menu->diffNextButton->activeSelf());
  EXPECT_TRUE(menu->isBlood && menu->isVibration && menu->isSlowMo && menu->isTutorial);
  for (const auto* label : {&menu->bloodText, &menu->vibrationText, &menu->slowMoText, &menu->tutorialText})
    EXPECT_EQ(Text(*label), "On");
  // Unlike the difficulty, which set-up writes back, a switch is stored only once it is changed.
  EXPECT_FALSE(Prefs().HasKey("Blood")) << "showing a switch does not store it";
}

TEST_F(GameMenuTest, TheArrowsStepThroughTheTableAndHideAtItsEnds) {
  struct Case {
    int32_t from;
    bool next;
    int32_t to;
    bool prevShown, nextShown;
    const char* label;
  };
  // Indices run from 0 to 4. Going from 3 to 4 reaches the last row, so the next arrow hides while
  // the previous one stays; going from 1 to 0 mirrors that. In the middle rows both show.
  const Case cases[] = {{3, true, 4, true, false, "Harakiri (6x)"},
                        {1, false, 0, false, true, "Assist Mode (0.5x)"},
                        {0, true, 1, true, true, "Normal (1x)"},
                        {4, false, 3, true, true, "Very Hard (3.5x)"},
                        // A press that still reaches a hidden arrow stays at the end.
                        {4, true, 4, true, false, "Harakiri (6x)"},
                        {0, false, 0, false, true, "Assist Mode (0.5x)"}};
  GameMenu* menu = MakeMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << (c.next ? " next" : " previous"));
    Prefs().SetInt("Difficulty", c.from);
    // Reads the stored index into the panel again, so that one panel can serve all cases;
    // otherwise the press would start from where the previous case ended.
    menu->SetUpDifficulty();
    // The handlers are called directly, which is how the last two cases get past an arrow that is
    // hidden.
    c.next ? menu->DifficultyNextButton() : menu->DifficultyPreButton();
    EXPECT_EQ(menu->diffArrayIndex, c.to);
    EXPECT_EQ(Prefs().GetInt("Difficulty", -9), c.to);
    EXPECT_EQ(menu->diffPrevButton->activeSelf(), c.prevShown);
    EXPECT_EQ(menu->diffNextButton->activeSelf(), c.nextShown);
    EXPECT_EQ(Text(menu->difficultyText), c.label);
    EXPECT_EQ(menu->currDiffMult, GameMenu::diffArray[static_cast<size_t>(c.to)].multVal);
    EXPECT_EQ(GameMenu::GetDifficultyString(), c.label) << "every screen sees the new choice";
  }
}

TEST_F(GameMenuTest, AStoredDifficultyOutsideTheTableReadsAsTheAssistLevel) {
  // 5 is the first index past the end; the others lie further out or below zero.
  for (int32_t stored : {5, 99, -2, -100}) {
    SCOPED_TRACE(stored);
    Prefs().SetInt("Difficulty", stored);
    // Asked while the bad value is still stored: the getter must cope by itself, before a panel's
    // set-up replaces the value with 0.
    EXPECT_EQ(GameMenu::GetDifficultyStartTime(), 99);
    GameMenu* menu = MakeMenu();
    EXPECT_EQ(menu->diffArrayIndex, 0);
    EXPECT_EQ(Text(menu->difficultyText), "Assist Mode (0.5x)");
    EXPECT_EQ(Prefs().GetInt("Difficulty", -9), 0);
    // Stepping continues from the corrected index. With 99 stored, the panel starts at 0 and one
    // press gives 1.
    menu->DifficultyNextButton();
    EXPECT_EQ(menu->diffArrayIndex, 1);
    // Each pass removes its panel before the next pass builds another; the step gives the engine a
    // frame to finish the removal.
    engine.Destroy(&menu->gameObject());
    Step(1);
  }
}

TEST_F(GameMenuTest, ASwitchIsOnOnlyWhenStoredAsExactlyOne) {
  struct Case {
    std::optional<int32_t> stored;
    bool on;
  };
  // Being non-zero is not enough: 2 and -1 read as off. A missing key reads as on, which gives a
  // new player every switch enabled.
  const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {std::nullopt, true}};
  struct Switch {
    const char* key;
    bool GameMenu::*flag;
    engine::Ref<engine::SceneObject> GameMenu::*label;
    void (GameMenu::*press)();
  };
  // Pointers to members tie each key to its flag, label and handler, so one loop covers all four
  // switches and a handler wired to the wrong key or label fails under that key's trace.
  const Switch switches[] = {
      {"Blood", &GameMenu::isBlood, &GameMenu::bloodText, &GameMenu::BloodNextPrevButton},
      {"Vibration", &GameMenu::isVibration, &GameMenu::vibrationText, &GameMenu::VibrationNextPrevtButton},
      {"SlowMo", &GameMenu::isSlowMo, &GameMenu::slowMoText, &GameMenu::SlowMoNextPrevtButton},
      {"Tutorial", &GameMenu::isTutorial, &GameMenu::tutorialText, &GameMenu::TutorialNextPrevButton}};
  GameMenu* menu = MakeMenu();
  for (const Switch& s : switches) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << s.key << " stored " << (c.stored ? std::to_string(*c.stored) : "absent"));
      // The absent case must delete the key, because the press in the case before it has stored a
      // 0 or a 1.
      if (c.stored)
        Prefs().SetInt(s.key, *c.stored);
      else
        Prefs().DeleteKey(s.key);
      menu->gameObject().SetActive(false);
      menu->gameObject().SetActive(true);  // re-reads every preference
      EXPECT_EQ(menu->*s.flag, c.on);
      EXPECT_EQ(Text(menu->*s.label), c.on ? "On" : "Off");
      (menu->*s.press)();
      EXPECT_EQ(menu->*s.flag, !c.on);
      // A press stores the opposite of what was shown, not of the raw number: a stored 2 shows as
      // off, so the press turns the switch on and stores 1.
      EXPECT_EQ(Prefs().GetInt(s.key, -9), c.on ? 0 : 1);
      EXPECT_EQ(Text(menu->*s.label), c.on ? "Off" : "On");
    }
  }
  // The tutorial's own toggle writes the same key; the switch shows it next time.
  GameMenu::SetTutorialMode(false);
  menu->gameObject().SetActive(false);
  menu->gameObject().SetActive(true);
  EXPECT_FALSE(menu->isTutorial);
  EXPECT_FALSE(GameMenu::IsTutorialModeEnabled());
}

TEST_F(GameMenuTest, ResetClearsProgressAndDifficultyButKeepsTheSwitches) {
  {
    engine::Engine::BuildScope scope(engine);
    auto* sm = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
    Sound click;
    click.name = "buttonClick";
    click.soundType = Sound::SoundType::SFX;
    // Registers the click by name so that the press leaves a sound event the test can count.
    sm->sounds = {click};
  }
  auto* statsLabel = engine.CreateObject("DeathsLabel")->AddComponent<engine::Text>();
  auto* stats = engine.CreateObject("StatsMenu")->AddComponent<StatsMenu>();
  // valueTexts runs parallel to Fields(), so every field gets an entry, an empty reference where
  // no label is needed. Leaving entries out would shift the deaths label to another row. The reset
  // must also tolerate the empty ones.
  for (const StatsData::Field& f : StatsData::Fields())
    stats->valueTexts.push_back(std::string_view(f.key) == "deaths" ? statsLabel->ref<engine::Text>()
                                                                    : engine::Ref<engine::Text>());
  // Stored before the panel is built, so it starts at Very Hard with both arrows showing and the
  // reset has something visible to undo.
  Prefs().SetInt("Difficulty", 3);
  Prefs().SetInt("Blood", 0);
  Prefs().SetInt("SlowMo", 2);
  GameMenu* menu = MakeMenu();
  StatsData::Instance()->deaths = 12;
  StatsData::Instance()->highestScore = 500;
  RunData::Instance()->score = 40;
  // Counted beforehand so that the check measures this one press and not clicks from the set-up.
  const size_t clicks = Events("sound", "name", "buttonClick").size();

  menu->ResetPlayerPrefsButton();
  EXPECT_EQ(Events("sound", "name", "buttonClick").size(), clicks + 1);
  EXPECT_EQ(StatsData::Instance()->deaths, 0);
  EXPECT_EQ(StatsData::Instance()->highestScore, 0);
  EXPECT_EQ(RunData::Instance()->score, 0);
  EXPECT_EQ(statsLabel->text, "0") << "the page shows the zeros";
  EXPECT_EQ(Prefs().GetInt("Difficulty", -9), 0) << "stored as 0, not -1";
  EXPECT_EQ(Text(menu->difficultyText), "Assist Mode (0.5x)");
  EXPECT_FALSE(menu->diffPrevButton->activeSelf());
  EXPECT_TRUE(menu->diffNextButton->activeSelf());
  EXPECT_EQ(Prefs().GetInt("Blood", -9), 0);
  // 2 already reads as off, yet it must survive as 2: the reset leaves switch keys alone and does
  // not tidy them to 0 or 1.
  EXPECT_EQ(Prefs().GetInt("SlowMo", -9), 2);
  EXPECT_FALSE(Prefs().HasKey("Tutorial"));

  // Without a statistics page the records are still reset.
  engine.Destroy(&stats->gameObject());
  Step(1);
  // The first reset left this at 0, so it needs a new value for the second reset to prove
  // anything.
  StatsData::Instance()->deaths = 3;
  menu->ResetPlayerPrefsButton();
  EXPECT_EQ(StatsData::Instance()->deaths, 0);
}

}  // namespace
}  // namespace zanshin
