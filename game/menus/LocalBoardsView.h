#pragma once
// The desktop's own leaderboard view, opened by the local game services: for each
// of the five leaderboards, the best profiles of the week with their values, over
// the menu screen until closed.
//
//   Open()     fills the lines from the store and shows the view
//   Close()    hides it
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace zanshin {

class LocalGameServices;

class LocalBoardsView : public engine::Component {
 public:
  static constexpr int kShown = 3;  // places per board
  // Editor: the view's root (hidden until opened) and each board's place lines.
  engine::Ref<engine::SceneObject> view;
  std::array<std::array<engine::Ref<engine::Text>, kShown>, 5> places;

  void Open();
  void Close();

  std::string_view StateKey() const override { return "LocalBoardsView"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
