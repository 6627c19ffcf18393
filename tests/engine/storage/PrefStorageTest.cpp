/*
 * Checks a store of int and float settings kept in an SQLite table: what is written comes back
 * exactly, and whatever can't be used comes back as something the caller chose. Where both
 * outcomes could look alike, the tests pass a default that differs from the stored value, so the
 * result shows which one was returned. Warnings are collected alongside, since an absent key must
 * stay silent while a wrong type, a NaN or a value out of range must be reported. To reach states
 * the setters can't produce, a second raw connection edits the table.
 */
#include "engine/storage/PrefStorage.h"

#include "StorageTestSupport.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {

using engine::PrefStorage;
using storage_test::RawDb;
using storage_test::TempDir;
using storage_test::Warnings;

TEST(storage_PrefStorage, ValuesRoundTripAndLastAcrossReopening) {
  // Zero and -1 are included because they could be confused with "nothing stored" or a failure.
  const std::pair<const char*, std::int32_t> ints[] = {{"Difficulty", 4},
                                                       {"Blood", 0},
                                                       {"Vibration", 1},
                                                       {"reset", -1},
                                                       {"min", std::numeric_limits<std::int32_t>::min()},
                                                       {"max", std::numeric_limits<std::int32_t>::max()}};
  const std::pair<const char*, float> floats[] = {
      {"SfxVolume", 0.3f}, {"MusicVolume", 0.0f},    {"VoiceVolume", 1.0f},
      {"negative", -2.5f}, {"negative zero", -0.0f}, {"infinity", std::numeric_limits<float>::infinity()}};
  TempDir dir;
  Warnings warnings;
  {
    // The inner scope closes this store, so the one opened after it can only know the values from
    // the file.
    PrefStorage prefs(dir / "prefs.db");
    for (auto [key, v] : ints) EXPECT_TRUE(prefs.SetInt(key, v)) << key;
    for (auto [key, v] : floats) EXPECT_TRUE(prefs.SetFloat(key, v)) << key;
  }
  PrefStorage prefs(dir / "prefs.db");
  for (auto [key, v] : ints) {
    EXPECT_TRUE(prefs.HasKey(key)) << key;
    // No entry holds 77, nor 7.0 among the floats, so getting the default back can't pass for
    // success.
    EXPECT_EQ(prefs.GetInt(key, 77), v) << key;
  }
  for (auto [key, v] : floats) {
    // Compared by bits because -0.0f == 0.0f is true, and a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat(key, 7.0f)), std::bit_cast<std::uint32_t>(v)) << key;
  }
  EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});
}

TEST(storage_PrefStorage, AbsentKeysReadAsTheDefaultSilentlyAndCreateNothing) {
  TempDir dir;
  Warnings warnings;
  PrefStorage prefs(dir / "prefs.db");
  // Several defaults in turn show that the answer is the caller's own and not a fixed or
  // remembered one.
  for (std::int32_t fallback : {0, 1, -1}) EXPECT_EQ(prefs.GetInt("Tutorial", fallback), fallback);
  for (float fallback : {1.0f, 0.25f}) EXPECT_EQ(prefs.GetFloat("SfxVolume", fallback), fallback);
  EXPECT_FALSE(prefs.HasKey("Tutorial"));
  // Deleting what isn't there counts as success, and must not create the file either.
  EXPECT_TRUE(prefs.DeleteKey("Tutorial"));
  EXPECT_TRUE(prefs.DeleteAll());
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
  EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});

  // Now the file exists, and an absent key must still read silently as its default.
  prefs.SetInt("Blood", 0);
  EXPECT_EQ(prefs.GetInt("Tutorial", 1), 1);
  EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});
}

TEST(storage_PrefStorage, AValueOfTheWrongTypeReadsAsTheDefaultWithAWarning) {
  TempDir dir;
  Warnings warnings;
  PrefStorage prefs(dir / "prefs.db");
  prefs.SetFloat("Difficulty", 2.0f);
  prefs.SetInt("SfxVolume", 1);
  EXPECT_EQ(prefs.GetInt("Difficulty", 0), 0);
  EXPECT_EQ(prefs.GetFloat("SfxVolume", 0.5f), 0.5f);
  EXPECT_EQ(warnings.Count("\"Difficulty\" holds float, not int"), 1);
  EXPECT_EQ(warnings.Count("\"SfxVolume\" holds int, not float"), 1);

  // Values changed behind the store's back.
  {
    RawDb raw(dir / "prefs.db");
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits, and 1e300 is far above the
    // largest float. The other rows pair a type with a value of another kind, or use an unknown
    // type.
    raw.Exec(
        "INSERT INTO prefs VALUES ('huge', 'int', 4294967296), ('text', 'int', '1'), "
        "('wide', 'float', 1e300), ('null', 'float', NULL), ('odd', 'bool', 1)");
  }
  // Cleared so that the counts below cover only the rows just inserted.
  warnings.Clear();
  prefs.Reread();
  EXPECT_EQ(prefs.GetInt("huge", 3), 3);
  EXPECT_EQ(prefs.GetInt("text", 3), 3);
  EXPECT_EQ(prefs.GetFloat("wide", 0.75f), 0.75f);
  EXPECT_EQ(prefs.GetFloat("null", 0.75f), 0.75f);
  EXPECT_EQ(prefs.GetInt("odd", 3), 3);
  // Values of our kinds that do not fit are refused key by key; a value of a kind we
  // never write (text under "int", a type "bool") is damage: the file is set aside
  // in one line, and the rows that were sound carry on.
  for (const char* key : {"huge", "wide"}) EXPECT_EQ(warnings.Count(std::string("\"") + key + "\""), 1) << key;
  // More than one row is unsound, yet the file is reported once.
  EXPECT_EQ(warnings.Count("prefs.db is damaged"), 1);
  EXPECT_EQ(warnings.Count("set aside as prefs.db.damaged-"), 1);
}

