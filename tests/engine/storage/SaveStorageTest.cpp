/*
 * Checks a store of five value types in an SQLite table named kv: exact round trips, reads of
 * absent, mistyped or ill-fitting values, and batches that are written whole or not at all. Most
 * tests handle all the types alike by holding a value in a variant, whose index also picks the
 * getter, the expected zero and the type's name. Set and Get translate between the variant and the
 * typed methods, and Same decides equality. Unlike the preferences, a failed read here gives zero
 * and a warning, even when the key is simply absent.
 */
#include "engine/storage/SaveStorage.h"

#include "StorageTestSupport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <variant>

namespace {

using engine::SaveStorage;
using storage_test::RawDb;
using storage_test::TempDir;
using storage_test::Warnings;

// One value of each type the save storage keeps, in the order of the variant.
using Value = std::variant<std::int32_t, std::int64_t, bool, float, std::string>;
// Derived from the variant, so a new type lengthens the loops and the name table by itself; Set,
// Get and Zero have to be extended by hand.
constexpr std::size_t kValueKinds = std::variant_size_v<Value>;
// Looked up by variant index, so the order must match Value. The spelling matters as well: these
// are the names the store prints in its warnings.
constexpr const char* kKindNames[kValueKinds] = {"int32", "int64", "bool", "float", "string"};

// Picks the setter from the type the variant holds.
void Set(SaveStorage& store, const std::string& key, const Value& v) {
  bool ok = std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // Exactly one of these branches is compiled for each type. A type without a branch would
        // make the lambda return nothing for it, and std::visit would not compile, since its
        // results must all have one type.
        if constexpr (std::is_same_v<T, std::int32_t>) return store.SetInt(key, x);
        if constexpr (std::is_same_v<T, std::int64_t>) return store.SetLong(key, x);
        if constexpr (std::is_same_v<T, bool>) return store.SetBool(key, x);
        if constexpr (std::is_same_v<T, float>) return store.SetFloat(key, x);
        if constexpr (std::is_same_v<T, std::string>) return store.SetString(key, x);
      },
      v);
  EXPECT_TRUE(ok) << "writing " << key;
}

// `kind` is a variant index and need not be the type the key was stored with; the tests for wrong
// types depend on that.
Value Get(SaveStorage& store, const std::string& key, std::size_t kind) {
  switch (kind) {
    case 0: return store.GetInt(key);
    case 1: return store.GetLong(key);
    case 2: return store.GetBool(key);
    case 3: return store.GetFloat(key);
    // Takes index 4 and anything above it, so a sixth type would be read as a string until it has
    // its own case.
    default: return store.GetString(key);
  }
}

// The types are spelled out because Same compares the variant index first: an int32 zero is not
// equal to an int64 zero.
Value Zero(std::size_t kind) {
  switch (kind) {
    case 0: return std::int32_t{0};
    case 1: return std::int64_t{0};
    case 2: return false;
    case 3: return 0.0f;
    default: return std::string();
  }
}

