/*
 * Builds the leaderboard page of the swiped panel and the leaderboard view on the dialog canvas,
 * and hands their widgets to the components that drive them. The page holds alternative contents
 * on one card: the ranks, a signed-out message with its sign-in button, and an unavailable
 * message. The view is a grid with a row for each board and a column for each place shown. Both
 * take their captions from LeaderboardManager::kBoards by index, so its order decides which name
 * stands beside which row.
 */
#include "game/scenes/LeaderboardPage.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/GameCenterMenu.h"
#include "game/menus/LocalBoardsView.h"
#include "game/scenes/MenuPages.h"
#include "game/scenes/MenuScreens.h"
#include "game/services/LeaderboardManager.h"

namespace zanshin {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;

namespace {

// Two lines in the middle of the card, shown or hidden together.
SceneObject* Message(SceneObject* card, const std::string& name, const std::string& first, const std::string& second) {
  using namespace ui;
  SceneObject* m = Rect(card, name, Fill());
  Label(m, name + "Line1", At({0.5f, 0.62f}, {1300, 80}), first, 50, TextAlign::MiddleCenter, kPageInk);
  Label(m, name + "Line2", At({0.5f, 0.52f}, {1300, 60}), second, 34, TextAlign::MiddleCenter, kPageInkSoft);
  return m;
}

}  // namespace

// The menu component sits on the card and is returned with its widgets set. Its boardsView is
// filled in later by BuildMenuDialogs, since the view needs the dialog canvas, which is built
// after the pages.
GameCenterMenu* BuildLeaderboardPage(SceneObject* holder, int index) {
  using namespace ui;
  SceneObject* card = MenuPageCard(holder, "LeaderboardPage", index, "LEADERBOARDS");
  auto* menu = card->AddComponent<GameCenterMenu>();
  // Ordered by rank, with rank r at index r - 1: the gold medal is at 0 and rank_04 at 3. It must
  // be filled before the rows are built, because they take their first picture from it.
  menu->tierRank = {"ui/medals/medal_gold", "ui/medals/medal_silver", "ui/medals/medal_bronze", "ui/medals/rank_04",
                    "ui/medals/rank_05",    "ui/medals/rank_06",      "ui/medals/rank_07",      "ui/medals/rank_08",
                    "ui/medals/rank_09",    "ui/medals/rank_10"};

  SceneObject* ranks = Rect(card, "GameServicesUI", Fill());
  menu->gameServicesUI = ranks->ref();
  menu->playerText =
      Label(ranks, "PlayerText", At({0.5f, 0.8f}, {1100, 50}), "", 34, TextAlign::MiddleCenter, kPageInkSoft)
          ->ref<engine::Text>();
  Label(ranks, "RankHeader", At({0.8f, 0.72f}, {300, 50}), "WEEKLY RANK", 28, TextAlign::MiddleCenter, kPageInkSoft);
  // Ties a row to the two menu fields that will hold its widgets. Pointers to members let one loop
  // fill differently named fields.
  struct Board {
    // The stem of the row's widget names: "BestScore" gives BestScoreImg, BestScoreCaption and
    // BestScoreRank.
    const char* key;
    engine::Ref<engine::Text> GameCenterMenu::*label;
    engine::Ref<engine::Image> GameCenterMenu::*medal;
  };
  // The order must match LeaderboardManager::kBoards, because the loop below takes each caption by
  // the same index. Swapping two entries here alone would put their ranks beside the wrong names.
  const Board boards[] = {
      {"BestScore", &GameCenterMenu::textBestScoreRank, &GameCenterMenu::bestScoreImg},
      {"BestScoreNR", &GameCenterMenu::textBestScoreNoResurrectRank, &GameCenterMenu::bestScoreNRImg},
      {"BestStreak", &GameCenterMenu::textBestStreakRank, &GameCenterMenu::bestStreakImg},
      {"BestPerfectKills", &GameCenterMenu::textPerfectKillsRank, &GameCenterMenu::bestPerfectKillsImg},
      {"BestTimeSurvived", &GameCenterMenu::textBestTimeSurvived, &GameCenterMenu::bestTimeSurviviedImg},
  };
  // Heights are fractions of the card. The five rows stand at 0.635, 0.53, 0.425, 0.32 and 0.215,
  // which leaves room for the button centred at 0.09.
  float y = 0.635f;
  for (size_t i = 0; i < std::size(boards); ++i) {
    const Board& b = boards[i];
    engine::Image* medal = Picture(ranks, std::string(b.key) + "Img", At({0.16f, y}, {84, 84}), menu->tierRank[1]);
    medal->raycastTarget = false;
    menu->*b.medal = medal->ref<engine::Image>();
    Label(ranks, std::string(b.key) + "Caption", At({0.45f, y}, {700, 70}), LeaderboardManager::kBoards[i], 42,
          TextAlign::MiddleLeft, kPageInk);
    menu->*b.label =
        Label(ranks, std::string(b.key) + "Rank", At({0.8f, y}, {300, 70}), "0", 46, TextAlign::MiddleCenter, kPageInk)
            ->ref<engine::Text>();
    y -= 0.105f;
  }
  TextButton(ranks, "LeaderboardsButton", At({0.5f, 0.09f}, {440, 104}), "ALL BOARDS", 42,
             ui::Bind(menu, &GameCenterMenu::LeaderboardsButton), "ui/menu/button_secondary");

  menu->signedOutMessage =
      Message(card, "SignedOutMessage", "You are not signed in.", "Sign in to see your rank on each leaderboard.")
          ->ref();
  // The button is a child of the card, not of the signed-out message, so hiding the message does
  // not hide it; it has to be switched separately.
  menu->signInButton = TextButton(card, "SignInButton", At({0.5f, 0.34f}, {440, 116}), "SIGN IN", 46,
                                  ui::Bind(menu, &GameCenterMenu::SignInButton))
                           ->gameObject()
                           .ref();
  menu->unavailableMessage = Message(card, "UnavailableMessage", "The leaderboards are unavailable.",
                                     "The game services could not start. Your runs still count in the statistics.")
                                 ->ref();
  // Hidden until the page's first frame has asked the services.
  for (auto* o : {ranks, menu->signedOutMessage.get(), menu->signInButton.get(), menu->unavailableMessage.get()})
    o->SetActive(false);
  return menu;
}

// The root is returned inactive and lies under the dialog canvas, so both must be active for the
// view to show. The component keeps them as view and overlay.
LocalBoardsView* BuildLeaderboardView(SceneObject* dialogs) {
  using namespace ui;
  SceneObject* root = Rect(dialogs, "LeaderboardView", Fill());
  Picture(root, "LeaderboardViewDim", Fill(), "", Color(0.05f, 0.03f, 0.04f, 0.6f));  // catches every tap behind it
  SceneObject* panel =
      &Picture(root, "LeaderboardViewPanel", At({0.5f, 0.5f}, {1640, 900}), "ui/menu/panel_paper")->gameObject();
  auto* view = root->AddComponent<LocalBoardsView>();
  view->view = root->ref();
  Label(panel, "LeaderboardViewTitle", At({0.5f, 0.9f}, {1400, 80}), "THIS WEEK ON THIS COMPUTER", 50,
        TextAlign::MiddleCenter, kPageTitle);
  float y = 0.76f;
  // The bound comes from places, yet the same index reads kBoards, so that array needs at least as
  // many entries.
  for (size_t b = 0; b < view->places.size(); ++b) {
    const std::string key = "Board" + std::to_string(b + 1);
    Label(panel, key + "Name", At({0.25f, y}, {560, 60}), LeaderboardManager::kBoards[b], 36, TextAlign::MiddleLeft,
          kPageInk);
    for (int i = 0; i < LocalBoardsView::kShown; ++i) {
      // The first place stands at 0.52 of the panel's width and each further one 0.15 to the
      // right, so the second is at 0.67. The board's name keeps the left part.
      const float x = 0.52f + 0.15f * static_cast<float>(i);
      view->places[b][i] = Label(panel, key + "Place" + std::to_string(i + 1), At({x, y}, {240, 90}), "", 28,
                                 TextAlign::MiddleCenter, kPageInkSoft)
                               ->ref<engine::Text>();
    }
    y -= 0.12f;
  }
  view->overlay = dialogs->ref();
  view->closeButton = TextButton(panel, "CloseLeaderboardView", At({0.5f, 0.1f}, {360, 110}), "CLOSE", 44,
                                 [v = view->ref<LocalBoardsView>()] {
                                   // The handler keeps a Ref and checks it at the click, so it
                                   // does nothing once the reference yields null.
                                   if (auto* p = v.get()) p->Close();
                                 })
                          ->ref<engine::Button>();
  root->SetActive(false);
  return view;
}

}  // namespace zanshin
