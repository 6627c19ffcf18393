#pragma once
// How this session is played, from the command line: keyboard or touch controls.
namespace zanshin {

struct PlayControls {
  static inline bool keyboard = true;
};

}  // namespace zanshin
