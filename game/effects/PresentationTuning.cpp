#include "game/effects/PresentationTuning.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin {

float PresentationFloat(std::string_view path, float fallback, double lo, double hi) {
  const nlohmann::json* node = &Tuning("presentation");
  std::string rest(path);
  for (;;) {
    auto dot = rest.find('.');
    std::string key = rest.substr(0, dot);
    if (!node->is_object()) return fallback;
    auto it = node->find(key);
    if (it == node->end()) return fallback;
    node = &*it;
    if (dot == std::string::npos) break;
    rest = rest.substr(dot + 1);
  }
  return RangedFloat(node, path, fallback, lo, hi);
}

}  // namespace zanshin
