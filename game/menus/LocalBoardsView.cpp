/*
 * Writes the local score store's best runs into the view's text lines and shows or hides the view.
 * Open refills the lines before showing anything, Close leaves their text in place, and WriteState
 * reads the same lines back for the state dump.
 */
#include "game/menus/LocalBoardsView.h"

#include <nlohmann/json.hpp>

#include "engine/ui/KeyboardNavigation.h"
#include "game/audio/SoundManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/LocalGameServices.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

void LocalBoardsView::Open() {
  auto* boards = Manager<LeaderboardManager>();
  // Null when there is no leaderboard manager or its services are of another kind; each board then
  // reads as having no runs.
  auto* local = boards ? dynamic_cast<LocalGameServices*>(&boards->Services()) : nullptr;
  // The index b picks both the board and its lines, so places must follow the order of kBoards.
  for (size_t b = 0; b < places.size(); ++b) {
    std::vector<engine::ScoreStore::Best> best;
    if (local) best = local->Top(LeaderboardManager::kBoards[b], kShown, true);
    for (size_t i = 0; i < places[b].size(); ++i) {
      auto* line = places[b][i].get();
      if (!line) continue;
      // A place: the profile's name, cut to fit its column, over its value. A board with
      // no run this week says so in its first place.
      if (i < best.size())
        line->text =
            std::to_string(i + 1) + ". " + ShownName(best[i].player, kNameChars) + "\n" + FormatN0(best[i].value);
      else
        line->text = i == 0 ? kNoRunsYet : std::string();
    }
  }
  Show(overlay, true);
  Show(view, true);
  auto* canvas = overlay.get();
  if (auto* nav = canvas ? canvas->GetComponent<engine::KeyboardNavigation>() : nullptr) {
    nav->backButton = closeButton;
    if (auto* b = closeButton.get()) nav->Focus(b);
  }
}

void LocalBoardsView::Close() {
  if (auto* sound = Manager<SoundManager>()) sound->Play("backButton", 1.0f);
  Show(view, false);
  Show(overlay, false);
}

// Blank lines are skipped, so a board without runs lists just the kNoRunsYet text once opened.
void LocalBoardsView::WriteState(nlohmann::json& out) const {
  out = nlohmann::json::object();
  out["shown"] = view.get() && view.get()->activeSelf();
  for (size_t b = 0; b < places.size(); ++b) {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& p : places[b])
      if (p.get() && !p.get()->text.empty()) lines.push_back(p.get()->text);
    out[LeaderboardManager::kBoards[b]] = lines;
  }
}

}  // namespace zanshin
