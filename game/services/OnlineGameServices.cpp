/*
 * Talks to the leaderboard server over HTTP from one worker thread, so a slow answer does not hold
 * the frame. Calls queue jobs with Post; Work runs them one at a time with its own Net, which
 * holds the connection and the token, and ToMain queues results until DeliverCallbacks runs them.
 * mutex_ guards both queues, the busy count, the stop flag and the last verdict, while signedIn_
 * belongs to the main thread. Replays go out through SendShelf, which lists in a file the runs
 * already settled.
 */
#include "game/services/OnlineGameServices.h"

#include <httplib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/app/Replay.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/services/ReplayShelf.h"

namespace zanshin {

namespace {

constexpr const char* kTokenFile = "online.json";
constexpr const char* kSentFile = "sent.txt";

// A missing file, or one longer than max, reads as empty text; for the token file that parses to a
// non-object, and Initialize registers the profile.
std::string ReadFile(const std::filesystem::path& p, size_t max) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(p, ec);
  if (ec || size > max) return {};
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Written whole and readable by the player alone: the token is a secret.
bool WriteSecret(const std::filesystem::path& p, const std::string& text) {
  // Filled under another name and renamed at the end, so a write that breaks off leaves the
  // previous file as it was.
  const std::filesystem::path tmp = p.string() + ".part";
  {
    std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
    ::chmod(tmp.c_str(), 0600);
    out << text;
    // Flushed first, so that a full disk shows in the stream's state before the rename.
    out.flush();
    if (!out) return false;
  }
  ::chmod(tmp.c_str(), 0600);
  std::error_code ec;
  std::filesystem::rename(tmp, p, ec);
  return !ec;
}

}  // namespace

// The worker's side: the connection and the profile's token.
struct OnlineGameServices::Net {
  httplib::Client client;
  std::string token;
  explicit Net(const std::string& url) : client(url) {
    // These limits bound how long a silent server can hold the worker, and with it the jobs queued
    // behind.
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(5, 0);
    client.set_write_timeout(5, 0);
  }
  // A JSON answer, or null when the server did not answer with one.
  nlohmann::json Get(const std::string& path, int& status) {
    auto res = client.Get(path.c_str());
    // Status 0 stands for no HTTP answer at all. A body that is not JSON gives a discarded value,
    // not an exception, so callers test is_object() before reading.
    status = res ? res->status : 0;
    return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
  }
  nlohmann::json PostJson(const std::string& path, const nlohmann::json& body, int& status) {
    auto res = client.Post(path.c_str(), body.dump(), "application/json");
    status = res ? res->status : 0;
    return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
  }
};

OnlineGameServices::OnlineGameServices(std::string serverUrl, std::string profile, std::filesystem::path dataDir)
    : server_(std::move(serverUrl)), profile_(std::move(profile)), dataDir_(std::move(dataDir)) {
  worker_ = std::thread([this] { Work(); });
}

OnlineGameServices::~OnlineGameServices() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Work empties the queue before it obeys stop_, so the join waits for jobs already posted.
  worker_.join();
}

void OnlineGameServices::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void OnlineGameServices::ToMain(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  toMain_.push_back(std::move(call));
}

void OnlineGameServices::Work() {
  Net net(server_);
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // False means half a minute passed with nothing queued, the moment to probe a server marked
      // away.
      const bool woken = wake_.wait_for(lock, std::chrono::seconds(30), [&] { return stop_ || !jobs_.empty(); });
      if (stop_ && jobs_.empty()) return;
      if (!woken) {
        if (!away_) continue;
        // The server was away: is it back? Then the page offers the sign-in again
        // and the shelf goes out.
        lock.unlock();
        int status = 0;
        net.Get("/v1/health", status);
        if (status == 200) {
          away_ = false;
          // A token can be held although the sign-in failed: Initialize takes it from the file
          // before asking for the server's health.
          if (!net.token.empty()) SendShelf(net);
        }
        continue;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Counted under the same lock as the pop, so Flush cannot take a running job for a finished
      // one.
      ++busy_;
    }
    // Run without the lock, because jobs call ToMain, which takes the same mutex.
    job(net);
    {
      std::lock_guard lock(mutex_);
      --busy_;
    }
    wake_.notify_all();
  }
}

// False when the time runs out first. Results still wait in toMain_ until DeliverCallbacks is
// called.
bool OnlineGameServices::Flush(double seconds) {
  std::unique_lock lock(mutex_);
  return wake_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return jobs_.empty() && busy_ == 0; });
}

std::string OnlineGameServices::LastVerdict() const {
  std::lock_guard lock(const_cast<std::mutex&>(mutex_));
  return lastVerdict_;
}

void OnlineGameServices::DeliverCallbacks() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so the calls run unlocked: a sign-in's answer may ask for scores at once, and
    // Post takes this mutex.
    due.swap(toMain_);
  }
  for (auto& call : due) call();
}

