#pragma once
// How the platform services start, from the command line: the video ads can be
// switched off, every provider can be made to fail to start (to try the game
// without them), and the leaderboards rank the named local profile.
#include <string>

namespace zanshin {

struct ServiceOptions {
  static inline bool adsOff = false;
  static inline bool failToStart = false;
  static inline std::string profile = "default";
  // The online leaderboards of a zanshin-server instead of this computer's.
  static inline bool online = false;
  static inline std::string server;

  static void Reset() {
    adsOff = false;
    failToStart = false;
    profile = "default";
    online = false;
    server.clear();
  }
};

}  // namespace zanshin
