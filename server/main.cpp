// zanshin-server: online leaderboards that rank only what a replay proves.
//
//   zanshin-server --data DIR --listen 127.0.0.1:PORT            SQLite (WAL) in DIR
//   zanshin-server --postgres "host=... dbname=..." --listen ...  a PostgreSQL shared by several servers
#include <httplib.h>
#include <sodium.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/Api.h"
#include "server/Db.h"
#include "server/Store.h"
#include "server/Verifier.h"

namespace {
// Lets OnSignal, which is handed nothing but the signal number, reach the server that lives on
// main's stack. It is null until main sets it, and OnSignal does nothing while it is null.
httplib::Server* g_server = nullptr;
// Stopping the server makes listen_after_bind return, so main runs on to its end and the
// destructors run instead of the process dying midway.
void OnSignal(int) {
  if (g_server) g_server->stop();
}

// Looks for the game from the server's own location, not the working directory. For
// /opt/z/server/zanshin-server it tries /opt/z/game/zanshin, then /opt/z/server/zanshin, then the
// system path; the first that exists wins.
std::string DefaultGame(const char* argv0) {
  namespace fs = std::filesystem;
  // With an error code the filesystem calls report failure without throwing; DefaultGame runs
  // outside main's try blocks.
  std::error_code ec;
  const fs::path self = fs::canonical("/proc/self/exe", ec);
  for (const fs::path& p : {self.parent_path().parent_path() / "game" / "zanshin", self.parent_path() / "zanshin",
                            fs::path("/usr/games/zanshin")})
    if (fs::exists(p, ec)) return p.string();
  return argv0;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"zanshin-server: online leaderboards that rank only what a replay proves"};
  std::string data, postgres, listen = "127.0.0.1:8470", game;
  // hardware_concurrency may return 0 when the count is unknown, so max keeps at least one worker.
  int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  double timeLimit = 60.0;
  zanshin::server::ApiLimits limits;
  cli.add_option("--data", data, "Folder of the SQLite store (server.db)");
  cli.add_option("--postgres", postgres, "A PostgreSQL connection string instead of --data");
  cli.add_option("--listen", listen, "HOST:PORT to listen on (default 127.0.0.1:8470)");
  cli.add_option("--game", game, "The game binary that plays replays back (default: found beside this one)");
  cli.add_option("--workers", workers, "Verification workers (default: one a core)")->check(CLI::Range(1, 256));
  cli.add_option("--time-limit", timeLimit, "Seconds a replay's playback may take")->check(CLI::Range(0.1, 3600.0));
  cli.add_option("--week-seconds", limits.weekSeconds, "The weekly boards' span")->check(CLI::Range(1LL, 1LL << 40));
  cli.add_option("--rate", limits.requestsPerMinutePerAddress, "Requests a minute from one address")
      ->check(CLI::Range(1, 1000000));
  cli.add_option("--submit-rate", limits.submissionsPerMinutePerProfile, "Runs a minute from one profile")
      ->check(CLI::Range(1, 1000000));
  cli.add_option("--register-rate", limits.registrationsPerHourPerAddress, "New profiles an hour from one address")
      ->check(CLI::Range(1, 1000000));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here as a ParseError too; exit prints the help or the message and gives the
    // matching code, 0 for help.
    return cli.exit(e);
  }
  // Equal means both were given or neither was; exactly one store must be named.
  if (data.empty() == postgres.empty()) {
    std::cerr << "zanshin-server: give --data DIR or --postgres CONNINFO\n";
    return 2;
  }
  // The last colon splits host from port, so a host with colons of its own still works: "::1:8470"
  // gives "::1" and 8470. Text with no leading number reads as port 0 and is refused.
  const auto colon = listen.rfind(':');
  const int port = colon == std::string::npos ? -1 : std::atoi(listen.c_str() + colon + 1);
  if (colon == std::string::npos || port <= 0 || port > 65535) {
    std::cerr << "zanshin-server: --listen is HOST:PORT\n";
    return 2;
  }
  if (sodium_init() < 0) {
    std::cerr << "zanshin-server: libsodium could not start\n";
    return 1;
  }
  if (game.empty()) game = DefaultGame(argv[0]);
  std::string error;
  std::unique_ptr<zanshin::server::Db> db;
  if (!data.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    ::chmod(data.c_str(), 0700);
    db = zanshin::server::Db::OpenSqlite((std::filesystem::path(data) / "server.db").string(), error);
  } else {
    db = zanshin::server::Db::OpenPostgres(postgres, error);
  }
  if (!db) {
    std::cerr << "zanshin-server: the store cannot be opened: " << error << "\n";
    return 1;
  }
  try {
    // Locals die in reverse order: the server first, then the verifier, then the store it was
    // given. The database is declared outside the try and outlasts all three.
    zanshin::server::Store store(*db);
    zanshin::server::Verifier verifier(store, game, workers, timeLimit);
    httplib::Server server;
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    zanshin::server::InstallRoutes(server, store, verifier, limits);
    const std::string host = listen.substr(0, colon);
    // Binding apart from listening lets a port already in use end the start with an error before
    // the line below claims to be listening.
    if (!server.bind_to_port(host.c_str(), port)) {
      std::cerr << "zanshin-server: cannot listen on " << listen << "\n";
      return 1;
    }
    std::cout << "zanshin-server: listening on " << listen << " (" << db->engine() << ", " << workers << " workers)"
              << std::endl;
    server.listen_after_bind();
    // Cleared while the server still exists, so a signal that comes during teardown finds null and
    // not a destroyed object.
    g_server = nullptr;
  } catch (const zanshin::server::DbError& e) {
    std::cerr << "zanshin-server: the store failed: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
