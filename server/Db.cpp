/*
 * Runs SQL in transactions over a pool of reusable connections, with one Connection and one Db
 * class for each engine. Query and Transaction both go through Run, which takes a connection,
 * begins, calls the function, commits and gives the connection back, starting over when the engine
 * reports a lock or serialization conflict. The engine classes supply Connect and, for SQLite, the
 * BEGIN text. The pool is the state threads share, under its mutex; a connection belongs to one
 * caller at a time, and engine failures surface as DbError.
 */
#include "server/Db.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace zanshin::server {

// Prefers the connection given back last. Connect runs after the lock is released, so a slow
// connection attempt does not hold up other threads.
std::unique_ptr<Connection> Db::Take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return c;
    }
  }
  return Connect();
}

void Db::Give(std::unique_ptr<Connection> c) {
  std::lock_guard lock(mutex_);
  // At most 32 connections stay idle. One beyond that is closed when c goes out of scope; the
  // number in use is not limited here.
  if (idle_.size() < 32) idle_.push_back(std::move(c));
}

// May call fn several times, each after a rollback, so fn must set its outputs afresh and do
// nothing outside the database that cannot be repeated. An exception other than DbError passes
// straight through, and the connection is closed instead of returning to the pool.
void Db::Run(const std::function<void(Connection&)>& fn, bool write) {
  auto c = Take();
  // SQLite answers "busy" to a second writer at once; it waits its turn here.
  for (int attempt = 0;; ++attempt) {
    try {
      c->Exec(beginSql(write));
      fn(*c);
      c->Exec("COMMIT");
      break;
    } catch (const DbError& e) {
      try {
        // Fails on SQLite when BEGIN itself failed and no transaction is open; that error is
        // dropped so the first one decides what follows.
        c->Exec("ROLLBACK");
      } catch (const DbError&) {}
      const std::string what = e.what();
      const bool busy = what.find("locked") != std::string::npos || what.find("busy") != std::string::npos ||
                        what.find("could not serialize") != std::string::npos;
      // Attempts run from 0 to 50, so fn gets up to 51 tries. The pauses grow from 2 to 51 ms and
      // add up to about 1.3 seconds, besides any waiting inside the engine.
      if (!busy || attempt >= 50) {
        Give(std::move(c));
        throw;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2 + attempt));
    }
  }
  Give(std::move(c));
}

Rows Db::Query(const std::string& sql, const std::vector<std::string>& params) {
  Rows rows;
  // Assigns rather than appends, so a repeated attempt replaces the rows of the one before.
  Run([&](Connection& c) { rows = c.Query(sql, params); }, false);
  return rows;
}

// ------------------------------------------------------------------ SQLite

namespace {

class SqliteConnection : public Connection {
 public:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  ~SqliteConnection() override { sqlite3_close_v2(db_); }

  Rows Query(const std::string& sql, const std::vector<std::string>& params) override {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
      throw DbError(std::string("prepare: ") + sqlite3_errmsg(db_));
    for (size_t i = 0; i < params.size(); ++i) {
      // SQLite treats $1 as a name, not a position: in VALUES ($2, $1) the name $2 has index 1.
      // Looking up the index by name keeps params[0] with $1, as PostgreSQL does.
      const std::string name = "$" + std::to_string(i + 1);
      const int at = sqlite3_bind_parameter_index(st, name.c_str());
      if (at <= 0) continue;
      // Whole numbers go as integers, as PostgreSQL reads them from their columns.
      const std::string& p = params[i];
      // Fewer than 19 characters means at most 18 digits, which always fit 64 bits. Longer digit
      // strings, the empty string and a lone minus are bound as text.
      const bool whole =
          !p.empty() && p.size() < 19 &&
          std::all_of(p.begin() + (p[0] == '-' ? 1 : 0), p.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
          p != "-";
      if (whole)
        sqlite3_bind_int64(st, at, std::atoll(p.c_str()));
      else
        sqlite3_bind_text(st, at, p.data(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
    }
    Rows rows;
    for (;;) {
      const int rc = sqlite3_step(st);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        // Copied before finalize, since later calls on the connection may overwrite the message.
        std::string why = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        throw DbError("step: " + why);
      }
      Row row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        // The type is asked first because sqlite3_column_text may convert the value.
        if (sqlite3_column_type(st, c) == SQLITE_NULL) {
          row.emplace_back(std::nullopt);
        } else {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          // The byte count is read after the text, so it is the length of the converted form, and
          // zero bytes inside a value are kept.
          row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, c))));
        }
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    // Meaningful after INSERT, UPDATE or DELETE; a SELECT leaves SQLite's earlier count standing.
    changes_ = sqlite3_changes64(db_);
    return rows;
  }
  long long Changes() override { return changes_; }
  void Exec(const std::string& sql) override {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      std::string why = err ? err : "error";
      sqlite3_free(err);
      throw DbError(why);
    }
  }

 private:
  sqlite3* db_;
  long long changes_ = 0;
};

