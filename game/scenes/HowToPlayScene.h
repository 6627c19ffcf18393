#pragma once
// The how-to-play book on the menu screen: the topic list and the pages of its three
// topics, on a canvas above the pages, opened by the game page's button.
namespace engine {
class SceneObject;
}

namespace zanshin {

// `opener` is the game page's how-to-play button; it gets the book's handler.
engine::SceneObject* BuildHowToPlay(engine::SceneObject* opener);  // returns its canvas

}  // namespace zanshin
