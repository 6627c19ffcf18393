#pragma once
// The server's HTTP interface: JSON in and out, every request held to its size,
// depth and rate before it is read, and every failure one short reason (never a
// stack trace or a statement's text).
//
//   POST /v1/profiles          {"name"}                     -> 201 {"name","token"}
//   POST /v1/runs              {"name","token","seed","replay":"<replay file text>","claim":{...}}
//                                                           -> 202 {"id","status":"pending"}
//   GET  /v1/runs/ID                                        -> {"id","status","reason","claim","results"}
//   GET  /v1/runs/ID/replay                                 -> the replay of an accepted run
//   GET  /v1/boards?scope=week|all&top=N                    -> the five boards' top N
//   GET  /v1/board?name=B&scope=&top=N&offset=K | &around=NAME&count=N
//   GET  /v1/profiles/NAME/ranks?scope=week|all             -> each board's value, rank and run
//   GET  /v1/health                                         -> {"ok":true,"verified":N}
#include <string>

#include "server/Store.h"
#include "server/Verifier.h"

namespace httplib {
class Server;
}

namespace zanshin::server {

struct ApiLimits {
  long long weekSeconds = 7LL * 24 * 60 * 60;
  int requestsPerMinutePerAddress = 600;
  int submissionsPerMinutePerProfile = 30;
  int registrationsPerHourPerAddress = 20;
};

// A profile name as the game allows it: 1 to 32 letters, digits, '-', '_' or '.'.
bool ValidProfileName(const std::string& name);

void InstallRoutes(httplib::Server& server, Store& store, Verifier& verifier, const ApiLimits& limits);

}  // namespace zanshin::server
