/*
 * Sends touches and direct calls through the UI's hit testing and checks which object answers and
 * what its listeners hear. A press goes to the topmost target under the pointer or to a handler
 * above it in the tree; from there it ends as a click, or turns into a drag that cancels the
 * click. Counters and logs filled by listeners record the events, and the checks depend on their
 * order. Positions are in canvas units with y up.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragEvents.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace uitest {
namespace {

// A button with counters on its three lists.
struct Counted {
  Button* button = nullptr;
  int clicks = 0, downs = 0, ups = 0;
};

struct PointerTest : UiFixture {
  // The listeners are not added here, because the result is returned by value and Wire needs the
  // address of the caller's own variable.
  Counted MakeButton(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    Counted c;
    c.button = ImageBox(name, parent, x, y, w, h)->AddComponent<Button>();
    return c;
  }
  // The lambdas keep a reference to `c`, so it must stay in place and outlive any event its button
  // can still send.
  void Wire(Counted& c) {
    c.button->onClick.AddListener([&c] { c.clicks++; });
    c.button->onPointerDown.AddListener([&c] { c.downs++; });
    c.button->onPointerUp.AddListener([&c] { c.ups++; });
  }
};

// ---- hit testing

TEST_F(PointerTest, TopmostTargetWins) {
  // A child is drawn over its parent but under the parent's later siblings. At (100, 100) both
  // "back" and "front" are hit and the later sibling wins; at (10, 10) the child beats its parent.
  SceneObject* back = ImageBox("back", nullptr, 0, 0, 200, 200);
  SceneObject* front = ImageBox("front", nullptr, 50, 50, 100, 100);
  SceneObject* child = ImageBox("child", back, 0, 0, 20, 20);  // drawn before "front"
  EXPECT_EQ(Canvas::RaycastAll({100, 100}), front);
  EXPECT_EQ(Canvas::RaycastAll({10, 10}), child);
  EXPECT_EQ(Canvas::RaycastAll({180, 30}), back);
  EXPECT_EQ(Canvas::RaycastAll({300, 300}), nullptr);

  // Three switches take "front" out of the hit test: its object, its raycastTarget flag and its
  // component. It is restored after the first two so that each is tried alone.
  front->SetActive(false);
  EXPECT_EQ(Canvas::RaycastAll({100, 100}), back);
  front->SetActive(true);
  front->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(Canvas::RaycastAll({100, 100}), back);
  front->GetComponent<Image>()->raycastTarget = true;
  front->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(Canvas::RaycastAll({100, 100}), back);

  // Labels are not targets unless asked.
  SceneObject* label = Box("label", nullptr, 0, 0, 200, 200);
  auto* text = label->AddComponent<Text>();
  EXPECT_EQ(Canvas::RaycastAll({100, 100}), back);
  text->raycastTarget = true;
  EXPECT_EQ(Canvas::RaycastAll({100, 100}), label);
}

// The canvas's sortOrder is compared before tree order, so "high" wins where the two overlap and
// "low" is still reached at (75, 75), outside the upper image.
TEST_F(PointerTest, HigherSortOrderCanvasIsOnTopAndScrollAreasClip) {
  ImageBox("low", nullptr, 0, 0, 100, 100);
  SceneObject* upper = engine.CreateObject("Upper");
  upper->AddComponent<Canvas>()->sortOrder = 1;
  SceneObject* high = ImageBox("high", upper, 0, 0, 50, 50);
  EXPECT_EQ(Canvas::RaycastAll({25, 25}), high);
  EXPECT_EQ(Canvas::RaycastAll({75, 75})->name, "low");

  SceneObject* view = Box("view", upper, 500, 500, 100, 100);
  view->AddComponent<ScrollRect>();
  // The item spans y 400 to 700 while its view spans 500 to 600. A point at y = 450 is therefore
  // inside the item but clipped away by the scroll area.
  SceneObject* item = ImageBox("item", view, 0, -100, 100, 300);  // hangs out of the view
  EXPECT_EQ(Canvas::RaycastAll({550, 550}), item);
  EXPECT_EQ(Canvas::RaycastAll({550, 450}), nullptr);
}

// ---- buttons

struct ClickCase {
  const char* name;
  std::vector<std::pair<TouchPhase, glm::vec2>> touch;
  bool interactable;
  int clicks, downs, ups;
};

// A click needs both ends of the touch on the button, while wandering off in between costs
// nothing. Whenever a press was reported, a release is too, even if the finger lifts elsewhere or
// the touch is canceled, so code that holds something during a press can count on letting go.
TEST_F(PointerTest, ButtonClickNeedsPressAndReleaseOnIt) {
  // Button at (100,100)-(300,200); a plain image elsewhere.
  const std::vector<ClickCase> cases = {
      {"tap", {{TouchPhase::Began, {150, 150}}, {TouchPhase::Ended, {150, 150}}}, true, 1, 1, 1},
      {"press, wander off and back, release",
       {{TouchPhase::Began, {150, 150}},
        {TouchPhase::Moved, {500, 150}},
        {TouchPhase::Moved, {160, 150}},
        {TouchPhase::Ended, {160, 150}}},
       true,
       1,
       1,
       1},
      {"release outside", {{TouchPhase::Began, {150, 150}}, {TouchPhase::Ended, {500, 150}}}, true, 0, 1, 1},
      {"release on another image", {{TouchPhase::Began, {150, 150}}, {TouchPhase::Ended, {650, 650}}}, true, 0, 1, 1},
      {"press outside, release on it",
       {{TouchPhase::Began, {500, 150}}, {TouchPhase::Ended, {150, 150}}},
       true,
       0,
       0,
       0},
      {"canceled", {{TouchPhase::Began, {150, 150}}, {TouchPhase::Canceled, {150, 150}}}, true, 0, 1, 1},
      {"not interactable", {{TouchPhase::Began, {150, 150}}, {TouchPhase::Ended, {150, 150}}}, false, 0, 0, 0},
  };
  ImageBox("other", nullptr, 600, 600, 100, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Counted b = MakeButton(c.name, nullptr, 100, 100, 200, 100);
    Wire(b);
    b.button->interactable = c.interactable;
    for (auto [phase, pos] : c.touch) Touch(0, phase, pos.x, pos.y);
    Frame();
    EXPECT_EQ(b.clicks, c.clicks);
    EXPECT_EQ(b.downs, c.downs);
    EXPECT_EQ(b.ups, c.ups);
    EXPECT_FALSE(b.button->isPressed());
    // Each case puts its own button in the same place, so the old one is switched off to keep it
    // out of the next hit test.
    b.button->gameObject().SetActive(false);
  }
}

TEST_F(PointerTest, PressTintsTheImageAndALabelPassesTheTouchToTheButton) {
  Counted b = MakeButton("Play", nullptr, 100, 100, 200, 100);
  Wire(b);
  // The label covers the whole button, so the pointer hits the label first and the button gets the
  // press as its ancestor.
  auto* label = Box("label", &b.button->gameObject(), 0, 0, 200, 100)->AddComponent<Text>();
  label->raycastTarget = true;  // even a label that catches pointers hands them up
  auto* image = b.button->gameObject().GetComponent<Image>();
  Down(150, 150);
  EXPECT_TRUE(b.button->isPressed());
  EXPECT_EQ(image->tint, b.button->pressedColor);
  EXPECT_EQ(b.downs, 1);
  EXPECT_EQ(b.clicks, 0);
  Up(150, 150);
  EXPECT_EQ(b.clicks, 1);
  EXPECT_EQ(image->tint, b.button->normalColor);
  b.button->interactable = false;
  // The disabled colour is checked after a frame has run, since the flag was set by plain
  // assignment with no pointer event.
  Frame();
  EXPECT_EQ(image->tint, b.button->disabledColor);
}

// The listener that heard the press still hears the release, which keeps the two paired; the click
// is dropped because the button no longer accepts it.
TEST_F(PointerTest, ReleaseIsReportedWhenTheButtonTurnsUninteractableWhileHeld) {
  Counted b = MakeButton("Sprint", nullptr, 0, 0, 100, 100);
  Wire(b);
  Down(50, 50);
  b.button->interactable = false;
  Up(50, 50);
  EXPECT_EQ(b.downs, 1);
  EXPECT_EQ(b.ups, 1);
  EXPECT_EQ(b.clicks, 0);
}

// Each finger keeps its own pressed button. Lifting finger 1 clicks "B" and leaves "A" held until
// finger 0 lifts.
TEST_F(PointerTest, TwoFingersPressTwoButtons) {
  Counted a = MakeButton("A", nullptr, 0, 0, 100, 100);
  Counted b = MakeButton("B", nullptr, 200, 0, 100, 100);
  Wire(a);
  Wire(b);
  Input::QueueTouch(0, TouchPhase::Began, {50, 50});
  Input::QueueTouch(1, TouchPhase::Began, {250, 50});
  Frame();
  EXPECT_TRUE(a.button->isPressed());
  EXPECT_TRUE(b.button->isPressed());
  Up(250, 50, 1);
  EXPECT_EQ(b.clicks, 1);
  EXPECT_TRUE(a.button->isPressed());
  Up(50, 50, 0);
  EXPECT_EQ(a.clicks, 1);
}

// Clicks the button through its handler with no touch involved. The return value tells whether the
// click was taken, and the final count of 2 confirms that the refused calls did not reach onClick.
TEST_F(PointerTest, ClickByHandlerRespectsInteractableAndBlocker) {
  Counted b = MakeButton("StartButton", nullptr, 0, 0, 100, 100);
  Wire(b);
  auto handlers = b.button->gameObject().GetComponents<PointerClickHandler>();
  ASSERT_EQ(handlers.size(), 1u);
  EXPECT_TRUE(handlers[0]->OnPointerClick());
  EXPECT_EQ(b.clicks, 1);

  b.button->interactable = false;
  EXPECT_FALSE(handlers[0]->OnPointerClick());
  b.button->interactable = true;

  // This blocker sits on an object with neither a canvas nor a rectangle, and it still blocks for
  // as long as it is active.
  SceneObject* blocker = engine.CreateObject("TransitionBlocker");
  blocker->AddComponent<InputBlocker>();
  EXPECT_TRUE(InputBlocker::IsBlocking());
  EXPECT_FALSE(handlers[0]->OnPointerClick());
  blocker->SetActive(false);
  EXPECT_FALSE(InputBlocker::IsBlocking());
  EXPECT_TRUE(handlers[0]->OnPointerClick());
  b.button->gameObject().SetActive(false);
  EXPECT_FALSE(handlers[0]->OnPointerClick());
  EXPECT_EQ(b.clicks, 2);
}

TEST_F(PointerTest, InputBlockerSwallowsTouchesBelowIt) {
  Counted below = MakeButton("below", nullptr, 0, 0, 100, 100);
  Wire(below);
  // The blocker is on a canvas above the button but far from the touch at (50, 50), so it is its
  // presence and not its area that stops the press.
  SceneObject* overlay = engine.CreateObject("Overlay");
  overlay->AddComponent<Canvas>()->sortOrder = 10;
  SceneObject* blocker = Box("blocker", overlay, 1500, 1000, 10, 10);  // placement does not matter
  blocker->AddComponent<InputBlocker>();
  Down(50, 50);
  Up(50, 50);
  EXPECT_EQ(below.downs, 0);
  EXPECT_EQ(below.clicks, 0);

  blocker->SetActive(false);
  Down(50, 50);
  Up(50, 50);
  EXPECT_EQ(below.clicks, 1);
}

// ---- toggles

TEST_F(PointerTest, ToggleFlipsOnClickAndShowsItsMark) {
  // The toggle starts on, goes off by touch and on again through the handler, which gives the two
  // recorded changes. The mark's enabled state follows the value even when the change is made
  // without a notice.
  SceneObject* obj = ImageBox("Vibration", nullptr, 0, 0, 100, 100);
  auto* mark = ImageBox("mark", obj, 0, 0, 10, 10)->GetComponent<Image>();
  auto* toggle = obj->AddComponent<Toggle>();
  toggle->graphic = mark->ref<Graphic>();
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool v) { changes.push_back(v); });
  EXPECT_TRUE(toggle->isOn());
  Down(50, 50);
  Up(50, 50);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(mark->enabled());
  EXPECT_TRUE(toggle->OnPointerClick());
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(mark->enabled());
  toggle->SetIsOn(true);  // no change, no notice
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->enabled());
  toggle->interactable = false;
  EXPECT_FALSE(toggle->OnPointerClick());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// ---- sliders

TEST_F(PointerTest, SliderFollowsThePointerClampedWithPressAndRelease) {
  // Track from x = 100 to 500.
  SceneObject* obj = ImageBox("sfxSlider", nullptr, 100, 100, 400, 40);
  SceneObject* fill = Box("fill", obj, 0, 0, 0, 0);
  auto* slider = obj->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>()->ref<RectTransform>();
  std::vector<float> values;
  std::vector<std::string> order;
  slider->onValueChanged.AddListener([&](float v) {
    values.push_back(v);
    order.push_back("value");
  });
  slider->onPointerDown.AddListener([&] { order.push_back("down"); });
  slider->onPointerUp.AddListener([&] { order.push_back("up"); });

  // The value is the pointer's distance along the track, (200 - 100) / 400 = 0.25. It is set
  // before the press is reported, so a listener on onPointerDown already reads the new value.
  Down(200, 120);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_TRUE(slider->isPressed());
  MoveTo(202, 150);  // any move drags a slider, and the height does not matter
  EXPECT_FLOAT_EQ(slider->value(), 0.255f);
  // (900 - 100) / 400 would be 2, so the value stops at 1. Going on to 950 changes nothing and
  // sends no notice, which is why four values are recorded for five positions.
  MoveTo(900, 120);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  MoveTo(950, 120);  // still 1: no notice
  MoveTo(0, 120);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  Up(0, 120);
  EXPECT_FALSE(slider->isPressed());
  MoveTo(300, 120);  // released: moves are no drags
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);

  ASSERT_EQ(values.size(), 4u);
  EXPECT_FLOAT_EQ(values[0], 0.25f);
  EXPECT_FLOAT_EQ(values[1], 0.255f);
  EXPECT_FLOAT_EQ(values[2], 1.0f);
  EXPECT_FLOAT_EQ(values[3], 0.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"value", "down", "value", "value", "value", "up"}));
  // The fill's right anchor holds the value itself, so the bar covers that fraction of the
  // slider's width.
  EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.0f);

  // Values set from code are clamped as well. 7 becomes 1 and -3 becomes 0, each with a notice,
  // which brings the count from 4 to 6; the silent setter adds none.
  slider->SetValue(7);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 1.0f);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(values.size(), 6u);
}

// ---- drags

struct DragRecorder {
  std::vector<std::string> log;
  // The listeners keep this recorder's address, so it must not move and must outlive the events.
  // `what` is stored as a bare pointer, which works because string literals last for the whole
  // program.
  void Wire(DragEvents* d) {
    auto rec = [this](const char* what) {
      return [this, what](const PointerEventData& e) {
        char b[96];
        std::snprintf(b, sizeof b, "%s press(%g,%g) at(%g,%g)", what, e.pressPosition.x, e.pressPosition.y,
                      e.position.x, e.position.y);
        log.push_back(b);
      };
    };
    d->onBeginDrag.AddListener(rec("begin"));
    d->onDrag.AddListener(rec("drag"));
    d->onEndDrag.AddListener(rec("end"));
  }
};

// The first move is about 5.8 units from the press and starts nothing. The second passes the
// threshold and sends both "begin" and "drag" from that one move. The press position stays where
// the finger went down, and the release ends the drag at its own position without another "drag".
TEST_F(PointerTest, DragEventsCarryPressAndCurrentPositions) {
  SceneObject* panel = ImageBox("panelHolder", nullptr, 0, 0, 1000, 500);
  DragRecorder r;
  r.Wire(panel->AddComponent<DragEvents>());
  Down(500, 200);
  MoveTo(495, 203);  // under the threshold: no drag yet
  EXPECT_TRUE(r.log.empty());
  MoveTo(400, 210);
  MoveTo(300, 260);
  Up(290, 260);
  const std::vector<std::string> expected = {"begin press(500,200) at(400,210)", "drag press(500,200) at(400,210)",
                                             "drag press(500,200) at(300,260)", "end press(500,200) at(290,260)"};
  EXPECT_EQ(r.log, expected);
}

// The panel above the button takes the drag after a move of 30. The button gets its release at
// that moment, so lifting the finger back over it must add neither a click nor a second release.
// The three log entries are begin, drag and end.
TEST_F(PointerTest, DragTakenAboveAButtonCancelsItsClick) {
  SceneObject* panel = ImageBox("panel", nullptr, 0, 0, 1000, 500);
  DragRecorder r;
  r.Wire(panel->AddComponent<DragEvents>());
  Counted b = MakeButton("GameButton", panel, 100, 100, 200, 100);
  Wire(b);
  Down(150, 150);
  MoveTo(180, 150);
  EXPECT_EQ(b.ups, 1);  // the press ends when the drag begins
  EXPECT_FALSE(b.button->isPressed());
  Up(150, 150);
  EXPECT_EQ(b.clicks, 0);
  EXPECT_EQ(b.ups, 1);
  EXPECT_EQ(r.log.size(), 3u);
  // A small wobble stays a click.
  Down(150, 150);
  MoveTo(155, 152);
  Up(155, 152);
  EXPECT_EQ(b.clicks, 1);
}

// ---- scroll areas

struct ScrollTest : PointerTest {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  SceneObject* pager = nullptr;
  DragRecorder pagerLog;
  // A 300-high view at (100,100) inside a pager; content 1000 high, top at the view's top.
  void SetUp() override {
    // The pager is an ancestor of the view and listens for drags too. An empty pagerLog therefore
    // shows that the scroll area kept a drag, and a filled one that it let the drag pass up.
    pager = ImageBox("pager", nullptr, 0, 0, 1920, 1080);
    pagerLog.Wire(pager->AddComponent<DragEvents>());
    SceneObject* view = ImageBox("scrollView", pager, 100, 100, 400, 300);
    scroll = view->AddComponent<ScrollRect>();
    SceneObject* c = Box("content", view, 0, 0, 0, 0);
    content = c->GetComponent<RectTransform>();
    // Anchored to the view's top edge, the content hangs 1000 down from it. Its top starts at y =
    // 400, where the view ends, and its bottom is at -600.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->offsetMin = {0, -1000};
    content->offsetMax = {0, 0};
    scroll->content = content->ref<RectTransform>();
  }
  // Rests at 400 and can rise to 1100, where the content's bottom meets the view's bottom at y =
  // 100.
  float ContentTop() { return content->worldRect().y + content->worldRect().h; }
};

// The content can travel 1000 - 300 = 700, and the normalized position falls from 1 at the top to
// 0 at the bottom. A top at 750 is 350 of travel, hence 0.5. The finger's 860 up to y = 1060 asks
// for more than 700 and is cut off there. Positions set from code are clamped in the same way, so
// -4 acts as 0.
TEST_F(ScrollTest, DragScrollsTheContentWithinRange) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  Down(300, 200);
  MoveTo(300, 250);
  EXPECT_FLOAT_EQ(ContentTop(), 450);  // followed the finger 50 up
  MoveTo(300, 550);
  EXPECT_FLOAT_EQ(ContentTop(), 750);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f - 350.0f / 700.0f);
  MoveTo(300, 1060);
  EXPECT_FLOAT_EQ(ContentTop(), 1100);  // the bottom reached the view's bottom
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  MoveTo(300, -900);
  EXPECT_FLOAT_EQ(ContentTop(), 400);  // the top cannot go below the view's top
  Up(300, -900);
  EXPECT_TRUE(pagerLog.log.empty());

  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(ContentTop(), 750);
  scroll->SetVerticalNormalizedPosition(-4);
  EXPECT_FLOAT_EQ(ContentTop(), 1100);
}

TEST_F(ScrollTest, ShortContentStaysAtTheTopAndOutOfRangeContentIsPulledBack) {
  content->offsetMin = {0, 300};
  content->offsetMax = {0, 500};  // 200 high, shorter than the view, and moved far up
  // No drag takes place; a plain frame brings the content back from a top of 900. With content
  // shorter than the view there is no travel to measure, and the position reads 1.
  Frame();
  EXPECT_FLOAT_EQ(ContentTop(), 400);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

// With `vertical` off the view leaves the drag alone, so the content stays put and the pager logs
// begin, drag and end.
TEST_F(ScrollTest, SwitchedOffAreaLetsDragsReachThePager) {
  scroll->vertical = false;
  Down(300, 200);
  MoveTo(100, 260);
  Up(100, 260);
  EXPECT_FLOAT_EQ(ContentTop(), 400);
  ASSERT_EQ(pagerLog.log.size(), 3u);
  EXPECT_EQ(pagerLog.log.back(), "end press(300,200) at(100,260)");
}

TEST_F(ScrollTest, ButtonsInTheContentClickOnlyWithoutScrolling) {
  // The content's bottom is at -600, so a row 900 above it covers y 300 to 400, the topmost part
  // of the view.
  Counted b = MakeButton("row", &content->gameObject(), 0, 900, 400, 100);  // the top row
  Wire(b);
  Down(200, 350);
  Up(200, 350);
  EXPECT_EQ(b.clicks, 1);
  Down(200, 350);
  // A move of 30 is enough to start scrolling. The click is lost and the content's top goes from
  // 400 to 430.
  MoveTo(200, 380);
  Up(200, 380);
  EXPECT_EQ(b.clicks, 1);
  EXPECT_FLOAT_EQ(ContentTop(), 430);
}

}  // namespace
}  // namespace uitest
