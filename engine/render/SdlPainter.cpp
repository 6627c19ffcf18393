/*
 * Draws rectangles, sprites and text through one SDL renderer. A pass is BeginPass, the drawing
 * calls, then EndPass; the counter that BeginPass advances is the clock by which cached texts age.
 * Text goes from font name to file, to an opened font per size, to a white texture per string, and
 * is tinted when drawn. Sprite textures are borrowed from the render system, while fonts and text
 * textures belong to this object. Clips form a stack whose top is already the overlap of
 * everything pushed.
 */
#include "engine/render/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAssets.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Debian's fonts-dejavu-core installs here; other systems keep TrueType fonts nearby.
const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                    "/usr/share/fonts/dejavu", "/usr/local/share/fonts", "/system/fonts"};
constexpr const char* kDefaultFont = "DejaVuSans";
constexpr size_t kTextCacheLimit = 256;
// A text not drawn for this many passes (a second at 60 a second) is let go: most
// texts that change (the countdown, the score) never come back.
constexpr long long kTextIdlePasses = 60;

SDL_FRect ToSdl(const RectF& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }
}  // namespace

SdlPainter::SdlPainter(RenderSystem& system, SDL_Renderer* renderer) : system_(system), renderer_(renderer) {
  if (!TTF_WasInit()) TTF_Init();
}

// The renderer and SDL_ttf must both still be alive here, since the textures and fonts are
// released through them.
SdlPainter::~SdlPainter() {
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

// Searches an absolute path first, then the assets' fonts folder, then the system folders, so a
// font among the assets wins over an installed one. Each folder is tried with the plain name
// before the name plus ".ttf".
std::string SdlPainter::FindFont(const std::string& font) {
  std::string name = font.empty() ? kDefaultFont : font;
  std::error_code ec;
  std::vector<fs::path> tries;
  fs::path n(name);
  if (n.is_absolute()) tries.push_back(n);
  tries.push_back(fs::path(SpriteAssets::Root()) / "fonts" / n);
  tries.push_back(fs::path(SpriteAssets::Root()) / "fonts" / (name + ".ttf"));
  for (const char* dir : kFontFolders) {
    tries.push_back(fs::path(dir) / n);
    tries.push_back(fs::path(dir) / (name + ".ttf"));
  }
  for (auto& p : tries)
    if (fs::is_regular_file(p, ec)) return p.string();
  return {};
}

TTF_Font* SdlPainter::Font(const std::string& font, int size) {
  auto key = std::make_pair(font, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::string path = FindFont(font);
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
  if (!f) Log::Warning("Font not found: " + (font.empty() ? std::string(kDefaultFont) : font));
  // A failure is stored as null too, so a missing font is searched for and warned about once per
  // size, not on every draw.
  fonts_[key] = f;
  return f;
}

// Null means empty text or a failed step. Otherwise the pointer is to a map node, which later
// insertions don't move; it holds until the entry is dropped, and entries used in the current pass
// are not.
SdlPainter::TextTexture* SdlPainter::Text(const std::string& text, const std::string& font, int size) {
  auto key = std::make_tuple(text, font, size);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = pass_;
    return &it->second;
  }
  TTF_Font* f = Font(font, size);
  if (!f || text.empty()) return nullptr;
  // Rendered white once; colour and alpha come from the texture's modulation.
  SDL_Surface* s = text.find('\n') != std::string::npos
                       ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0)
                       : TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  // The limit triggers a clean-up rather than capping the cache. In pass 10 this drops texts last
  // used in pass 8 or earlier; if all 256 are newer, the cache grows past the limit.
  if (texts_.size() >= kTextCacheLimit) DropTextsIdleFor(1);
  TextTexture t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, s);
  t.w = s->w;
  t.h = s->h;
  t.lastUsed = pass_;
  SDL_FreeSurface(s);
  if (!t.texture) return nullptr;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  return &texts_.emplace(key, t).first->second;
}

glm::vec2 SdlPainter::Size() const {
  return {static_cast<float>(system_.logicalWidth()), static_cast<float>(system_.logicalHeight())};
}

void SdlPainter::FillRect(const RectF& r, const Color& c) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
  SDL_FRect fr = ToSdl(r);
  SDL_RenderFillRectF(renderer_, &fr);
}

