#pragma once
// The leaderboard page of the menu screen: the player's rank on each of the five
// leaderboards with a medal each, a button to the full boards, and, signed out, a
// sign-in button (or, when the game services could not start, a line saying the
// leaderboards are unavailable instead of a button that cannot work).
//
//   SetupRankIcon(rank, img)        the medal of a rank
//   SignInButton(), LeaderboardsButton(), AchievementsButton()
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zanshin {

class LocalBoardsView;

class GameCenterMenu : public engine::Component {
 public:
  static constexpr const char* kNotRanked = "\u2014";  // a board with no entry of the player's yet
  static constexpr size_t kPlayerNameChars = 24;       // of the signed-in line
  // Editor: the sign-in button, the message of a platform whose sign-in is its
  // own (never shown here), and the signed-in part of the page.
  engine::Ref<engine::SceneObject> signInButton, iOSsignInMessage, gameServicesUI;
  // Editor: the signed-out lines, one offering sign-in and one for services that
  // did not start.
  engine::Ref<engine::SceneObject> signedOutMessage, unavailableMessage;
  // Editor: who is signed in; the desktop's leaderboard view, which the local
  // services open.
  engine::Ref<engine::Text> playerText;
  engine::Ref<LocalBoardsView> boardsView;
  // Editor: the five rank labels and medal images, in the leaderboards' order.
  engine::Ref<engine::Text> textBestScoreRank, textBestScoreNoResurrectRank, textBestStreakRank, textPerfectKillsRank,
      textBestTimeSurvived;
  engine::Ref<engine::Image> bestScoreImg, bestScoreNRImg, bestStreakImg, bestPerfectKillsImg, bestTimeSurviviedImg;
  // Editor: the ten medal pictures, best first (tierRank1 … tierRank10).
  std::array<std::string, 10> tierRank;

  // Which of the ten pictures a rank earns, 1 (best) to 10.
  static int RankTier(int32_t rank);
  void SetupRankIcon(int32_t val, engine::Image& img) const;

  void Start() override;
  void Update() override;

  void SignInButton();
  void LeaderboardsButton();
  void AchievementsButton();

  std::string_view StateKey() const override { return "GameCenterMenu"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  // What the page shows, to redraw it when the services' answers change it.
  struct Seen {
    bool signedIn = false;
    bool canSignIn = false;
    std::string player;
    std::array<int32_t, 5> ranks{};
    bool operator==(const Seen&) const = default;
  };
  Seen Look() const;
  void Display(const Seen& seen);

  Seen shown_;
};

}  // namespace zanshin
