#include "game/scenes/ResultsView.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ResultsMenu.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/UiBuild.h"

namespace zanshin {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using namespace ui;

namespace {

struct ResultRow {
  const char* name;   // the row object
  const char* label;  // what the player reads on the left
  engine::Ref<engine::Text> ResultsMenu::*value;
};

// The run, top to bottom, in the order the rows are uncovered.
const ResultRow kRows[] = {
    {"PerfectLine", "Perfect", &ResultsMenu::perfectText},
    {"GreatLine", "Great", &ResultsMenu::greatText},
    {"OkayLine", "Okay", &ResultsMenu::okayText},
    {"AwfulLine", "Awful", &ResultsMenu::awfulText},
    {"DisgracefulLine", "Disgraceful", &ResultsMenu::disgracefulText},
    {"BestStreakLine", "Best streak", &ResultsMenu::bestStreakText},
    {"TimeSurvivedLine", "Time survived", &ResultsMenu::timeSurviviedText},
    {"DifficultyLine", "Difficulty", &ResultsMenu::difficultyText},
};

SceneObject* Badge(SceneObject* parent, const std::string& name, const std::string& sprite, const std::string& title,
                   engine::Ref<engine::Text>& label) {
  SceneObject* badge = Rect(parent, name, At({0.5f, 0.5f}, {420, 420}));
  // On a paper plate, so the charm's figure reads against the dusk.
  Picture(badge, "Plate", Fill(), "ui/menu/panel_paper");
  Picture(badge, "Icon", At({0.5f, 0.6f}, {230, 230}), sprite);
  Label(badge, "Title", At({0.5f, 0.25f}, {380, 52}), title, 36, TextAlign::MiddleCenter, kPaperInk);
  label =
      Label(badge, "Value", At({0.5f, 0.13f}, {380, 60}), "", 50, TextAlign::MiddleCenter, kRed)->ref<engine::Text>();
  badge->SetActive(false);
  return badge;
}

// A button of the bottom bar: the object is named after its handler.
engine::Button* BarButton(SceneObject* bar, const std::string& name, float x, const std::string& icon,
                          const std::string& text, const std::string& plate, std::function<void()> onClick) {
  engine::Button* b = PushButton(bar, name, At({x, 0.5f}, {380, 150}), plate, Color::White(), std::move(onClick));
  SceneObject* o = &b->gameObject();
  Picture(o, "Icon", At({0.0f, 0.5f}, {96, 96}, {78, 0}), icon);
  Label(o, "Label", At({0.5f, 0.5f}, {250, 80}, {50, 0}), text, 44, TextAlign::MiddleCenter, Color::White());
  return b;
}

}  // namespace

ResultsMenu* BuildResultsView() {
  auto& e = engine::Engine::Get();
  SceneObject* canvas = ScreenCanvas("ResultsCanvas");
  Picture(canvas, "Backdrop", Fill(), "ui/results/backdrop");

  SceneObject* holder = e.CreateObject("ResultsMenu", canvas);
  auto* menu = holder->AddComponent<ResultsMenu>();
  // The menu music and fire carry on (or start again) on the way home.
  menu->menuEffectTemplate = e.FindTemplate("Prefabs/MenuEffects");

  Label(canvas, "Title", At({0.5f, 0.935f}, {900, 110}), "RESULTS", 88, TextAlign::MiddleCenter, kGold);

  // The run's rows on the paper scroll, label left and figure right, inside the
  // scroll's inner border (the paper's margin is about 80 of its 1000).
  constexpr float kRowWidth = 780.0f, kLabelWidth = 330.0f, kValueWidth = 450.0f;
  SceneObject* panel = &Picture(canvas, "RunPanel", At({0.4f, 0.52f}, {1000, 740}), "ui/results/scroll")->gameObject();
  const float top = 0.855f, step = 0.066f;
  auto left = [&](float w, float h) { return At({0.0f, 0.5f}, {w, h}, {w * 0.5f, 0}); };
  auto right = [&](float w, float h) { return At({1.0f, 0.5f}, {w, h}, {-w * 0.5f, 0}); };
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const ResultRow& r = kRows[i];
    SceneObject* row = Rect(panel, r.name, At({0.5f, top - step * static_cast<float>(i)}, {kRowWidth, 54}));
    Label(row, "Label", left(kLabelWidth, 56), r.label, 42, TextAlign::MiddleLeft, kPaperInk);
    menu->*r.value =
        Label(row, "Value", right(kValueWidth, 56), "", 42, TextAlign::MiddleRight, kInk)->ref<engine::Text>();
    menu->lines.push_back(row->ref());
  }
  // What the S of the kill rows stands for.
  Label(panel, "StreakLegend", At({0.5f, top - step * static_cast<float>(std::size(kRows)) + 0.016f}, {kRowWidth, 40}),
        "S = streak multiplier", 34, TextAlign::MiddleRight, kPaperInk);
  // The score and the coins, larger, under a brush stroke.
  SceneObject* total = Rect(panel, "TotalScoreLine", At({0.5f, 0.27f}, {kRowWidth, 76}));
  Label(total, "Label", left(kLabelWidth, 80), "Total score", 52, TextAlign::MiddleLeft, kRed);
  menu->totalScoreText =
      Label(total, "Value", right(kValueWidth, 80), "", 60, TextAlign::MiddleRight, kInk)->ref<engine::Text>();
  menu->totalScoreInk = kInk;
  menu->lossInk = kRed;
  menu->lines.push_back(total->ref());
  SceneObject* coins = Rect(panel, "CoinsEarnedLine", At({0.5f, 0.16f}, {kRowWidth, 76}));
  Picture(coins, "Coin", left(72, 72), "ui/menu/coin");
  Label(coins, "Label", At({0.0f, 0.5f}, {kLabelWidth + 40, 80}, {(kLabelWidth + 40) * 0.5f + 90, 0}), "Coins earned",
        52, TextAlign::MiddleLeft, kRed);
  menu->coinsEarnedText =
      Label(coins, "Value", right(kValueWidth - 120, 80), "", 64, TextAlign::MiddleRight, kRed)->ref<engine::Text>();
  menu->lines.push_back(coins->ref());

