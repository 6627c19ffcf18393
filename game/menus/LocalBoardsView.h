#pragma once
// The desktop's own leaderboard view, opened by the local game services: for each
// of the five leaderboards, the best profiles of the week with their values, over
// the menu screen until closed.
//
//   Open()     fills the lines from the store and shows the view, focused on its
//              close button (Escape and Return close it)
//   Close()    hides it
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zanshin {

class LocalGameServices;

class LocalBoardsView : public engine::Component {
 public:
  static constexpr int kShown = 3;         // places per board
  static constexpr size_t kNameChars = 8;  // a name's characters that fit a place's column
  static constexpr const char* kNoRunsYet = "no runs yet this week";
  // Editor: the view's root (hidden until opened), the canvas it sits on, its
  // close button and each board's place lines.
  engine::Ref<engine::SceneObject> view, overlay;
  engine::Ref<engine::Button> closeButton;
  std::array<std::array<engine::Ref<engine::Text>, kShown>, 5> places;

  void Open();
  void Close();

  std::string_view StateKey() const override { return "LocalBoardsView"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
