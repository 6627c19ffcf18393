/*
 * Builds the ad, review and leaderboard providers, reading ServiceOptions at the moment of each
 * call, so the options have to be set before. The failing ad and review providers queue their
 * refusal in PendingCallbacks, and it reaches the caller only if DeliverCallbacks() keeps being
 * called. The leaderboards try the online service first where it is compiled in, and end at the
 * local one.
 */
#include "game/services/ServiceProviders.h"

#include "engine/core/Log.h"
#ifdef ZANSHIN_ONLINE
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/Storage.h"
#include "game/services/OnlineGameServices.h"
#endif
#include "game/services/ServiceOptions.h"

namespace zanshin {

namespace {

constexpr const char* kNotStarted = "the service could not be reached";

class FailingAdService : public AdService {
 public:
  void Initialize(const std::string&, bool, AdListener* listener) override {
    if (!listener) return;
    // The bare pointer is held until delivery, so the listener has to live at least that long.
    pending_.Post([listener] { listener->OnInitializationFailed(kNotStarted); });
  }
  bool IsReady(const std::string&) override { return false; }
  void Show(const std::string&) override {}
  void DeliverCallbacks() override { pending_.Deliver(); }

 private:
  PendingCallbacks pending_;
};

class FailingReviewPrompt : public ReviewPrompt {
 public:
  void Initialize(std::function<void(bool, const std::string&)> done) override {
    // The callback is moved into the queue, and an empty one is caught at delivery.
    pending_.Post([done = std::move(done)] {
      if (done) done(false, kNotStarted);
    });
  }
  void RequestReview() override { engine::Log::Info("Review prompt: not started; the request is dropped"); }
  void DeliverCallbacks() override { pending_.Deliver(); }

 private:
  PendingCallbacks pending_;
};

}  // namespace

std::unique_ptr<AdService> MakeAdService(LocalAdService::VideoBuilder buildVideo) {
  if (ServiceOptions::failToStart) return std::make_unique<FailingAdService>();
  return std::make_unique<LocalAdService>(std::move(buildVideo), ServiceOptions::adsOff);
}

std::unique_ptr<ReviewPrompt> MakeReviewPrompt(LocalReviewPrompt::PanelBuilder buildPanel) {
  if (ServiceOptions::failToStart) return std::make_unique<FailingReviewPrompt>();
  return std::make_unique<LocalReviewPrompt>(std::move(buildPanel));
}

std::unique_ptr<GameServices> MakeGameServices() {
#ifdef ZANSHIN_ONLINE
  // failToStart outranks online: with both set, the local provider below does the failing.
  if (ServiceOptions::online && !ServiceOptions::failToStart) {
    std::string server = ServiceOptions::server;
    if (server.empty()) {
      // The server the profile's token was issued by.
      std::ifstream kept(engine::Storage::DataDir() / "online.json");
      // With exceptions off, a missing or malformed file parses to a discarded value, which is no
      // object, and the server stays empty.
      const nlohmann::json j = nlohmann::json::parse(kept, nullptr, false);
      if (j.is_object() && j.value("server", "").rfind("http", 0) == 0) server = j.value("server", "");
    }
    if (!server.empty())
      return std::make_unique<OnlineGameServices>(server, ServiceOptions::profile, engine::Storage::DataDir());
    // Not an error for the caller: control falls through to the local provider.
    engine::Log::Warning("Online leaderboards: no server given (--server URL); the local boards are used");
  }
#endif
  // The local provider fails to start by itself: signed out for good, and its
  // reports still traced as going nowhere.
  return std::make_unique<LocalGameServices>(ServiceOptions::profile, ServiceOptions::failToStart);
}

}  // namespace zanshin