  // The right of the screen: a new best, said in words under its badge, and the charm
  // applied at the run's end (one badge at most).
  SceneObject* best = Rect(canvas, "NewHighScoreImage", At({0.82f, 0.76f}, {300, 260}));
  Picture(best, "Badge", At({0.5f, 0.62f}, {190, 190}), "ui/menu/badge_new_best");
  Label(best, "Label", At({0.5f, 0.1f}, {300, 56}), "NEW BEST!", 44, TextAlign::MiddleCenter, kGold);
  menu->newHighScoreImage = best->ref();
  SceneObject* charm = Rect(canvas, "CharmBadges", At({0.82f, 0.38f}, {420, 420}));
  menu->manekiNeko = Badge(charm, "ManekiNeko", "items/maneki_neko", "Coins", menu->manekiNekoText)->ref();
  menu->komainu = Badge(charm, "Komainu", "items/komainu", "Coins divided", menu->komainuText)->ref();
  menu->hotei = Badge(charm, "Hotei", "items/hotei", "Extra seconds", menu->hoteiText)->ref();
  menu->sevenLuckyGods =
      Badge(charm, "SevenLuckyGods", "items/seven_lucky_gods", "Seconds per orb", menu->sevenLuckyGodsText)->ref();

  // The four ways on.
  // Stretched across (1800 of 1920 wide), so a narrower safe area narrows the bar too.
  ui::Anchors barAnchors = At({0.5f, 0.085f}, {0, 170});
  barAnchors.min.x = 60.0f / 1920.0f;
  barAnchors.max.x = 1.0f - 60.0f / 1920.0f;
  SceneObject* bar = Rect(canvas, "ButtonBar", barAnchors);
  ResultsMenu* m = menu;
  engine::Button* home = BarButton(bar, "HomeButton", 0.12f, "ui/icons/home", "HOME", "ui/menu/button_secondary",
                                   [m] { m->HomeButton(); });
  BarButton(bar, "EquipButton", 0.37f, "ui/icons/equip", "EQUIP", "ui/menu/button_secondary",
            [m] { m->EquipButton(); });
  BarButton(bar, "PlayAgainButton", 0.63f, "ui/icons/retry", "AGAIN", "ui/menu/button_primary",
            [m] { m->PlayAgainButton(); });
  BarButton(bar, "DoubleCoinsButton", 0.88f, "ui/icons/video", "COINS x2", "ui/menu/button_primary",
            [m] { m->DoubleCoinsButton(); });
  menu->doubleCoinsButton = e.Find("DoubleCoinsButton")->ref();
  // Escape leads home, as the home button does.
  SetBackButton(canvas, home);
  AddFocusFrame(canvas);
  return menu;
}

}  // namespace zanshin
