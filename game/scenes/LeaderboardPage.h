#pragma once
// The menu screen's leaderboard page, and the desktop's leaderboard view that the
// local game services open over the pages.
namespace engine {
class SceneObject;
}

namespace zanshin {

class GameCenterMenu;
class LocalBoardsView;

// The page in slot `index` of the swiped panel `holder`.
GameCenterMenu* BuildLeaderboardPage(engine::SceneObject* holder, int index);
// The view on the menu screen's dialog canvas (shown with it, hidden until asked).
LocalBoardsView* BuildLeaderboardView(engine::SceneObject* dialogs);

}  // namespace zanshin
