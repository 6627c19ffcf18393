/*
 * Takes a snapshot of the leaderboard manager and its services every frame and redraws the page
 * only when the snapshot differs from the one last drawn. Look gathers it, Display draws it and
 * keeps it in shown_, and Update compares the two. The buttons and Start only ask for a sign-in, a
 * score load or the boards; new ranks or a new sign-in state reach the page through a later
 * snapshot.
 */
#include "game/menus/GameCenterMenu.h"

#include <nlohmann/json.hpp>

#include "game/audio/SoundManager.h"
#include "game/menus/LocalBoardsView.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/LocalGameServices.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

namespace {

void ButtonSound() {
  if (auto* sound = Manager<SoundManager>()) sound->Play("buttonClick", 1.0f);
}

}  // namespace

int GameCenterMenu::RankTier(int32_t rank) {
  // The first bound a rank is within names its picture; a rank of 0 (nothing
  // loaded yet) or below falls in the second.
  if (rank == 1) return 1;
  // The bounds must stay in ascending order, because the first match wins. Rank 42 fails 3 and 10
  // and passes 50 at i = 2, giving tier 4. Rank 10000 gives tier 9, and anything beyond it falls
  // through to 10.
  static constexpr int32_t kUpTo[] = {3, 10, 50, 100, 500, 1000, 5000, 10000};
  for (int i = 0; i < static_cast<int>(std::size(kUpTo)); ++i)
    if (rank <= kUpTo[i]) return i + 2;
  return 10;
}

// Tiers count from 1 and the array from 0. RankTier stays within 1 to 10, so the index stays
// within 0 to 9.
void GameCenterMenu::SetupRankIcon(int32_t val, engine::Image& img) const { img.sprite = tierRank[RankTier(val) - 1]; }

// Without a leaderboard manager the defaults stand, neither signed in nor able to sign in, which
// Display shows as unavailable.
GameCenterMenu::Seen GameCenterMenu::Look() const {
  Seen seen;
  auto* boards = Manager<LeaderboardManager>();
  if (!boards) return seen;
  GameServices& services = boards->Services();
  seen.signedIn = services.IsInitialized();
  seen.canSignIn = services.CanSignIn();
  seen.player = services.PlayerName();
  // Display pairs these with its labels and medals by position, so the order here and in its two
  // arrays must change together.
  seen.ranks = {boards->bestScoreRank, boards->bestScoreNoResurrectRank, boards->bestStreakRank,
                boards->perfectKillsRank, boards->bestTimeRank};
  return seen;
}

void GameCenterMenu::Start() {
  auto* boards = Manager<LeaderboardManager>();
  // This screen draws the local services' leaderboard view while it is shown.
  if (auto* local = boards ? dynamic_cast<LocalGameServices*>(&boards->Services()) : nullptr) {
    // The opener holds a copy of the view's reference rather than this menu, and resolves it on
    // each call. It returns false when there is no view to open.
    local->SetViewOpener([view = boardsView] {
      auto* v = view.get();
      if (v) v->Open();
      return v != nullptr;
    });
  }
  // A refresh; its answers arrive on later frames.
  if (boards && boards->Services().IsInitialized()) boards->LoadUserScore();
  Show(iOSsignInMessage, false);
  // Drawn directly because shown_ starts out equal to an empty snapshot. If the services were
  // unavailable, Update would see no difference and the page would never be set up.
  Display(Look());
}

void GameCenterMenu::Update() {
  // A sign-in made on this page, or answers that arrive while it is open, show at
  // once rather than on the next visit.
  Seen seen = Look();
  if (!(seen == shown_)) Display(seen);
}

void GameCenterMenu::Display(const Seen& seen) {
  shown_ = seen;
  // Exactly one of three states shows: the signed-in part, the sign-in button with its message, or
  // the unavailable line.
  Show(gameServicesUI, seen.signedIn);
  Show(signInButton, !seen.signedIn && seen.canSignIn);
  Show(signedOutMessage, !seen.signedIn && seen.canSignIn);
  Show(unavailableMessage, !seen.signedIn && !seen.canSignIn);
  if (!seen.signedIn) return;
  if (auto* t = playerText.get()) t->text = "Signed in as " + ShownName(seen.player, kPlayerNameChars);
  const engine::Ref<engine::Text>* labels[] = {&textBestScoreRank, &textBestScoreNoResurrectRank, &textBestStreakRank,
                                               &textPerfectKillsRank, &textBestTimeSurvived};
  const engine::Ref<engine::Image>* medals[] = {&bestScoreImg, &bestScoreNRImg, &bestStreakImg, &bestPerfectKillsImg,
                                                &bestTimeSurviviedImg};
  for (size_t i = 0; i < seen.ranks.size(); ++i) {
    // No entry yet on a board: no rank to show and no medal earned.
    const bool ranked = seen.ranks[i] > 0;
    if (auto* t = labels[i]->get()) t->text = ranked ? FormatN0(static_cast<int64_t>(seen.ranks[i])) : kNotRanked;
    if (auto* img = medals[i]->get()) {
      // The picture is set even without a rank: 0 picks the tier 2 medal, which the next line then
      // hides. WriteState still reports that picture's name.
      SetupRankIcon(seen.ranks[i], *img);
      img->SetEnabled(ranked);
    }
  }
}

void GameCenterMenu::SignInButton() {
  ButtonSound();
  if (auto* boards = Manager<LeaderboardManager>()) boards->TrySignIn();
}

void GameCenterMenu::LeaderboardsButton() {
  ButtonSound();
  if (auto* boards = Manager<LeaderboardManager>()) boards->ShowLeaderboards();
}

void GameCenterMenu::AchievementsButton() { ButtonSound(); }

void GameCenterMenu::WriteState(nlohmann::json& out) const {
  auto text = [](const engine::Ref<engine::Text>& t) { return t.get() ? t.get()->text : std::string(); };
  auto picture = [](const engine::Ref<engine::Image>& i) { return i.get() ? i.get()->sprite : std::string(); };
  auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o.get() && o.get()->activeSelf(); };
  out = {{"signInButton", shown(signInButton)},
         {"iOSsignInMessage", shown(iOSsignInMessage)},
         {"gameServicesUI", shown(gameServicesUI)},
         {"unavailableMessage", shown(unavailableMessage)},
         {"textBestScoreRank", text(textBestScoreRank)},
         {"textBestScoreNoResurrectRank", text(textBestScoreNoResurrectRank)},
         {"textBestStreakRank", text(textBestStreakRank)},
         {"textPerfectKillsRank", text(textPerfectKillsRank)},
         {"textBestTimeSurvived", text(textBestTimeSurvived)},
         {"bestScoreImg", picture(bestScoreImg)},
         {"bestScoreNRImg", picture(bestScoreNRImg)},
         {"bestStreakImg", picture(bestStreakImg)},
         {"bestPerfectKillsImg", picture(bestPerfectKillsImg)},
         {"bestTimeSurviviedImg", picture(bestTimeSurviviedImg)},
         {"playerText", text(playerText)}};
}

}  // namespace zanshin
