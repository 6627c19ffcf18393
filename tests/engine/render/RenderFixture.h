#pragma once
// An engine with an off-screen render system, a temporary asset folder for test
// pictures, and a camera that maps one world unit to one logical pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {

inline ::testing::AssertionResult Near(const Color& got, const Color& want, int tolerance = 12) {
  auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
  int worst = std::max({d(got.R8(), want.R8()), d(got.G8(), want.G8()), d(got.B8(), want.B8())});
  if (worst <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got rgb(" << int(got.R8()) << "," << int(got.G8()) << "," << int(got.B8())
                                       << ") want rgb(" << int(want.R8()) << "," << int(want.G8()) << ","
                                       << int(want.B8()) << ")";
}

inline float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A driver named in the environment wins. Under AddressSanitizer the offscreen
    // driver's EGL loading leaks, so those builds default to "dummy" (software).
#if defined(__SANITIZE_ADDRESS__)
    setenv("SDL_VIDEODRIVER", "dummy", 0);
#else
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
#endif
    dir_ = std::filesystem::temp_directory_path() / ("zanshin-render-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine_ = std::make_unique<Engine>();
    render_ = std::make_unique<RenderSystem>();
    std::string error;
    ASSERT_TRUE(render_->Init({.backend = RenderOptions::Backend::Offscreen}, &error)) << error;
    render_->SetAssetRoot(dir_.string());
    engine_->AddSystem(render_.get());
  }
  void TearDown() override {
    render_.reset();
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }

  void WriteAsset(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir_ / file).parent_path());
    std::ofstream(dir_ / file) << text;
    SpriteAssets::Clear();
  }
  // A solid rectangle SVG of w x h user units.
  void WriteSolidSvg(const std::string& name, const std::string& fill, int w = 10, int h = 10) {
    WriteAsset(name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                                  "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " +
                                  std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) +
                                  "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>");
  }

  // One world unit per logical pixel, world (0, 0) at the frame's bottom-left.
  Camera* PixelCamera(const Color& background = Color::Black()) {
    auto* o = engine_->CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform.localPosition = {960.0f, 540.0f, -10.0f};
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 540.0f;
    cam->backgroundColor = background;
    return cam;
  }

  SpriteRenderer* Sprite(const std::string& name, glm::vec2 pos, glm::vec2 size, int layer = 0) {
    auto* o = engine_->CreateObject(name);
    o->layer = layer;
    o->transform.localPosition = {pos, 0.0f};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = name;
    s->size = size;
    return s;
  }

  // A pixel of the last frame at world (x, y) under PixelCamera.
  Color At(float x, float y) { return render_->ReadPixel(int(x), 1080 - 1 - int(y)); }

  std::filesystem::path dir_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RenderSystem> render_;
};

}  // namespace engine::test
