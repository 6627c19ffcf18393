/*
 * Keeps the list of enabled renderers: enabling appends, while disabling or destroying moves the
 * last entry into the gap, so each registryIndex_ must match its slot.
 */
#include "engine/render/Renderer.h"

namespace engine {
namespace {
uint64_t g_nextCreation = 1;
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> r;
  return r;
}
}  // namespace

Renderer::Renderer() : creationOrder_(g_nextCreation++) {}
Renderer::~Renderer() { Unregister(); }

void Renderer::OnEnable() {
  if (registryIndex_ >= 0) return;
  registryIndex_ = static_cast<int>(Registry().size());
  Registry().push_back(this);
}

void Renderer::OnDisable() { Unregister(); }

void Renderer::Unregister() {
  if (registryIndex_ < 0) return;
  auto& r = Registry();
  Renderer* last = r.back();
  r[static_cast<size_t>(registryIndex_)] = last;
  last->registryIndex_ = registryIndex_;
  r.pop_back();
  // Must come last: when this object is itself the tail, the steps above rewrite its own index.
  registryIndex_ = -1;
}

const std::vector<Renderer*>& Renderer::Registered() { return Registry(); }

}  // namespace engine