// Floats compare by bits, so -0.0f and the infinities are checked exactly.
bool Same(const Value& a, const Value& b) {
  // Values of different types differ even when their numbers agree, such as int32 42 and int64 42.
  if (a.index() != b.index()) return false;
  if (auto* fa = std::get_if<float>(&a)) {
    // The indexes are equal at this point, so `b` holds a float too and std::get can't throw.
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// Puts the type in front, as in "int64 42", so that a failure shows a wrong type as well as a
// wrong value. Bools print as 1 or 0.
std::string Show(const Value& v) {
  std::ostringstream out;
  out << kKindNames[v.index()] << " ";
  std::visit([&](const auto& x) { out << x; }, v);
  return out.str();
}

// The type held in `value` decides which setter and getter the row goes through.
struct RoundTrip {
  const char* key;
  Value value;
};

// The limits of each type, and values that a detour through another type would spoil: 1 << 40 is
// 1099511627776 and needs more than 32 bits. "a\0b" is given its length, 3, because the
// constructor would otherwise stop at the zero byte. The last key contains quotes and SQL, and
// survives only if keys are handled as data. All keys differ, so no row overwrites another.
const RoundTrip kRoundTrips[] = {
    {"int32 zero", std::int32_t{0}},
    {"int32 negative", std::int32_t{-1}},
    {"int32 min", std::numeric_limits<std::int32_t>::min()},
    {"int32 max", std::numeric_limits<std::int32_t>::max()},
    {"int64 min", std::numeric_limits<std::int64_t>::min()},
    {"int64 max", std::numeric_limits<std::int64_t>::max()},
    {"int64 negative", std::int64_t{-123456789012345}},
    {"int64 beyond 32 bits", std::int64_t{1} << 40},
    {"bool true", true},
    {"bool false", false},
    {"float fraction", -3.25f},
    {"float max", std::numeric_limits<float>::max()},
    {"float lowest", std::numeric_limits<float>::lowest()},
    {"float smallest subnormal", std::numeric_limits<float>::denorm_min()},
    {"float negative zero", -0.0f},
    {"float infinity", std::numeric_limits<float>::infinity()},
    {"float negative infinity", -std::numeric_limits<float>::infinity()},
    {"float 1.1", 1.1f},
    {"float whole number", 2.0f},
    {"string empty", std::string()},
    {"string plain", std::string("Dragon's Teardrop")},
    {"string unicode", std::string("忍者 \xF0\x9F\xA5\xB7 Jizō")},
    {"string embedded zero", std::string("a\0b", 3)},
    {"string long", std::string(100000, 'x')},
    {"", std::string("an empty key is a key like any other")},
    {"consumables_1", std::int32_t{3}},
    {"k\xC3\xA9y \"quoted\" ' ; DROP TABLE kv; --", std::int64_t{7}},
};

TEST(storage_SaveStorage, EveryTypeRoundTripsThroughTheFile) {
  TempDir dir;
  Warnings warnings;
  {
    SaveStorage store(dir / "save.db");
    // Everything is written before anything is read, so a write that disturbed another key would
    // show up.
    for (const auto& c : kRoundTrips) Set(store, c.key, c.value);
    for (const auto& c : kRoundTrips) {
      EXPECT_TRUE(Same(Get(store, c.key, c.value.index()), c.value)) << c.key;
    }
  }
  // A second store on the same file reads what the first one wrote.
  SaveStorage reopened(dir / "save.db");
  for (const auto& c : kRoundTrips) {
    // Kept in a variable so that a failure can show both values.
    Value got = Get(reopened, c.key, c.value.index());
    EXPECT_TRUE(Same(got, c.value)) << c.key << ": got " << Show(got) << ", want " << Show(c.value);
    EXPECT_TRUE(reopened.HasKey(c.key)) << c.key;
  }
  EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});
}

TEST(storage_SaveStorage, OverwritingAKeyReplacesValueAndType) {
  TempDir dir;
  Warnings warnings;
  SaveStorage store(dir / "save.db");
  store.SetInt("wallet", 5);
  // 9000000000 does not fit in 32 bits, so an int32 read has no correct number to return.
  store.SetLong("wallet", 9000000000);
  EXPECT_EQ(store.GetLong("wallet"), 9000000000);
  // Zero, not the low 32 bits and not the earlier 5: the new write replaced the type together with
  // the value.
  EXPECT_EQ(store.GetInt("wallet"), 0);
  EXPECT_EQ(warnings.Count("\"wallet\" holds int64, not int32"), 1);
}

TEST(storage_SaveStorage, NaNIsStoredAsZeroWithAWarning) {
  TempDir dir;
  Warnings warnings;
  SaveStorage store(dir / "save.db");
  EXPECT_TRUE(store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(warnings.Count("\"speed\" was given NaN"), 1);
  // Cleared so that the last check covers the read alone: once stored as zero, the value is an
  // ordinary float.
  warnings.Clear();
  float got = store.GetFloat("speed");
  EXPECT_FALSE(std::isnan(got));
  EXPECT_EQ(got, 0.0f);
  EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});
}

