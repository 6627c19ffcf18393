#pragma once
// The menu screen's wide panel of pages, side by side, turned by dragging it
// horizontally (mouse or finger) and, on desktop, by the arrow keys, the mouse
// wheel and a pad's D-pad or stick. A drag shorter than percentThreshold of a page snaps back; a longer one
// turns one page; the panel eases to its rest place over `easing` seconds.
#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace zanshin {

class MenuSwiper : public engine::Component, public engine::DragHandler {
 public:
  MenuSwiper();

  float percentThreshold = 0.2f;
  float easing = 0.5f;
  int32_t totalPages = 1;
  engine::Ref<engine::RectTransform> gameRect, soundRect;  // the first two pages
  glm::vec3 panelLocation{0.0f};                           // where the panel rests
  int32_t currentPage = 1;
  float width = 0.0f;  // distance between neighbouring pages, canvas units
  // While one of these windows is up over the pages (the dialogs, the how-to-play
  // book), the keys and the wheel leave the pages alone.
  std::vector<engine::Ref<engine::SceneObject>> overlays;
  // A page's list (by page number, from 1): on that page the wheel scrolls the list
  // instead of turning the page.
  std::map<int32_t, engine::Ref<engine::ScrollRect>> pageLists;
  float wheelStep = 80.0f;  // canvas units per wheel step

  void Start() override;
  void Update() override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

  // A whole page's swipe: +1 towards the next page, -1 towards the previous one.
  void TurnPage(int direction);

  std::string_view StateKey() const override { return "MenuSwiper"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  // Settles a swipe of p page widths (positive when the finger moved left).
  void Settle(float p);
  engine::Routine SmoothMove(glm::vec3 start, glm::vec3 end, float seconds);
  // Screen pixels to canvas units for this panel.
  float ToCanvas(float pixels) const;
};

// The row of dots under the pages; the one of the page in view is lit.
class PageDots : public engine::Component {
 public:
  engine::Ref<MenuSwiper> swiper;
  std::vector<engine::Ref<engine::Image>> dots;
  void LateUpdate() override;
};

}  // namespace zanshin