TEST(storage_PrefStorage, NaNIsStoredAsZeroWithAWarning) {
  TempDir dir;
  Warnings warnings;
  PrefStorage prefs(dir / "prefs.db");
  // The write itself succeeds; the NaN is replaced on the way in.
  EXPECT_TRUE(prefs.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(warnings.Count("\"MusicVolume\" was given NaN"), 1);
  // With a default of 1.0, reading 0.0 proves that a zero was stored and the key was not just
  // skipped.
  EXPECT_EQ(prefs.GetFloat("MusicVolume", 1.0f), 0.0f);
}

TEST(storage_PrefStorage, AValueOutsideItsRangeIsMadeSafeWithAWarningNamingTheKey) {
  TempDir dir;
  PrefStorage prefs(dir / "prefs.db");
  struct IntCase {
    std::int32_t stored, lo, hi, want;
    bool warned;
  };
  // Both bounds are allowed: -1 in -1..4 stays -1, while 2 in 0..1 gives -5, the last argument of
  // the call. -5 lies outside all the ranges, so it can't be a stored value, and 9 is never
  // expected because the key is always there.
  const IntCase ints[] = {{1, 0, 1, 1, false},   {0, 0, 1, 0, false},    {2, 0, 1, -5, true},
                          {-7, -1, 4, -5, true}, {-1, -1, 4, -1, false}, {INT32_MAX, 0, 4, -5, true}};
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(prefs.SetInt("Blood", c.stored));
    // A new collector for each case, so the count belongs to that case alone.
    Warnings warnings;
    EXPECT_EQ(prefs.GetIntIn("Blood", c.lo, c.hi, 9, -5), c.want);
    EXPECT_EQ(warnings.Count("\"Blood\""), c.warned ? 1 : 0);
  }
  struct FloatCase {
    float stored, want;
    bool warned;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Floats go to the nearest bound and not to a substitute: 1.5 becomes 1.0 and -0.25 becomes 0.0.
  // The default in the call is 1.0, so the cases that end at 0.0 show that it was not used.
  const FloatCase floats[] = {{0.5f, 0.5f, false},  {0.0f, 0.0f, false}, {1.0f, 1.0f, false}, {1.5f, 1.0f, true},
                              {-0.25f, 0.0f, true}, {inf, 1.0f, true},   {-inf, 0.0f, true}};
  for (const FloatCase& c : floats) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(prefs.SetFloat("SfxVolume", c.stored));
    Warnings warnings;
    EXPECT_EQ(prefs.GetFloatIn("SfxVolume", 0.0f, 1.0f, 1.0f), c.want);
    EXPECT_EQ(warnings.Count("\"SfxVolume\""), c.warned ? 1 : 0);
  }
}

TEST(storage_PrefStorage, DeleteKeyAndDeleteAll) {
  TempDir dir;
  Warnings warnings;
  PrefStorage prefs(dir / "prefs.db");
  prefs.SetInt("Difficulty", 3);
  prefs.SetInt("Blood", 0);
  prefs.SetFloat("SfxVolume", 0.3f);

  EXPECT_TRUE(prefs.DeleteKey("Difficulty"));
  EXPECT_FALSE(prefs.HasKey("Difficulty"));
  EXPECT_EQ(prefs.GetInt("Difficulty", 0), 0);
  // Stored as 0 and asked with a default of 1, so the 0 shows that this row outlived the deletion
  // of its neighbour.
  EXPECT_EQ(prefs.GetInt("Blood", 1), 0);
  EXPECT_TRUE(prefs.DeleteKey("never stored"));

  EXPECT_TRUE(prefs.DeleteAll());
  for (const char* key : {"Difficulty", "Blood", "SfxVolume"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
  // A second store on the same file shows that the deletion reached the disk and not just the
  // first store's view.
  EXPECT_EQ(PrefStorage(dir / "prefs.db").GetFloat("SfxVolume", 1.0f), 1.0f);
  EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});
}

}  // namespace
