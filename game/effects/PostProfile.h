#pragma once
// The post-processing profile the game screen's effects drive: the render system's
// stack when there is one, else a stand-in that nothing draws (headless runs).
namespace engine {
struct PostEffects;
}

namespace zanshin {

engine::PostEffects* ScreenPostProfile();

}  // namespace zanshin
