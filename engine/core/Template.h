#pragma once
// Object templates: a recipe (name, tag, layer, build function) from which copies are
// made at run time. A copy's name is the template's name followed by "(Clone)". When
// game code needs a value of the template itself, prototype() offers an inactive copy
// built once and never woken.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Engine;

class Template {
 public:
  using BuildFn = std::function<void(SceneObject&)>;
  Template(std::string name, BuildFn build, std::string tag = "Untagged", int layer = 0);

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  int layer() const { return layer_; }
  // Runs the recipe on a fresh object (components, children, field values).
  void Build(SceneObject& obj) const;
  // The inactive prototype, built on first use in the current engine.
  SceneObject* prototype() const;

 private:
  std::string name_;
  BuildFn build_;
  std::string tag_;
  int layer_;
  mutable Ref<SceneObject> proto_;
  mutable const Engine* protoEngine_ = nullptr;
};

}  // namespace engine
