/*
 * Runs UI tests one frame at a time against real input and interface systems, without a window. A
 * test builds boxes under the canvas, then each touch helper queues one event and runs one frame,
 * so its effects can be checked as soon as the helper returns. Drawing is checked apart from this,
 * through a painter that turns each call into a line of text in call order. Input and the safe
 * area are static state shared by all tests in the process, so the fixture resets them on both
 * entry and exit.
 */
#pragma once
// A canvas on a 1920x1080 screen (canvas units = pixels, both with origin
// bottom-left), with the input and interface systems running, and helpers to build
// rectangles and to touch the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

// Records what the canvas draws.
struct RecordingPainter : Painter {
  std::vector<std::string> calls;
  glm::vec2 Size() const override { return {1920, 1080}; }
  // %g drops trailing zeros, so a box at 10, 20 sized 100.5 by 40 reads "(10,20,100.5,40)".
  static std::string R(const RectF& r) {
    char b[96];
    std::snprintf(b, sizeof b, "(%g,%g,%g,%g)", r.x, r.y, r.w, r.h);
    return b;
  }
  static std::string C(const Color& c) {
    char b[64];
    std::snprintf(b, sizeof b, "#%02x%02x%02x%02x", c.R8(), c.G8(), c.B8(), c.A8());
    return b;
  }
  void FillRect(const RectF& r, const Color& c) override { calls.push_back("fill " + R(r) + " " + C(c)); }
  // The last, unnamed argument is left out of the recorded line, so a test cannot see it there.
  void DrawSprite(const std::string& s, const RectF& r, const Color& c, float fillX, float) override {
    char b[32];
    std::snprintf(b, sizeof b, " fill=%g", fillX);
    calls.push_back("sprite " + s + " " + R(r) + " " + C(c) + b);
  }
  void DrawText(const std::string& t, const std::string& f, float px, const RectF& r, TextAlign a,
                const Color& c) override {
    char b[48];
    std::snprintf(b, sizeof b, " %gpx align=%d ", px, static_cast<int>(a));
    calls.push_back("text '" + t + "' font=" + f + b + R(r) + " " + C(c));
  }
  // Every byte is half the text size wide, so "abcd" at 20 px measures 40 by 20 whatever the font.
  glm::vec2 MeasureText(const std::string& t, const std::string&, float px) override {
    return {px * 0.5f * static_cast<float>(t.size()), px};
  }
  void PushClip(const RectF& r) override { calls.push_back("clip " + R(r)); }
  void PopClip() override { calls.push_back("unclip"); }
};

struct UiFixture : ::testing::Test {
  Engine engine;
  InputSystem input;
  UiSystem ui;
  SceneObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;

  UiFixture() {
    Input::Reset();
    Input::SetScreenSize({1920, 1080});
    Canvas::ResetSafeArea();
    engine.AddSystem(&input);
    engine.AddSystem(&ui);
    canvasObj = engine.CreateObject("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
  }
  // The systems are members declared after the engine and so are destroyed before it; they are
  // removed here while all three still exist.
  ~UiFixture() override {
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&input);
    Input::Reset();
    Input::SetScreenSize({1920, 1080});
    Canvas::ResetSafeArea();
  }

  // A rectangle anchored at its parent's bottom-left corner: x, y, w, h in the
  // parent's units.
  SceneObject* Box(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* o = engine.CreateObject(name, parent ? parent : canvasObj);
    auto* rt = o->AddComponent<RectTransform>();
    // With both anchors on one point the offsets are the corners themselves: 10, 20, 100, 40 gives
    // offsetMin 10, 20 and offsetMax 110, 60.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->offsetMin = {x, y};
    rt->offsetMax = {x + w, y + h};
    return o;
  }
  SceneObject* ImageBox(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* o = Box(name, parent, x, y, w, h);
    o->AddComponent<Image>();
    return o;
  }

  void Frame() { engine.Frame(1.0f / 60.0f); }
  // Each call costs a frame, so two fingers landing in the same frame need Input::QueueTouch
  // called twice before one Frame.
  void Touch(int id, TouchPhase phase, float x, float y) {
    Input::QueueTouch(id, phase, {x, y});
    Frame();
  }
  void Down(float x, float y, int id = 0) { Touch(id, TouchPhase::Began, x, y); }
  void MoveTo(float x, float y, int id = 0) { Touch(id, TouchPhase::Moved, x, y); }
  void Up(float x, float y, int id = 0) { Touch(id, TouchPhase::Ended, x, y); }
};

}  // namespace uitest