// Every getter on a key that is not there: the zero value and one warning naming
// the key, whether or not the file exists; reads never create the file.
TEST(storage_SaveStorage, MissingKeysReadAsZeroWithAWarning) {
  for (bool fileExists : {false, true}) {
    SCOPED_TRACE(fileExists ? "file exists" : "no file");
    TempDir dir;
    Warnings warnings;
    SaveStorage store(dir / "save.db");
    // Writing an unrelated key is enough to create the file.
    if (fileExists) store.SetInt("other", 1);
    EXPECT_EQ(store.SaveFileExists(), fileExists);
    for (std::size_t kind = 0; kind < kValueKinds; ++kind) {
      std::string key = std::string("absent ") + kKindNames[kind];
      // Cleared before HasKey, so the single line counted below also shows that HasKey itself is
      // silent.
      warnings.Clear();
      EXPECT_FALSE(store.HasKey(key));
      EXPECT_TRUE(Same(Get(store, key, kind), Zero(kind))) << key;
      // Fatal, because the next check prints the first line and needs it to exist.
      ASSERT_EQ(warnings.Lines().size(), 1u) << key;
      EXPECT_EQ(warnings.Count("\"" + key + "\" is missing"), 1) << warnings.Lines()[0];
    }
    EXPECT_EQ(store.SaveFileExists(), fileExists);
    EXPECT_EQ(dir.Entries("save.db").empty(), !fileExists);
  }
}

TEST(storage_SaveStorage, AKeyReadAsAnotherTypeReadsAsZeroWithAWarning) {
  // In variant order. 42 appears as int32, int64 and string, so a reader that converted would
  // return 42 where zero is expected.
  const Value stored[kValueKinds] = {std::int32_t{42}, std::int64_t{42}, true, 4.5f, std::string("42")};
  TempDir dir;
  Warnings warnings;
  SaveStorage store(dir / "save.db");
  // The type's name doubles as the key, so the int32 value is stored under "int32".
  for (const Value& v : stored) Set(store, kKindNames[v.index()], v);
  for (const Value& v : stored) {
    std::string key = kKindNames[v.index()];
    // Five stored types, each read as the four others, make 20 wrong reads.
    for (std::size_t asked = 0; asked < kValueKinds; ++asked) {
      if (asked == v.index()) continue;
      warnings.Clear();
      Value got = Get(store, key, asked);
      EXPECT_TRUE(Same(got, Zero(asked))) << key << " read as " << kKindNames[asked] << ": " << Show(got);
      // `key` appears twice because it is also the name of the stored type, as in: "int32" holds
      // int32, not int64.
      EXPECT_EQ(warnings.Count("\"" + key + "\" holds " + key + ", not " + kKindNames[asked]), 1)
          << key << " read as " << kKindNames[asked];
    }
    // The wrong reads must have left the stored value as it was.
    EXPECT_TRUE(Same(Get(store, key, v.index()), v)) << key;
  }
}

