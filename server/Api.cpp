/*
 * Turns HTTP requests into calls on a Store and a Verifier, and what they return into JSON
 * answers. A request first passes the count for its address, then reaches its route; a POST goes
 * on through ParseBody and Field, and each failed check ends the handler with Refuse. A run is
 * only stored here: the handler wakes the verifier and answers at once, and the client reads the
 * verdict later by id. The board routes share Since, which picks the period, and StandingJson. The
 * handlers hold references to the store and the verifier, so both must outlive the server's use of
 * them.
 */
#include "server/Api.h"

#include <httplib.h>
#include <sodium.h>

#include <cctype>
#include <chrono>
#include <iostream>
#include <map>
#include <mutex>

#include "engine/app/Replay.h"
#include "engine/core/JsonDepth.h"

namespace zanshin::server {

namespace {

constexpr int kMaxDepth = 8;
constexpr int kMaxTop = 100;

long long Now() { return static_cast<long long>(std::time(nullptr)); }

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}
void Refuse(httplib::Response& res, int status, const std::string& reason) { Answer(res, status, {{"error", reason}}); }

// Fills out with a JSON object, or sends the 400 itself and returns false, after which the caller
// just returns. The comma after Refuse drops its void result and yields the false.
bool ParseBody(const httplib::Request& req, httplib::Response& res, nlohmann::json& out) {
  // Deeper than any request of ours: refused before the parser sees it.
  if (!engine::JsonNestsWithin(req.body, kMaxDepth)) return Refuse(res, 400, "the request nests too deep"), false;
  // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
  // next.
  out = nlohmann::json::parse(req.body, nullptr, false);
  if (out.is_discarded() || !out.is_object()) return Refuse(res, 400, "the request is not a JSON object"), false;
  return true;
}

// A missing key and a value that is no string both read as empty, so one test covers either.
std::string Field(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return (it != j.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Text that is not 1 to 6 digits gives the fallback, while a number out of range is clamped: for
// top, between 1 and 100, 500 gives 100 and 0 gives 1, but -5 gives the default 10. The length cap
// keeps atoi from overflowing.
int IntParam(const httplib::Request& req, const char* key, int fallback, int lo, int hi) {
  if (!req.has_param(key)) return fallback;
  const std::string v = req.get_param_value(key);
  if (v.empty() || v.size() > 6 || !std::all_of(v.begin(), v.end(), ::isdigit)) return fallback;
  return std::clamp(std::atoi(v.c_str()), lo, hi);
}

// A sliding count per key over a window; the map is trimmed as it grows.
class RateLimit {
 public:
  RateLimit(int limit, int windowSeconds) : limit_(limit), window_(windowSeconds) {}
  bool Allow(const std::string& key) {
    std::lock_guard lock(mutex_);
    const long long now = Now();
    // Dropping the whole map bounds its memory, at the price of starting each key's count afresh.
    if (counts_.size() > 100000) counts_.clear();
    auto& [start, count] = counts_[key];
    // A new key holds two zeros, so its first call lands here and opens its window.
    if (now - start >= window_) {
      start = now;
      count = 0;
    }
    // Refused calls count too but leave start alone, so a busy key still gets a fresh count when
    // its window ends. With a limit of 30, the 30th call passes and the 31st does not.
    return ++count <= limit_;
  }

 private:
  int limit_, window_;
  std::mutex mutex_;
  std::map<std::string, std::pair<long long, int>> counts_;
};

nlohmann::json StandingJson(const Standing& s) {
  return {{"rank", s.rank}, {"name", s.name}, {"value", s.value}, {"run", s.run}};
}

// Returns 0 for scope=all and otherwise the moment weekSeconds ago, so a missing or unknown scope
// means the week. Handlers test for 0 to name the scope in their answers.
long long Since(const httplib::Request& req, const ApiLimits& limits) {
  return req.has_param("scope") && req.get_param_value("scope") == "all" ? 0 : Now() - limits.weekSeconds;
}

// An unkeyed BLAKE2b digest of the exact bytes: 32 bytes become 64 hex digits and a closing zero,
// hence an array of 65. One added space in the replay's text gives another hash.
std::string ReplayHash(const std::string& text) {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                     0);
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

}  // namespace

bool ValidProfileName(const std::string& name) {
  if (name.empty() || name.size() > 32) return false;
  // The parameter is unsigned because isalnum is undefined for the negative values a plain char
  // may hold.
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
}

void InstallRoutes(httplib::Server& server, Store& store, Verifier& verifier, const ApiLimits& limits) {
  // The counters are shared pointers because the handlers run long after this function has
  // returned; each lambda's copy keeps its counter alive.
  auto perAddress = std::make_shared<RateLimit>(limits.requestsPerMinutePerAddress, 60);
  auto perProfile = std::make_shared<RateLimit>(limits.submissionsPerMinutePerProfile, 60);
  auto registrations = std::make_shared<RateLimit>(limits.registrationsPerHourPerAddress, 3600);
  // The replay's text, the claim and a little more.
  server.set_payload_max_length(engine::Replay::kMaxBytes + (64 << 10));

  server.set_pre_routing_handler([perAddress](const httplib::Request& req, httplib::Response& res) {
    if (perAddress->Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    Refuse(res, 429, "too many requests from this address; try again in a minute");
    return httplib::Server::HandlerResponse::Handled;
  });
  // Handlers let exceptions such as DbError rise to here. Their text goes to the log, and the
  // client gets a fixed sentence.
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    try {
      std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      std::cerr << "zanshin-server: a request failed: " << e.what() << "\n";
    } catch (...) {}
    Refuse(res, 500, "the server could not answer; try again later");
  });

  server.Get("/v1/health", [&verifier](const httplib::Request&, httplib::Response& res) {
    Answer(res, 200,
           {{"ok", true},
            {"verified", verifier.verified()},
            {"verifyWallSeconds", verifier.busySeconds()},
            {"playbackCpuSeconds", verifier.playbackCpuSeconds()}});
  });

  server.Post("/v1/profiles", [&store, registrations](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json body;
    if (!ParseBody(req, res, body)) return;
    const std::string name = Field(body, "name");
    if (!ValidProfileName(name)) return Refuse(res, 400, "a profile name has 1 to 32 letters, digits, '-', '_' or '.'");
    // Counted after the name check, so a malformed name costs nothing, but before Register, so a
    // taken name does.
    if (!registrations->Allow(req.remote_addr)) return Refuse(res, 429, "too many new profiles from this address");
    auto token = store.Register(name);
    if (!token) return Refuse(res, 409, "that name is taken");
    Answer(res, 201, {{"name", name}, {"token", *token}});
  });

  server.Post("/v1/runs", [&store, &verifier, perProfile](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json body;
    if (!ParseBody(req, res, body)) return;
    const std::string name = Field(body, "name"), token = Field(body, "token"), text = Field(body, "replay");
    // The cheap tests come first, so Authenticate sees only well-formed names and tokens of 1 to
    // 128 bytes. All these failures share one answer, which does not tell which part was wrong.
    if (!ValidProfileName(name) || token.empty() || token.size() > 128 || !store.Authenticate(name, token))
      return Refuse(res, 401, "the token is not this profile's");
    // Counted after authentication, so requests with a wrong token do not use up the profile's
    // allowance.
    if (!perProfile->Allow(name)) return Refuse(res, 429, "too many runs from this profile; try again in a minute");
    engine::Replay replay;
    std::string why;
    if (!engine::ParseReplay(text, replay, why)) return Refuse(res, 400, "the replay is refused: " + why);
    const auto claim = body.find("claim");
    if (claim == body.end() || !claim->is_object()) return Refuse(res, 400, "the run has no claim");
    const auto seed = body.find("seed");
    // The type test must precede get, which would convert a negative or fractional number instead
    // of refusing it.
    if (seed == body.end() || !seed->is_number_unsigned() || seed->get<uint64_t>() != replay.seed)
      return Refuse(res, 400, "the replay's seed is not the claimed seed");
    auto id = store.AddRun(name, ReplayHash(text), text, *claim, Now());
    if (!id) return Refuse(res, 409, "this run was submitted before");
    // Must follow AddRun: a worker woken before the run is stored could find nothing and sleep
    // again.
    verifier.Wake();
    Answer(res, 202, {{"id", *id}, {"status", "pending"}});
  });

  // At most 15 digits always fit a long long, so atoll cannot overflow; a longer id matches no
  // route.
  server.Get(R"(/v1/runs/(\d{1,15}))", [&store](const httplib::Request& req, httplib::Response& res) {
    auto run = store.Run(std::atoll(req.matches[1].str().c_str()));
    if (!run) return Refuse(res, 404, "no such run");
    Answer(res, 200,
           {{"id", run->id},
            {"profile", run->profile},
            {"status", run->status},
            {"reason", run->reason},
            {"claim", run->claim},
            {"results", run->results}});
  });

  server.Get(R"(/v1/runs/(\d{1,15})/replay)", [&store](const httplib::Request& req, httplib::Response& res) {
    auto replay = store.Replay(std::atoll(req.matches[1].str().c_str()));
    if (!replay) return Refuse(res, 404, "no accepted run of that number");
    res.set_content(*replay, "application/json");
  });

  server.Get("/v1/boards", [&store, limits](const httplib::Request& req, httplib::Response& res) {
    const long long since = Since(req, limits);
    const int top = IntParam(req, "top", 10, 1, kMaxTop);
    nlohmann::json boards = nlohmann::json::object();
    for (const Board& b : kBoards) {
      nlohmann::json list = nlohmann::json::array();
      for (const auto& s : store.Top(b, since, top, 0)) list.push_back(StandingJson(s));
      // The JSON object sorts its keys, so the boards appear by name, not in the order of kBoards.
      boards[b.name] = std::move(list);
    }
    Answer(res, 200, {{"scope", since == 0 ? "all" : "week"}, {"boards", boards}});
  });

  server.Get("/v1/board", [&store, limits](const httplib::Request& req, httplib::Response& res) {
    const Board* board = FindBoard(req.get_param_value("name"));
    if (!board) return Refuse(res, 404, "no board of that name");
    const long long since = Since(req, limits);
    std::vector<Standing> list;
    // With around present, top and offset are ignored; count takes their place.
    if (req.has_param("around")) {
      const std::string who = req.get_param_value("around");
      if (!ValidProfileName(who)) return Refuse(res, 400, "no such profile name");
      list = store.Around(*board, since, who, IntParam(req, "count", 5, 1, 50));
    } else {
      list = store.Top(*board, since, IntParam(req, "top", 10, 1, kMaxTop), IntParam(req, "offset", 0, 0, 1000000));
    }
    nlohmann::json out = nlohmann::json::array();
    for (const auto& s : list) out.push_back(StandingJson(s));
    Answer(res, 200, {{"board", board->name}, {"scope", since == 0 ? "all" : "week"}, {"entries", out}});
  });

  // The pattern admits the same characters and lengths as ValidProfileName, so the handler needs
  // no check of its own.
  server.Get(R"(/v1/profiles/([A-Za-z0-9._-]{1,32})/ranks)",
             [&store, limits](const httplib::Request& req, httplib::Response& res) {
               const std::string name = req.matches[1].str();
               const long long since = Since(req, limits);
               nlohmann::json ranks = nlohmann::json::object();
               for (const Board& b : kBoards) {
                 auto s = store.StandingOf(b, since, name);
                 // A board without a standing is sent as null rather than left out, so clients
                 // find every board's key.
                 ranks[b.name] = s ? StandingJson(*s) : nlohmann::json(nullptr);
               }
               Answer(res, 200, {{"name", name}, {"scope", since == 0 ? "all" : "week"}, {"ranks", ranks}});
             });
}

}  // namespace zanshin::server
