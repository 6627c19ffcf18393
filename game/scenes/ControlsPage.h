#pragma once
// The menu screen's Controls page: two columns of actions, each with its key cell and
// its pad cell, the way runs are played, and RESET; and the question the page asks
// while it waits for a key, on a canvas of its own above the pages.
#include <functional>

namespace engine {
class SceneObject;
}

namespace zanshin {

class ControlsMenu;

struct ControlsPageParts {
  engine::SceneObject* page = nullptr;
  ControlsMenu* menu = nullptr;
  // Up while a cell waits for its key: the pages' keys and swipes rest meanwhile.
  engine::SceneObject* listenCanvas = nullptr;
};

// Page `index` of the panel under `holder`. `onPlayModeChanged` hears the session's
// new way of playing.
ControlsPageParts BuildControlsPage(engine::SceneObject* holder, int index,
                                    std::function<void(bool keyboard)> onPlayModeChanged);

}  // namespace zanshin
