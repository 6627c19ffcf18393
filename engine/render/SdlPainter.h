#pragma once
// The Painter over the SDL renderer: draws into whatever target is current (the frame,
// during overlays). Text comes from SDL2_ttf; the default font is DejaVu Sans from the
// system's font folders.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class RenderSystem;

class SdlPainter : public Painter {
 public:
  SdlPainter(RenderSystem& system, SDL_Renderer* renderer);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  glm::vec2 Size() const override;
  void FillRect(const RectF& r, const Color& c) override;
  void DrawSprite(const std::string& sprite, const RectF& r, const Color& tint, float fillX = 1.0f,
                  float rotation = 0.0f) override;
  void DrawText(const std::string& text, const std::string& font, float sizePx, const RectF& r, TextAlign align,
                const Color& c) override;
  glm::vec2 MeasureText(const std::string& text, const std::string& font, float sizePx) override;
  void PushClip(const RectF& r) override;
  void PopClip() override;

  // Called at the start and end of each overlay pass.
  void BeginPass();
  void EndPass();
  // Texts held as textures now.
  size_t cachedTexts() const { return texts_.size(); }
  // The file of a font asset name ("" = the default font); empty when none is found.
  static std::string FindFont(const std::string& font);

 private:
  TTF_Font* Font(const std::string& font, int size);
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long long lastUsed = 0;
  };
  TextTexture* Text(const std::string& text, const std::string& font, int size);
  // Drops the texts last drawn more than `passes` passes ago.
  void DropTextsIdleFor(long long passes);
  void ApplyClip();

  RenderSystem& system_;
  SDL_Renderer* renderer_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, std::string, int>, TextTexture> texts_;
  std::vector<RectF> clips_;
  long long pass_ = 0;
};

}  // namespace engine