// Rows changed behind the store's back: the declared type is right but the value
// does not fit it. Each reads as zero with a warning, and nothing else breaks.
TEST(storage_SaveStorage, StoredValuesThatDoNotFitTheirTypeReadAsZero) {
  // `valueSql` goes into the statement as written, so it carries its own quotes or blob notation,
  // and `kind` must be the variant index of `type`.
  struct Case {
    const char* type;
    const char* valueSql;
    std::size_t kind;
  };
  // 1099511627776 is 2^40, and -2147483649 is one below the smallest int32. 2.0 and 1.0 are
  // refused although they are whole, because the column keeps them as reals, and '12' because it
  // is text.
  const Case cases[] = {
      {"int32", "1099511627776", 0},
      {"int32", "-2147483649", 0},
      {"int32", "'12'", 0},
      {"int32", "2.0", 0},
      {"int64", "1.5", 1},
      {"int64", "x'00'", 1},
      {"bool", "7", 2},
      {"bool", "1.0", 2},
      {"bool", "'true'", 2},
      {"float", "1e300", 3},
      {"float", "NULL", 3},
      {"float", "'0.5'", 3},
      {"string", "5", 4},
      {"string", "x'41'", 4},
  };
  TempDir dir;
  Warnings warnings;
  SaveStorage store(dir / "save.db");
  // Written first so that the file and its table exist before the raw connection inserts into
  // them.
  store.SetInt("untouched", 17);
  {
    RawDb raw(dir / "save.db");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      // The first case becomes INSERT INTO kv VALUES ('bad0', 'int32', 1099511627776).
      raw.Exec("INSERT INTO kv VALUES ('bad" + std::to_string(i) + "', '" + cases[i].type + "', " + cases[i].valueSql +
               ")");
    }
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string key = "bad" + std::to_string(i);
    warnings.Clear();
    EXPECT_TRUE(Same(Get(store, key, cases[i].kind), Zero(cases[i].kind))) << cases[i].type << " " << cases[i].valueSql;
    EXPECT_EQ(warnings.Count("\"" + key + "\" holds a value that is not a valid " + cases[i].type), 1)
        << cases[i].type << " " << cases[i].valueSql;
  }
  EXPECT_EQ(store.GetInt("untouched"), 17);
}

TEST(storage_SaveStorage, BatchWritesEveryKeyOrNone) {
  TempDir dir;
  Warnings warnings;
  SaveStorage store(dir / "save.db");

  auto batch = store.BeginBatch();
  // The setters return the batch, so calls can be chained. "wallet" is set twice on purpose.
  batch.SetLong("wallet", 250)
      .SetInt("charmEquipped", -1)
      .SetBool("specials_0", true)
      .SetFloat("f", 0.5f)
      .SetString("s", "scarf")
      .SetLong("wallet", 300);
  // Size counts the calls and not the distinct keys: five keys, six entries.
  EXPECT_EQ(batch.Size(), 6u);
  EXPECT_FALSE(store.SaveFileExists()) << "nothing is written before Commit";
  ASSERT_TRUE(batch.Commit());
  // A successful Commit empties the batch, so nothing is left in it to be written twice.
  EXPECT_EQ(batch.Size(), 0u);
  EXPECT_EQ(store.GetLong("wallet"), 300) << "the later value for a key wins";
  EXPECT_EQ(store.GetInt("charmEquipped"), -1);
  EXPECT_TRUE(store.GetBool("specials_0"));
  EXPECT_EQ(store.GetFloat("f"), 0.5f);
  EXPECT_EQ(store.GetString("s"), "scarf");

  {
    // Goes out of scope without Commit, which must drop its entries and not write them.
    auto dropped = store.BeginBatch();
    dropped.SetLong("wallet", 1).SetLong("never", 1);
  }
  EXPECT_EQ(store.GetLong("wallet"), 300);
  EXPECT_FALSE(store.HasKey("never"));

  // A write refused halfway through the record: the earlier keys of the batch are
  // rolled back and the previous record stays whole.
  {
    RawDb raw(dir / "save.db");
    // RAISE(ABORT) undoes only the statement that hit it, so the keys written before "poison" go
    // away only if the whole batch is one transaction that is rolled back.
    raw.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  warnings.Clear();
  auto failing = store.BeginBatch();
  // "poison" comes third of four, so there are keys both before and after the failure to check.
  failing.SetLong("wallet", 999).SetInt("charmEquipped", 2).SetLong("poison", 1).SetLong("after", 1);
  EXPECT_FALSE(failing.Commit());
  EXPECT_EQ(warnings.Count("saving failed"), 1);
  // Still 300 and not 999, though this key came before the refused one.
  EXPECT_EQ(store.GetLong("wallet"), 300);
  EXPECT_EQ(store.GetInt("charmEquipped"), -1);
  EXPECT_FALSE(store.HasKey("after"));
  // The store keeps working after a failed batch.
  EXPECT_TRUE(store.BeginBatch().SetLong("wallet", 301).Commit());
  // The trigger is still in place, but it only refuses "poison", so this later batch goes through.
  EXPECT_EQ(store.GetLong("wallet"), 301);
}

}  // namespace
