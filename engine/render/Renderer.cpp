/*
 * Keeps one shared list of the enabled renderers, where each one remembers its own slot so that
 * joining and leaving never need a search.
 */
#include "engine/render/Renderer.h"

namespace engine {
namespace {
uint64_t g_nextCreation = 1;
std::vector<Renderer*>& Renderers() {
  static std::vector<Renderer*> r;
  return r;
}
}  // namespace

Renderer::Renderer() : creationOrder_(g_nextCreation++) {}
Renderer::~Renderer() { Unregister(); }

void Renderer::OnEnable() {
  if (registryIndex_ >= 0) return;
  registryIndex_ = static_cast<int>(Renderers().size());
  Renderers().push_back(this);
}

void Renderer::OnDisable() { Unregister(); }

void Renderer::Unregister() {
  if (registryIndex_ < 0) return;
  auto& r = Renderers();
  // The last entry fills the hole, which is why the list has no lasting order.
  Renderer* last = r.back();
  r[static_cast<size_t>(registryIndex_)] = last;
  last->registryIndex_ = registryIndex_;
  r.pop_back();
  registryIndex_ = -1;
}

const std::vector<Renderer*>& Renderer::Registered() { return Renderers(); }

}  // namespace engine
