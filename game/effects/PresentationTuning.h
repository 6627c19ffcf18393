#pragma once
// Values from assets/tuning/presentation.json, each with the code's own default for a
// missing or mistyped key.
#include <string_view>

namespace zanshin {

// `path` is "section.key" (one level of sections).
float PresentationFloat(std::string_view path, float fallback);

}  // namespace zanshin
