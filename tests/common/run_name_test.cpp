// The names of backup runs (run_name.h) and the temporary name beside a
// file (temp_name.h): which names are recognised as a run's folder, a
// marker or a temporary name, exactly as they are made, and which not.
#include <gtest/gtest.h>

#include <string>

#include "common/files/run_name.h"
#include "common/files/temp_name.h"

namespace {

TEST(RunName, RecognisesExactlyTheFoldersItMakes) {
  const std::string name = runNameNow("Talmere");
  EXPECT_TRUE(isRunFolderOf(name, "Talmere")) << name;
  // Suffixes begin at 2 because attempt 1 is the bare name. The last attempt, kRunFolderAttempts,
  // must still be recognised, or a folder made on that attempt would not count as a run.
  for (int n : {2, 10, 99, kRunFolderAttempts}) {
    EXPECT_TRUE(isRunFolderOf(runFolderName(name, n), "Talmere")) << n;
  }
  EXPECT_EQ(runFolderName(name, 1), name);
  EXPECT_EQ(runFolderName("20261216-130522 Talmere", 3), "20261216-130522 Talmere (3)");
  EXPECT_FALSE(isRunFolderOf(name, "Dovrin"));
}

TEST(RunName, RefusesEveryOtherName) {
  struct Case {
    const char* folder;
    bool run;
  };
  // A run's name is a real date and time, one space, the exact label and, from the second attempt
  // on, " (n)" with n from 2 to 100 and no leading zero. Second 60 passes and 61 does not. The
  // eleven-digit suffix does not fit a 32-bit int and must be refused all the same.
  const Case cases[] = {
      {"20261216-130522 Talmere", true},
      {"20240229-235959 Talmere", true},        // a leap day
      {"20261231-235960 Talmere (100)", true},  // a leap second, the last attempt
      {"AAAAAAAAAAAAAAA Talmere (zz)", false},
      {"AAAAAAAAAAAAAAA Talmere", false},
      {"20261216-130522 Talmere (zz)", false},
      {"20261216-130522 Talmere (1)", false},
      {"20261216-130522 Talmere (101)", false},
      {"20261216-130522 Talmere (02)", false},
      {"20261216-130522 Talmere (2", false},
      {"20261216-130522 Talmere ()", false},
      {"20261216-130522 Talmere (99999999999)", false},
      {"20261216-130522 Talmerex", false},
      {"20261216-130522 TalmereTalmere", false},
      {"20261216-130522  Talmere", false},
      {"20261216-130522Talmere", false},
      {"20261216_130522 Talmere", false},
      {"20261399-000000 Talmere", false},  // no month 13
      {"20261200-000000 Talmere", false},  // no day 0
      {"20230229-000000 Talmere", false},  // no leap day in 2023
      {"20260431-000000 Talmere", false},  // April has 30 days
      {"20261216-240000 Talmere", false},
      {"20261216-126000 Talmere", false},
      {"20261216-130561 Talmere", false},
      {"2026121-6130522 Talmere", false},
      {"+0261216-130522 Talmere", false},
      {"20261216-130522 Dovrin", false},
      {"", false},
      {"20261216-130522 ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRunFolderOf(c.folder, "Talmere"), c.run) << c.folder;
}

TEST(RunName, AMarkerNamesItsFolder) {
  EXPECT_EQ(markerName("20261216-130522 Talmere"), ".20261216-130522 Talmere.unfinished");
  EXPECT_EQ(folderOfMarker(".20261216-130522 Talmere.unfinished"), "20261216-130522 Talmere");
  // Only the leading dot and the ending are taken off; the rest is not checked as a run's name, so
  // "x (2)" comes back although it has no date.
  EXPECT_EQ(folderOfMarker(markerName("x (2)")), "x (2)");
  // The first two would leave no folder name: ".unfinished" is too short to hold both the dot and
  // the ending, and "..unfinished" has nothing between them. The others lack the dot, the last
  // letter or the whole ending.
  for (const char* other : {".unfinished", "..unfinished", "20261216-130522 Talmere.unfinished",
                            ".20261216-130522 Talmere.unfinishe", ".20261216-130522 Talmere"}) {
    EXPECT_FALSE(folderOfMarker(other).has_value()) << other;
  }
}

TEST(TempName, RecognisesOnlyTheTemporaryNameOfItsFile) {
  // With a dot before it and ".tmp" after it this name would take 305 bytes, more than the 255
  // that common file systems allow, so tempNameOf has to give another form.
  const std::string longName(300, 'a');
  struct Case {
    std::string candidate;
    std::string name;
    bool temp;
  };
  // The comparison minds letter case. A long name's temporary form depends on the whole name:
  // adding a "b" after 300 equal letters must no longer match, or one file's temporary could be
  // taken for another's.
  const Case cases[] = {
      {".Merchant.txt.tmp", "Merchant.txt", true},
      {tempNameOf(longName), longName, true},
      {".keep.tmp", "Merchant.txt", false},
      {".Merchant.txt.tmp", "merchant.txt", false},
      {"Merchant.txt.tmp", "Merchant.txt", false},
      {".Merchant.txt.tmp.tmp", "Merchant.txt", false},
      {"." + longName + ".tmp", longName, false},  // too long: not the form made
      {tempNameOf(longName), longName + "b", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isTempNameOf(c.candidate, c.name), c.temp) << c.candidate;
  EXPECT_LE(tempNameOf(longName).size(), 255u);
}

}  // namespace