void SdlPainter::DrawSprite(const std::string& sprite, const RectF& r, const Color& tint, float fillX, float rotation) {
  fillX = std::clamp(fillX, 0.0f, 1.0f);
  if (fillX <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
  // A picture wholly off the frame (a parked wipe) is neither drawn nor rasterised.
  if (OutsideFrame(TurnedBounds(r, rotation), Size())) {
    system_.PrefetchSprite(sprite, std::max(r.w, r.h));  // ready by the time it comes on
    return;
  }
  auto tex = system_.SpriteTexture(sprite, std::max(r.w, r.h));
  if (!tex.texture) return;
  SDL_SetTextureColorMod(tex.texture, tint.R8(), tint.G8(), tint.B8());
  SDL_SetTextureAlphaMod(tex.texture, tint.A8());
  // A fill of 0.25 on a texture 200 pixels wide copies its left 50 columns into the left quarter
  // of r, so the picture is cut, not squeezed. At least one column is kept so the source is not
  // empty.
  SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tex.width * fillX))), tex.height};
  SDL_FRect dst{r.x, r.y, r.w * fillX, r.h};
  // Rotate about the full rectangle's centre; positive turns counter-clockwise on screen.
  SDL_FPoint pivot{r.w * 0.5f, r.h * 0.5f};
  // SDL turns clockwise for positive angles, hence the minus. The pivot is relative to dst, which
  // fillX narrows: with r 100 wide and a fill of 0.3, dst is 30 wide but the pivot stays at 50.
  SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, -rotation, &pivot, SDL_FLIP_NONE);
  // The tint is stored on the borrowed texture, so it is undone before anyone else draws with it.
  SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.texture, 255);
}

void SdlPainter::DrawText(const std::string& text, const std::string& font, float sizePx, const RectF& r,
                          TextAlign align, const Color& c) {
  int size = std::max(1, static_cast<int>(std::lround(sizePx)));
  TextTexture* t = Text(text, font, size);
  if (!t) return;
  float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
  // Relies on the enum running in rows of three: value 5 gives column 2 and row 1, right and
  // middle.
  int col = static_cast<int>(align) % 3;  // left, centre, right
  int row = static_cast<int>(align) / 3;  // upper, middle, lower
  float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w;
  float y = row == 0 ? r.y : row == 1 ? r.y + (r.h - h) * 0.5f : r.y + r.h - h;
  SDL_SetTextureColorMod(t->texture, c.R8(), c.G8(), c.B8());
  SDL_SetTextureAlphaMod(t->texture, c.A8());
  SDL_FRect dst{std::round(x), std::round(y), w, h};
  SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

glm::vec2 SdlPainter::MeasureText(const std::string& text, const std::string& font, float sizePx) {
  int size = std::max(1, static_cast<int>(std::lround(sizePx)));
  TTF_Font* f = Font(font, size);
  if (!f) return {0.0f, 0.0f};
  // SDL_ttf's size call measures a single line, so text with line breaks is rendered through the
  // cache and its texture measured.
  if (text.find('\n') != std::string::npos) {
    if (TextTexture* t = Text(text, font, size)) return {static_cast<float>(t->w), static_cast<float>(t->h)};
    return {0.0f, 0.0f};
  }
  int w = 0, h = 0;
  TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(text.empty() ? TTF_FontHeight(f) : h)};
}

void SdlPainter::PushClip(const RectF& r) {
  RectF c = r;
  if (!clips_.empty()) {
    c = clips_.back().Intersect(r);
  }
  clips_.push_back(c);
  ApplyClip();
}

void SdlPainter::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlPainter::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const RectF& c = clips_.back();
  SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)), static_cast<int>(std::ceil(c.w)),
             static_cast<int>(std::ceil(c.h))};
  // This pixel lies outside the target, so nothing drawn can reach it.
  if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};  // an empty clip shows nothing
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::BeginPass() {
  ++pass_;
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlPainter::DropTextsIdleFor(long long passes) {
  for (auto it = texts_.begin(); it != texts_.end();)
    if (it->second.lastUsed < pass_ - passes) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
}

void SdlPainter::EndPass() {
  // The sweep runs on every 60th pass, so a text can outlive its 60 idle passes: one last drawn in
  // pass 61 survives the sweep at 120 and goes at 180.
  if (pass_ % kTextIdlePasses == 0) DropTextsIdleFor(kTextIdlePasses);
  if (!clips_.empty()) Log::Warning("Painter: unbalanced PushClip");
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