class SqliteDb : public Db {
 public:
  explicit SqliteDb(std::string file) : file_(std::move(file)) {}
  const char* engine() const override { return "sqlite"; }

 protected:
  std::unique_ptr<Connection> Connect() override {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own lock on the connection, so two threads must not use one at once;
    // Take hands each to a single caller.
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // A failed open usually still yields a handle, which holds the message and must be closed.
      std::string why = db ? sqlite3_errmsg(db) : "cannot open";
      sqlite3_close_v2(db);
      throw DbError(why);
    }
    // SQLite itself waits up to 2 seconds for a lock before it reports busy and Run's retries
    // begin.
    sqlite3_busy_timeout(db, 2000);
    auto c = std::make_unique<SqliteConnection>(db);
    // WAL mode stays with the file, but the other two settings belong to the connection and must
    // be made on each one.
    c->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    return c;
  }
  // A writer takes the lock at its start, so two never deadlock upgrading.
  const char* beginSql(bool write) const override { return write ? "BEGIN IMMEDIATE" : "BEGIN"; }

 private:
  std::string file_;
};

// ------------------------------------------------------------------ PostgreSQL

class PgConnection : public Connection {
 public:
  explicit PgConnection(PGconn* c) : c_(c) {}
  ~PgConnection() override { PQfinish(c_); }

  Rows Query(const std::string& sql, const std::vector<std::string>& params) override {
    std::vector<const char*> values;
    values.reserve(params.size());
    // These pointers borrow from params, which outlives the call. Values travel as zero-terminated
    // text, and the server infers their types.
    for (const auto& p : params) values.push_back(p.c_str());
    PGresult* r =
        PQexecParams(c_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      // The message lives inside the result, so it is copied before PQclear frees it.
      std::string why = PQresultErrorMessage(r);
      PQclear(r);
      throw DbError(why);
    }
    Rows rows;
    for (int i = 0; i < PQntuples(r); ++i) {
      Row row;
      for (int c = 0; c < PQnfields(r); ++c)
        row.emplace_back(PQgetisnull(r, i, c) ? Cell{} : Cell{std::string(PQgetvalue(r, i, c))});
      rows.push_back(std::move(row));
    }
    // PostgreSQL gives the count as text, empty for commands without one, which becomes 0. After a
    // SELECT it is the number of rows returned.
    const char* n = PQcmdTuples(r);
    changes_ = n && *n ? std::atoll(n) : 0;
    PQclear(r);
    return rows;
  }
  long long Changes() override { return changes_; }
  void Exec(const std::string& sql) override {
    PGresult* r = PQexec(c_, sql.c_str());
    const auto status = PQresultStatus(r);
    std::string why = PQresultErrorMessage(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw DbError(why);
  }

 private:
  PGconn* c_;
  long long changes_ = 0;
};

class PgDb : public Db {
 public:
  explicit PgDb(std::string conninfo) : conninfo_(std::move(conninfo)) {}
  const char* engine() const override { return "postgres"; }

 protected:
  std::unique_ptr<Connection> Connect() override {
    PGconn* c = PQconnectdb(conninfo_.c_str());
    // PQconnectdb returns an object even on failure; it carries the message and must still be
    // released with PQfinish.
    if (PQstatus(c) != CONNECTION_OK) {
      std::string why = PQerrorMessage(c);
      PQfinish(c);
      throw DbError(why);
    }
    return std::make_unique<PgConnection>(c);
  }

 private:
  std::string conninfo_;
};

}  // namespace

std::unique_ptr<Db> Db::OpenSqlite(const std::string& file, std::string& error) {
  auto db = std::make_unique<SqliteDb>(file);
  try {
    // Constructing the Db opens nothing, so this statement forces a first connection and reports a
    // bad path here. The connection then waits in the pool.
    db->Query("SELECT 1");
  } catch (const DbError& e) {
    error = e.what();
    return nullptr;
  }
  return db;
}

std::unique_ptr<Db> Db::OpenPostgres(const std::string& conninfo, std::string& error) {
  auto db = std::make_unique<PgDb>(conninfo);
  // As for SQLite, the first connection is made here, so an unreachable server gives null and its
  // message.
  try {
    db->Query("SELECT 1");
  } catch (const DbError& e) {
    error = e.what();
    return nullptr;
  }
  return db;
}

}  // namespace zanshin::server
