#pragma once
// Stacks the active children that have a RectTransform from the top down, in child
// order, each at its own height, separated by `spacing` inside `padding`. The block
// sits at the top, middle or bottom and each child at the left, centre or right as
// childAlignment says; childForceExpandWidth stretches children to the inner width.
// Children are anchored to the group's top-left corner. The canvas runs the layout
// before it delivers pointer events and before it draws.
#include "engine/core/Component.h"
#include "engine/render/Painter.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.0f;
  TextAlign childAlignment = TextAlign::UpperLeft;
  bool childForceExpandWidth = false;

  void SetLayout();
  void OnEnable() override;
  void OnDisable() override;
  // Height the children need: padding, their heights and the spacing between them.
  float preferredHeight() const;
};

}  // namespace engine
