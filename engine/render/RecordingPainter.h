#pragma once
// A Painter that only records its calls, for tests of whatever draws through a Painter.
// Text is measured with a fixed rule (0.6 x size per character, 1.2 x size per line) so
// layouts are predictable without fonts.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class RecordingPainter : public Painter {
 public:
  enum class Op { FillRect, DrawSprite, DrawText, PushClip, PopClip };
  struct Call {
    Op op;
    RectF rect;
    Color color;
    std::string name;  // sprite name, or the text
    std::string font;
    float size = 0;  // text size
    float fillX = 1;
    float rotation = 0;
    TextAlign align = TextAlign::UpperLeft;
    RectF clip;  // the clip in force (the whole target when none)
  };

  explicit RecordingPainter(glm::vec2 size = {1920.0f, 1080.0f}) : size_(size) {}

  glm::vec2 Size() const override { return size_; }
  void FillRect(const RectF& r, const Color& c) override { Add({Op::FillRect, r, c}); }
  void DrawSprite(const std::string& sprite, const RectF& r, const Color& tint, float fillX = 1.0f,
                  float rotation = 0.0f) override {
    Call c{Op::DrawSprite, r, tint, sprite};
    c.fillX = fillX;
    c.rotation = rotation;
    Add(c);
  }
  void DrawText(const std::string& text, const std::string& font, float sizePx, const RectF& r, TextAlign align,
                const Color& col) override {
    Call c{Op::DrawText, r, col, text, font, sizePx};
    c.align = align;
    Add(c);
  }
  glm::vec2 MeasureText(const std::string& text, const std::string& /*font*/, float sizePx) override {
    size_t longest = 0, lines = 1, cur = 0;
    for (char ch : text) {
      if (ch == '\n') {
        ++lines;
        cur = 0;
      } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {  // count UTF-8 code points
        longest = std::max(longest, ++cur);
      }
    }
    return {0.6f * sizePx * static_cast<float>(longest), 1.2f * sizePx * static_cast<float>(lines)};
  }
  void PushClip(const RectF& r) override {
    RectF c = r;
    if (!clips_.empty()) {
      c = clips_.back().Intersect(r);
    }
    clips_.push_back(c);
    Add({Op::PushClip, r});
  }
  void PopClip() override {
    if (!clips_.empty()) clips_.pop_back();
    Add({Op::PopClip});
  }

  const std::vector<Call>& calls() const { return calls_; }
  void Clear() {
    calls_.clear();
    clips_.clear();
  }
  // The recorded calls of one kind, in order.
  std::vector<Call> Calls(Op op) const {
    std::vector<Call> out;
    for (auto& c : calls_)
      if (c.op == op) out.push_back(c);
    return out;
  }
  int clipDepth() const { return static_cast<int>(clips_.size()); }

 private:
  void Add(Call c) {
    c.clip = clips_.empty() ? RectF{0, 0, size_.x, size_.y} : clips_.back();
    calls_.push_back(std::move(c));
  }
  glm::vec2 size_;
  std::vector<Call> calls_;
  std::vector<RectF> clips_;
};

}  // namespace engine
