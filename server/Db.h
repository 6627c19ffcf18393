#pragma once
// The server's database, SQLite or PostgreSQL behind one small interface. Every
// statement is one SQL text with $1, $2 … placeholders that both engines read, and
// every value is bound, never written into the text.
//
//   Db::OpenSqlite(file, error)      an embedded store (WAL), for one server process
//   Db::OpenPostgres(conninfo, error)
//                                    a shared store: several server processes, one database
//   db.Query(sql, params)            rows of text cells (null = nullopt); throws DbError
//   db.Transaction(fn)               fn runs in one transaction, committed when it returns
//   db.engine()                      "sqlite" or "postgres" (the schema's few words differ)
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zanshin::server {

using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;
using Rows = std::vector<Row>;

// A failed statement. Its text is for the log only, never for an answer.
struct DbError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Connection {
 public:
  virtual ~Connection() = default;
  virtual Rows Query(const std::string& sql, const std::vector<std::string>& params) = 0;
  // Rows changed by the last statement.
  virtual long long Changes() = 0;
  virtual void Exec(const std::string& sql) = 0;
};

class Db {
 public:
  static std::unique_ptr<Db> OpenSqlite(const std::string& file, std::string& error);
  static std::unique_ptr<Db> OpenPostgres(const std::string& conninfo, std::string& error);
  virtual ~Db() = default;
  virtual const char* engine() const = 0;

  // A connection for the calling thread while `fn` runs; a writing transaction around it.
  void Transaction(const std::function<void(Connection&)>& fn) { Run(fn, true); }
  // One reading statement (readers never wait for the writer on SQLite's WAL).
  Rows Query(const std::string& sql, const std::vector<std::string>& params = {});

 protected:
  virtual std::unique_ptr<Connection> Connect() = 0;
  virtual const char* beginSql(bool /*write*/) const { return "BEGIN"; }

 private:
  // Connections are reused: taken for a transaction, given back after it.
  void Run(const std::function<void(Connection&)>& fn, bool write);
  std::unique_ptr<Connection> Take();
  void Give(std::unique_ptr<Connection> c);
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace zanshin::server
