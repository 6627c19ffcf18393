#pragma once
// Asks the platform for its review prompt after enough runs, and only after a good
// one. One for the whole run of the application (the first one wins and survives
// scene loads), reached as Manager<ReviewManager>(). The count is not stored. The
// prompt starts on the manager's first frame; its callbacks are handed over in the
// manager's frame tick.
//
//   UpdateCounter(isHighScore, currScore)   once per run, after the statistics took it
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "game/records/ReviewData.h"
#include "game/services/PlatformServices.h"

namespace zanshin {

class ReviewManager : public engine::Component {
 public:
  ReviewData data;

  // The platform's prompt, handed over before the first frame; none: never asked.
  void SetPrompt(std::unique_ptr<ReviewPrompt> prompt);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateCounter(bool isHighScore, int64_t currScore);
  // 70 % of the best score, any fraction counted upwards (best - 3 * best / 10).
  static int64_t CloseCutoff(int64_t best);

  std::string_view StateKey() const override { return registered_ ? "ReviewManager" : ""; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void Request();
  std::unique_ptr<ReviewPrompt> prompt_;
  bool registered_ = false;
};

}  // namespace zanshin
