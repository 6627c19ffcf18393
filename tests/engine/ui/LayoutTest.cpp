/*
 * Checks where UI rectangles land and what gets drawn, comparing both with numbers worked out by
 * hand. The first tests build objects under the fixture's canvas and read rectangles straight
 * back, in canvas space with y up. The later ones record the painter's calls, where y runs down
 * from the top and sizes are in screen pixels. Between the two stands the canvas scale, which
 * comes from the screen size, so a test that changes the screen changes the painter numbers but
 * not the canvas ones. The reference canvas is 1920 x 1080.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

using LayoutTest = UiFixture;

// A failure is reported at a line in here, the same for each caller, so the looping tests set a
// SCOPED_TRACE to name the case.
void ExpectRect(const RectF& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.w, w);
  EXPECT_FLOAT_EQ(r.h, h);
}

struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
  RectF expected;  // canvas space, y up
};

// Each edge is the parent's size times the anchor, plus the offset. For "top strip" the bottom is
// 1080 * 1 - 120 = 960 and the top 1080 * 1 + 0 = 1080, which leaves a height of 120. The pivot
// has no part in this; it only moves the origin of the local rectangle.
TEST_F(LayoutTest, AnchorsAndOffsetsOnTheCanvas) {
  const std::vector<AnchorCase> cases = {
      {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, {10, 20, 1880, 1020}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {105, 56}, {5, 6, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-100, -50}, {0, 0}, {1820, 1030, 100, 50}},
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -25}, {100, 25}, {860, 515, 200, 50}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {0, 0}, {0, 960, 1920, 120}},
      {"anchors apart, fractions", {0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}, {480, 540, 960, 540}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = engine.CreateObject(c.name, canvasObj);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->offsetMin = c.offsetMin;
    rt->offsetMax = c.offsetMax;
    ExpectRect(rt->worldRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    // The local rectangle has its origin at the pivot.
    ExpectRect(rt->rect(), -c.pivot.x * c.expected.w, -c.pivot.y * c.expected.h, c.expected.w, c.expected.h);
    // One unit inside the lower left corner, then one unit past the left edge. The second point
    // keeps a valid y, so only the x test can turn it away.
    EXPECT_TRUE(rt->Contains({c.expected.x + 1, c.expected.y + 1}));
    EXPECT_FALSE(rt->Contains({c.expected.x - 1, c.expected.y + 1}));
  }
}

struct PivotCase {
  const char* name;
  glm::vec2 pivot, anchoredPosition, sizeDelta;
  RectF expected;
};

// The lower left corner is the anchor point plus the position, less pivot times size. For
// "top-left pivot" x is 960 - 10 - 0 * 100 = 950 and y is 540 - 10 - 1 * 50 = 480. No anchors are
// set here, so the expected values also rest on a new rectangle being anchored at its parent's
// centre.
TEST_F(LayoutTest, AnchoredPositionAndSizeDeltaFollowThePivot) {
  // All anchored at the canvas centre (960, 540).
  const std::vector<PivotCase> cases = {
      {"centre pivot", {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
      {"bottom-left pivot", {0, 0}, {10, 20}, {200, 100}, {970, 560, 200, 100}},
      {"top-left pivot", {0, 1}, {-10, -10}, {100, 50}, {950, 480, 100, 50}},
      {"right pivot", {1, 0.5f}, {0, 0}, {300, 10}, {660, 535, 300, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = engine.CreateObject(c.name, canvasObj)->AddComponent<RectTransform>();
    rt->pivot = c.pivot;
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(rt->worldRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    // Position and size must read back as they were set under each pivot, so setting the position
    // after the size may not disturb the size.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, c.anchoredPosition.x);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, c.anchoredPosition.y);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, c.sizeDelta.x);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, c.sizeDelta.y);
  }
}

TEST_F(LayoutTest, NestedRectanglesComposeOffsetsScaleAndPosition) {
  SceneObject* parent = Box("parent", nullptr, 100, 100, 400, 200);
  // The pivot is the fixed point of the scaling below: at (0, 0) the corner stays at (100, 100)
  // while the parent doubles.
  parent->GetComponent<RectTransform>()->pivot = {0, 0};
  SceneObject* child = Box("child", parent, 0, 0, 0, 0);
  auto* crt = child->GetComponent<RectTransform>();
  crt->Stretch();
  crt->offsetMin = {10, 10};
  crt->offsetMax = {-10, -10};
  // A margin of 10 on each side: 100 + 10 = 110, 400 - 20 = 380 and 200 - 20 = 180.
  ExpectRect(crt->worldRect(), 110, 110, 380, 180);

  // Scaling the parent about its bottom-left pivot scales the child with it.
  parent->transform.localScale = {2, 2, 1};
  ExpectRect(parent->GetComponent<RectTransform>()->worldRect(), 100, 100, 800, 400);
  // The margins are scaled too: 100 + 2 * 10 = 120, while 380 and 180 double.
  ExpectRect(crt->worldRect(), 120, 120, 760, 360);
  EXPECT_EQ(crt->worldScale(), glm::vec2(2, 2));

  // localPosition slides the rectangle (in the parent's units) without resizing it.
  child->transform.localPosition = {50, 0, 0};
  // 50 of the parent's units are 100 on the canvas at scale 2, so x goes from 120 to 220.
  ExpectRect(crt->worldRect(), 220, 120, 760, 360);

  // An object without a rectangle passes its parent's through.
  SceneObject* group = engine.CreateObject("group", parent);
  SceneObject* inner = Box("inner", group, 0, 0, 10, 10);
  // Both the corner and the scale come through the group: a 10 x 10 box at the parent's origin
  // covers 20 x 20 at (100, 100).
  ExpectRect(inner->GetComponent<RectTransform>()->worldRect(), 100, 100, 20, 20);
}

struct ScaleCase {
  glm::vec2 screen;
  float match;
  float scale;
};

// A match of 0 follows the width ratio and 1 the height ratio. Between them the blend is
// geometric: 3840 x 1080 has ratios 2 and 1, and halfway gives the square root of 2, not 1.5.
TEST_F(LayoutTest, CanvasScalesTheReferenceResolutionToTheScreen) {
  const std::vector<ScaleCase> cases = {
      {{1920, 1080}, 0.5f, 1.0f},
      {{960, 540}, 0.5f, 0.5f},
      {{3840, 1080}, 0.0f, 2.0f},
      {{3840, 1080}, 1.0f, 1.0f},
      {{3840, 1080}, 0.5f, std::sqrt(2.0f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.x);
    Input::SetScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_FLOAT_EQ(canvas->canvasSize().x, c.screen.x / c.scale);
    // Only a division, with no flip: screen points are already measured with y up, unlike painter
    // space.
    EXPECT_FLOAT_EQ(canvas->ScreenToCanvas({100, 100}).y, 100 / c.scale);
  }
}

TEST_F(LayoutTest, PainterSpaceIsFlippedAndScaled) {
  Input::SetScreenSize({960, 540});
  // A canvas-space rectangle at the bottom-left ends at the painter's bottom edge.
  ExpectRect(canvas->CanvasToPainter({0, 0, 100, 50}), 0, 515, 50, 25);
  // The flip uses the rectangle's top edge: 540 - (1030 + 50) * 0.5 = 0, so a box touching the
  // canvas top starts at painter y 0.
  ExpectRect(canvas->CanvasToPainter({0, 1030, 100, 50}), 0, 0, 50, 25);
}

TEST_F(LayoutTest, SafeAreaDefaultsToTheScreenAndCanBeSet) {
  Input::SetScreenSize({1080, 2340});
  ExpectRect(Canvas::safeArea(), 0, 0, 1080, 2340);
  // The safe area is static, shared by all canvases, and once set it stays until the reset below
  // makes it follow the screen again.
  Canvas::SetSafeArea({0, 90, 1080, 2160});
  ExpectRect(Canvas::safeArea(), 0, 90, 1080, 2160);
  Canvas::ResetSafeArea();
  ExpectRect(Canvas::safeArea(), 0, 0, 1080, 2340);
}

// ---- vertical layout

struct VerticalCase {
  const char* name;
  TextAlign alignment;
  bool expand;
  std::vector<RectF> expected;  // the three active rows, local to the group's bottom-left
};

// Rows stack downwards while y runs up. In "upper left" the first row is at 500 - 30 - 50 = 420,
// the second at 420 - 5 - 60 = 355 and the third at 355 - 5 - 70 = 280. Right alignment gives x =
// 400 - 20 - 100 = 280 for the first row, and an expanded row is 400 - 10 - 20 = 370 wide.
TEST_F(LayoutTest, VerticalLayoutStacksActiveChildren) {
  // Group 400 x 500; padding l10 r20 t30 b40; spacing 5; rows 100x50, (inactive), 200x60, 300x70.
  const std::vector<VerticalCase> cases = {
      {"upper left", TextAlign::UpperLeft, false, {{10, 420, 100, 50}, {10, 355, 200, 60}, {10, 280, 300, 70}}},
      {"upper right", TextAlign::UpperRight, false, {{280, 420, 100, 50}, {180, 355, 200, 60}, {80, 280, 300, 70}}},
      // Inner height 430, rows 190: 240 free, half of it above.
      {"middle centre", TextAlign::MiddleCenter, false, {{145, 300, 100, 50}, {95, 235, 200, 60}, {45, 160, 300, 70}}},
      {"lower left", TextAlign::LowerLeft, false, {{10, 180, 100, 50}, {10, 115, 200, 60}, {10, 40, 300, 70}}},
      {"expanded width", TextAlign::UpperLeft, true, {{10, 420, 370, 50}, {10, 355, 370, 60}, {10, 280, 370, 70}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The group sits at the canvas origin, so the rows' world rectangles can be compared with the
    // local ones in the table.
    SceneObject* groupObj = Box(c.name, nullptr, 0, 0, 400, 500);
    auto* group = groupObj->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    group->childAlignment = c.alignment;
    group->childForceExpandWidth = c.expand;
    std::vector<RectTransform*> rows;
    const std::vector<glm::vec2> sizes = {{100, 50}, {999, 999}, {200, 60}, {300, 70}};
    for (size_t i = 0; i < sizes.size(); ++i) {
      SceneObject* row = Box("row", groupObj, 0, 0, sizes[i].x, sizes[i].y);
      // The inactive row is oversized and in the middle, so counting its height or an extra gap
      // for it would shift the rows around it.
      if (i == 1)
        row->SetActive(false);
      else
        rows.push_back(row->GetComponent<RectTransform>());
    }
    group->SetLayout();
    // Three active rows have two gaps between them, which makes 260; the group's own height of 500
    // does not enter.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 30 + 50 + 5 + 60 + 5 + 70 + 40);
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      const RectF& e = c.expected[i];
      ExpectRect(rows[i]->worldRect(), e.x, e.y, e.w, e.h);
    }
    groupObj->SetActive(false);
  }
}

// Nothing here calls SetLayout(), so DrawAll() has to. Both boxes start at the group's bottom and
// would be drawn at y = 1080 - 20 = 1060 without it; laid out, the second is at 980 + 20 + 10 =
// 1010.
TEST_F(LayoutTest, CanvasRunsLayoutBeforeDrawing) {
  SceneObject* groupObj = Box("list", nullptr, 0, 0, 100, 100);
  groupObj->AddComponent<VerticalLayoutGroup>()->spacing = 10;
  SceneObject* a = ImageBox("a", groupObj, 0, 0, 100, 20);
  SceneObject* b = ImageBox("b", groupObj, 0, 0, 100, 20);
  RecordingPainter p;
  UiSystem::DrawAll(p);
  // Top-left painter space: the list's top is at y = 980.
  ASSERT_EQ(p.calls.size(), 2u);
  EXPECT_EQ(p.calls[0], "fill (0,980,100,20) #ffffffff");
  EXPECT_EQ(p.calls[1], "fill (0,1010,100,20) #ffffffff");
  (void)a;
  (void)b;
}

// Canvases skip their layout walk when no group or scroll view is switched on; each
// way of switching one on must bring the walk back.
TEST_F(LayoutTest, LayoutReturnsWhenAGroupIsSwitchedOnAgain) {
  struct Case {
    const char* name;
    void (*off)(SceneObject&, VerticalLayoutGroup&);
    void (*on)(SceneObject&, VerticalLayoutGroup&);
  };
  const std::vector<Case> cases = {
      {"component disabled", [](SceneObject&, VerticalLayoutGroup& g) { g.SetEnabled(false); },
       [](SceneObject&, VerticalLayoutGroup& g) { g.SetEnabled(true); }},
      {"object deactivated", [](SceneObject& o, VerticalLayoutGroup&) { o.SetActive(false); },
       [](SceneObject& o, VerticalLayoutGroup&) { o.SetActive(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* groupObj = Box(c.name, nullptr, 0, 0, 100, 100);
    auto* group = groupObj->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    ImageBox("a", groupObj, 0, 0, 100, 20);
    ImageBox("b", groupObj, 0, 0, 100, 20);
    c.off(*groupObj, *group);
    RecordingPainter idle;
    // A draw with the group off lets the canvas settle into skipping the walk. Without it the
    // second draw would not show that switching on brings the walk back.
    UiSystem::DrawAll(idle);
    c.on(*groupObj, *group);
    RecordingPainter p;
    UiSystem::DrawAll(p);
    ASSERT_EQ(p.calls.size(), 2u);
    EXPECT_EQ(p.calls[0], "fill (0,980,100,20) #ffffffff");
    EXPECT_EQ(p.calls[1], "fill (0,1010,100,20) #ffffffff");
    // The group must be gone before the next case, which expects exactly two calls.
    engine.Destroy(groupObj);
    engine.Frame(0.0f);
  }
}

// ---- drawing

TEST_F(LayoutTest, DrawsInTreeOrderWithFillTextAndTint) {
  SceneObject* panel = ImageBox("panel", nullptr, 0, 0, 200, 100);
  auto* img = panel->GetComponent<Image>();
  img->sprite = "panel";
  // The fill is handed to the painter as a number; the box passed with it keeps its full width.
  img->fillAmount = 0.25f;
  img->color = Color(1, 0, 0, 0.5f);
  SceneObject* label = Box("label", panel, 10, 10, 100, 40);
  auto* text = label->AddComponent<Text>();
  text->text = "1,234";
  text->font = "DejaVuSans";
  text->fontSize = 40;
  text->alignment = TextAlign::MiddleCenter;
  // Three ways of drawing nothing: an inactive object, a disabled image and a fill of zero. The
  // whole call list is compared below, so a stray call from one of them fails the test.
  SceneObject* hidden = ImageBox("hidden", nullptr, 0, 0, 10, 10);
  hidden->SetActive(false);
  SceneObject* off = ImageBox("off", nullptr, 0, 0, 10, 10);
  off->GetComponent<Image>()->SetEnabled(false);
  SceneObject* empty = ImageBox("empty", nullptr, 0, 0, 10, 10);
  empty->GetComponent<Image>()->fillAmount = 0;

  Input::SetScreenSize({960, 540});  // half size: everything at half scale
  RecordingPainter p;
  UiSystem::DrawAll(p);
  const std::vector<std::string> expected = {
      "sprite panel (0,490,100,50) #ff000080 fill=0.25",
      "text '1,234' font=DejaVuSans 20px align=4 (5,515,50,20) #ffffffff",
  };
  EXPECT_EQ(p.calls, expected);

  // A pulse scales the letters with their box, the parent's scale included.
  panel->transform.localScale = {1.5f, 1.5f, 1};
  label->transform.localScale = {2, 2, 1};
  RecordingPainter pulsed;
  UiSystem::DrawAll(pulsed);
  ASSERT_EQ(pulsed.calls.size(), 2u);
  // The font size is 40 * 0.5 * 1.5 * 2 = 60: canvas, parent and own scale multiplied. The spaces
  // in the pattern keep a size such as 160px from matching.
  EXPECT_NE(pulsed.calls[1].find(" 60px "), std::string::npos) << pulsed.calls[1];
}

TEST_F(LayoutTest, CanvasesDrawBySortOrderAndNestedCanvasesOnTheirOwn) {
  SceneObject* top = engine.CreateObject("TopCanvas");
  top->AddComponent<Canvas>()->sortOrder = 5;
  ImageBox("onTop", top, 0, 0, 10, 10)->GetComponent<Image>()->sprite = "top";
  ImageBox("below", nullptr, 0, 0, 10, 10)->GetComponent<Image>()->sprite = "below";
  // Though it is a child of the fixture's canvas, its own sort order of -1 puts it before that
  // canvas and not after it.
  SceneObject* nested = engine.CreateObject("Nested", canvasObj);
  nested->AddComponent<Canvas>()->sortOrder = -1;
  ImageBox("underAll", nested, 0, 0, 10, 10)->GetComponent<Image>()->sprite = "under";
  RecordingPainter p;
  UiSystem::DrawAll(p);
  ASSERT_EQ(p.calls.size(), 3u);
  // The lengths, 12 and 10, are those of the literals and must change with them.
  EXPECT_EQ(p.calls[0].substr(0, 12), "sprite under");
  EXPECT_EQ(p.calls[1].substr(0, 12), "sprite below");
  EXPECT_EQ(p.calls[2].substr(0, 10), "sprite top");
}

// The canvases keep their own list; it must follow every way a canvas comes and goes.
TEST_F(LayoutTest, ActiveCanvasesFollowEnablingActivationAndDestruction) {
  auto names = [] {
    std::vector<std::string> out;
    for (Canvas* c : Canvas::ActiveCanvases()) out.push_back(c->gameObject().name);
    return out;
  };
  const std::string first = canvasObj->name;
  SceneObject* a = engine.CreateObject("A");
  auto* ca = a->AddComponent<Canvas>();
  SceneObject* b = engine.CreateObject("B");
  b->AddComponent<Canvas>()->sortOrder = -1;
  SceneObject* c = engine.CreateObject("C");
  c->AddComponent<Canvas>();
  // B leads by its sort order; the others are equal and keep the order they were created in.
  EXPECT_EQ(names(), (std::vector<std::string>{"B", first, "A", "C"}));

  ca->SetEnabled(false);
  c->SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"B", first}));
  // C comes back before A on purpose, so a list that merely appended would end with C before A.
  c->SetActive(true);
  ca->SetEnabled(true);  // back on: still in creation order, not in the order switched on
  EXPECT_EQ(names(), (std::vector<std::string>{"B", first, "A", "C"}));
  ca->sortOrder = 5;  // the same canvases, another order
  EXPECT_EQ(names(), (std::vector<std::string>{"B", first, "C", "A"}));
  ca->sortOrder = 0;
  EXPECT_EQ(names(), (std::vector<std::string>{"B", first, "A", "C"}));

  engine.Destroy(b);
  EXPECT_EQ(names(), (std::vector<std::string>{first, "A", "C"})) << "a canvas being destroyed is gone at once";
  engine.Frame(0.0f);
  // This destroys only the Canvas component; its object A stays, yet the canvas must leave the
  // list.
  engine.Destroy(ca);
  engine.Frame(0.0f);
  EXPECT_EQ(names(), (std::vector<std::string>{first, "C"}));
}

}  // namespace
}  // namespace uitest