void OnlineGameServices::Initialize(std::function<void(bool, const std::string&)> done) {
  Post([this, done = std::move(done)](Net& net) {
    const std::filesystem::path file = dataDir_ / kTokenFile;
    nlohmann::json kept = nlohmann::json::parse(ReadFile(file, 4096), nullptr, false);
    std::string why;
    // A kept token counts only for the same server and name; otherwise the profile is registered
    // and the file replaced.
    if (kept.is_object() && kept.value("server", "") == server_ && kept.value("name", "") == profile_) {
      net.token = kept.value("token", "");
      int status = 0;
      net.Get("/v1/health", status);
      if (status != 200) why = "the leaderboard server does not answer";
    } else {
      int status = 0;
      nlohmann::json answer = net.PostJson("/v1/profiles", {{"name", profile_}}, status);
      if (status == 201 && answer.is_object() && answer.contains("token")) {
        net.token = answer["token"].get<std::string>();
        if (!WriteSecret(file, nlohmann::json{{"server", server_}, {"name", profile_}, {"token", net.token}}.dump()))
          why = "the profile's token could not be kept";
      } else if (status == 0) {
        why = "the leaderboard server does not answer";
      } else {
        why = answer.is_object() ? answer.value("error", "the server refused the profile")
                                 : "the server refused the profile";
      }
    }
    const bool ok = why.empty();
    // Compared as text, so the wording must match the assignments above. A refusal leaves away_
    // false, and CanSignIn stays true.
    away_ = why == "the leaderboard server does not answer";
    if (ok) SendShelf(net);
    ToMain([this, ok, why, done] {
      // Set on the main thread, where it is read, and before done, whose handler may ask
      // PlayerName(), empty until this is true.
      signedIn_ = ok;
      engine::Trace::Emit("gameServices", {{"op", "signIn"}, {"ok", ok}, {"profile", profile_}, {"online", true}});
      if (done) done(ok, why);
    });
  });
}

void OnlineGameServices::ShowLeaderboardUI() {
  engine::Trace::Emit("gameServices", {{"op", "showLeaderboards"}, {"shown", false}});
}

void OnlineGameServices::ReportScore(const std::string& leaderboard, int64_t value) {
  engine::Trace::Emit("leaderboard", {{"name", leaderboard}, {"value", value}, {"stored", false}, {"online", true}});
}

void OnlineGameServices::LoadLocalUserScore(const std::string& leaderboard, bool scoped, ScoreAnswer answer) {
  Post([this, leaderboard, scoped, answer = std::move(answer)](Net& net) {
    std::optional<LeaderboardScore> score;
    int status = 0;
    const nlohmann::json ranks =
        net.Get("/v1/profiles/" + profile_ + "/ranks?scope=" + (scoped ? "week" : "all"), status);
    // A failed request, or a board absent from the answer, leaves score empty. An entry with value
    // 42 and rank 3 gives exactly those.
    if (status == 200 && ranks.is_object() && ranks.contains("ranks") && ranks["ranks"].is_object()) {
      const auto entry = ranks["ranks"].find(leaderboard);
      if (entry != ranks["ranks"].end() && entry->is_object())
        score = LeaderboardScore{entry->value("value", int64_t{0}), static_cast<int32_t>(entry->value("rank", 0))};
    }
    ToMain([leaderboard, score, answer] {
      if (answer) answer(leaderboard, score);
    });
  });
}

void OnlineGameServices::SubmitRun(const std::filesystem::path& replayFile) {
  (void)replayFile;  // the shelf holds it; everything not yet taken is sent in order
  Post([this](Net& net) {
    // Without a token the run stays on the shelf until Initialize obtains one and sends it.
    if (!net.token.empty()) SendShelf(net);
  });
}

void OnlineGameServices::SendShelf(Net& net) {
  namespace fs = std::filesystem;
  ReplayShelf::Wait();
  const fs::path shelf = ReplayShelf::Folder(), sentFile = shelf / kSentFile;
  std::set<std::string> sent;
  {
    std::istringstream lines(ReadFile(sentFile, 1 << 20));
    for (std::string line; std::getline(lines, line);) sent.insert(line);
  }
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(shelf, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("run-", 0) == 0 && it->path().extension() == ".json" && !sent.count(name))
      files.push_back(it->path());
  }
  // Directory order is unspecified; sorting by name gives the runs a fixed order.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    const std::string text = ReadFile(f, engine::Replay::kMaxBytes);
    engine::Replay replay;
    std::string why;
    bool taken = false;
    if (!engine::ParseReplay(text, replay, why)) {
      taken = true;  // not a replay any server would take: never sent
    } else {
      int status = 0;
      const nlohmann::json answer = net.PostJson(
          "/v1/runs",
          {{"name", profile_}, {"token", net.token}, {"seed", replay.seed}, {"replay", text}, {"claim", replay.claim}},
          status);
      // These statuses mean try later: after a 503 the run stays unlisted, while a 400 counts as
      // settled and is not sent again. Only status 0 marks the server away; after a 429 or 5xx the
      // next SubmitRun or Initialize tries again.
      if (status == 0 || status >= 500 || status == 429) {
        away_ = status == 0;
        ToMain([] { engine::Trace::Emit("gameServices", {{"op", "submitRun"}, {"ok", false}, {"why", "no answer"}}); });
        return;  // the server is away: the rest waits with this one
      }
      taken = true;
      std::string verdict = status == 202        ? "pending"
                            : answer.is_object() ? answer.value("error", "refused")
                                                 : "refused";
      {
        std::lock_guard lock(mutex_);
        lastVerdict_ = verdict;
      }
      const long long id = status == 202 && answer.is_object() ? answer.value("id", 0LL) : 0;
      ToMain([status, id] {
        engine::Trace::Emit("gameServices",
                            {{"op", "submitRun"}, {"ok", status == 202}, {"status", status}, {"run", id}});
      });
    }
    if (taken) {
      // Listed one by one as they settle, so runs already answered are not repeated when a later
      // one ends the loop.
      std::ofstream out(sentFile, std::ios::app);
      out << f.filename().string() << '\n';
    }
  }
}

}  // namespace zanshin
