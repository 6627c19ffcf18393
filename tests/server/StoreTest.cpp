/*
 * Exercises the server's store against a real SQLite file, and the rules for claims and profile
 * names without any database. Each store test starts with an empty database in a temporary
 * directory, registers profiles, then adds runs, lets a worker claim them and passes a verdict
 * before reading back boards or run states. Times are small numbers passed in by the tests, so
 * board scopes and the lapse of a worker's claim do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <sodium.h>
#include <unistd.h>

#include <filesystem>

#include "server/Api.h"
#include "server/Store.h"
#include "server/Verifier.h"

using namespace zanshin::server;
namespace fs = std::filesystem;

namespace {

// The store is built on the open database, so db must exist before store and outlive it. The
// process id in the path keeps test processes running side by side apart; tests within one process
// share the path and rely on SetUp to empty it.
struct StoreTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("zanshin-store-" + std::to_string(::getpid()));
  std::unique_ptr<Db> db;
  std::unique_ptr<Store> store;
  void SetUp() override {
    // sodium_init returns 0 the first time, 1 when already initialised and -1 on failure, so
    // repeated calls from later tests pass too.
    ASSERT_GE(sodium_init(), 0);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    db = Db::OpenSqlite((dir / "server.db").string(), error);
    ASSERT_TRUE(db) << error;
    store = std::make_unique<Store>(*db);
  }
  void TearDown() override {
    // The store goes first because it uses the database, and the database is closed before its
    // file is deleted.
    store.reset();
    db.reset();
    fs::remove_all(dir);
  }
  // A verified run of `name` with the given score (the other values follow from it).
  void Accepted(const std::string& name, long long score, long long perfect, long long at) {
    const nlohmann::json claim = {{"score", score},
                                  {"scoreNoResurrect", score},
                                  {"streak", score / 100},
                                  {"perfectKills", perfect},
                                  {"timeSurvived", 60}};
    // Name, score and time together make the second argument distinct for each run, for example
    // "ann500100". AddRun refuses a repeated value there, as the test of single submission shows.
    auto id = store->AddRun(name, name + std::to_string(score) + std::to_string(at), "{}", claim, at);
    ASSERT_TRUE(id);
    store->Verdict(*id, true, "", claim, at);
  }
};

}  // namespace

TEST_F(StoreTest, TokensAreIssuedOnceAndCheckedAgainstTheirHashOnly) {
  auto token = store->Register("alice");
  ASSERT_TRUE(token);
  EXPECT_EQ(token->size(), 64u);
  EXPECT_FALSE(store->Register("alice")) << "a name is taken once";
  EXPECT_TRUE(store->Authenticate("alice", *token));
  EXPECT_FALSE(store->Authenticate("alice", std::string(64, '0')));
  // A genuine token presented under another name fails: it is tied to the profile it was issued
  // for.
  EXPECT_FALSE(store->Authenticate("nobody", *token));
  // Only the hash is stored.
  Rows rows = db->Query("SELECT token_hash FROM profiles WHERE name = $1", {"alice"});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(*rows[0][0], *token);
  // The hash can be recomputed from the token alone, which is what lets a login be checked without
  // keeping the token.
  EXPECT_EQ(*rows[0][0], TokenHash(*token));
}

// Best scores are ann 900, bob 900, dee 700 and cy 300, giving ranks 1, 1, 3 and 4: a tie uses up
// the rank after it. Ann is listed before bob although her 900 came later (200 against 150), so
// tied rows are not ordered by earliest time.
TEST_F(StoreTest, BoardsRankEachProfilesBestWithTiesSharingARank) {
  for (const char* n : {"ann", "bob", "cy", "dee"}) ASSERT_TRUE(store->Register(n));
  Accepted("ann", 500, 2, 100);
  Accepted("ann", 900, 1, 200);  // her best
  Accepted("bob", 900, 4, 150);  // ties with ann
  Accepted("cy", 300, 0, 10);    // outside a scope that starts at 50
  Accepted("dee", 700, 3, 120);
  const Board& score = *FindBoard("Highest Score");
  auto top = store->Top(score, 0, 10, 0);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0].name, "ann");
  EXPECT_EQ(top[0].rank, 1);
  EXPECT_EQ(top[1].name, "bob");
  EXPECT_EQ(top[1].rank, 1);
  EXPECT_EQ(top[2].name, "dee");
  EXPECT_EQ(top[2].rank, 3);
  EXPECT_EQ(top[3].rank, 4);
  EXPECT_EQ(store->Top(score, 50, 10, 0).size(), 3u) << "the week leaves out older entries";
  auto mine = store->StandingOf(score, 0, "dee");
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->rank, 3);
  // One neighbour on either side of dee makes three rows: bob, dee and cy.
  EXPECT_EQ(store->Around(score, 0, "dee", 1).size(), 3u);
  EXPECT_FALSE(store->StandingOf(score, 0, "nobody"));
  // Perfect kills are the running total of a profile's verified runs.
  auto pk = store->StandingOf(*FindBoard("Perfect Kills"), 0, "ann");
  ASSERT_TRUE(pk);
  // Ann's runs had 2 and 1 perfect kills; a board of bests would show 2.
  EXPECT_EQ(pk->value, 3);
}

TEST_F(StoreTest, ARunIsSubmittedOnceAndTakenByOneWorker) {
  ASSERT_TRUE(store->Register("ann"));
  const nlohmann::json claim = {{"score", 1}};
  auto id = store->AddRun("ann", "h1", "{}", claim, 100);
  ASSERT_TRUE(id);
  EXPECT_FALSE(store->AddRun("ann", "h1", "{}", claim, 101));
  EXPECT_EQ(store->ClaimPending("w1", 4, 100), std::vector<long long>{*id});
  EXPECT_TRUE(store->ClaimPending("w2", 4, 100).empty()) << "taken by w1";
  // The claim made at 100 still holds at 100 but has lapsed by 200, so a run is not lost with its
  // worker.
  EXPECT_EQ(store->ClaimPending("w2", 4, 200), std::vector<long long>{*id}) << "w1 stopped: taken again later";
  store->Verdict(*id, false, "the replay gives score 0, not the claimed 1", nlohmann::json::object(), 201);
  EXPECT_EQ(store->Run(*id)->status, "refused");
  EXPECT_FALSE(store->Replay(*id)) << "a refused run's replay is not offered";
}

// The claim is the first argument and the replay's result the second. A differing score is
// reported with both numbers, a difference inside "kills" only in general terms, and a null result
// has its own message. An empty string means agreement.
TEST(ServerRules, ClaimsAndNames) {
  const nlohmann::json claim = {{"score", 10},       {"scoreNoResurrect", 5}, {"streak", 2},
                                {"perfectKills", 1}, {"timeSurvived", 30},    {"kills", {{"okay", 1}}}};
  EXPECT_EQ(ClaimDifference(claim, claim), "");
  nlohmann::json other = claim;
  other["score"] = 11;
  EXPECT_EQ(ClaimDifference(claim, other), "the replay gives score 11, not the claimed 10");
  other = claim;
  other["kills"]["okay"] = 2;
  EXPECT_EQ(ClaimDifference(claim, other), "the replay's results differ from the claim");
  EXPECT_EQ(ClaimDifference(claim, nullptr), "the replay reached no results");
  for (const char* good : {"alice", "a.b-c_d", "x"}) EXPECT_TRUE(ValidProfileName(good)) << good;
  // The last name is 34 digits long and is there for its length; the others before it are empty or
  // contain a space, tab, newline or slash.
  for (const char* bad : {"", "bad name", "tab\there", "new\nline", "a/b", "0123456789012345678901234567890123"})
    EXPECT_FALSE(ValidProfileName(bad)) << bad;
}
