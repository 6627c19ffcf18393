/*
 * Applies a stored recipe to objects and builds an inactive prototype lazily, keeping it for later
 * calls.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"

namespace engine {

Template::Template(std::string name, BuildFn build, std::string tag, int layer)
    : name_(std::move(name)), build_(std::move(build)), tag_(std::move(tag)), layer_(layer) {}

void Template::Build(SceneObject& obj) const {
  obj.SetTag(tag_);
  obj.layer = layer_;
  if (build_) build_(obj);
}

SceneObject* Template::prototype() const {
  Engine& e = Engine::Get();
  // The engine is compared as well as the reference, so a prototype built under another engine is
  // replaced, not returned.
  if (protoEngine_ != &e || !proto_) {
    Engine::BuildScope scope(e);
    SceneObject* p = e.CreatePrototype(name_);
    Build(*p);
    proto_ = p->ref();
    protoEngine_ = &e;
  }
  return proto_.get();
}

}  // namespace engine
