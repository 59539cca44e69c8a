// Reading the city atlas from a file: a missing file and a damaged one are
// failures of their own kinds, and each names the file.
#include <gtest/gtest.h>

#include <string>

#include "main/atlas_file.h"
#include "support/cli_runner.h"
#include "support/results.h"

namespace orbilane {
namespace {

TEST(AtlasFile, ReadsAnAtlasOrSaysWhyNot) {
  testing::TempDir dir;
  const std::string good = (dir.path() / "good.tsv").string();
  const std::string damaged = (dir.path() / "damaged.tsv").string();
  const std::string missing = (dir.path() / "missing.tsv").string();
  testing::write_text_file(good,
                           "# name\tregion\tcountry\tlat\tlon\tzone\tpopulation\n"
                           "Kolkata\tWB\tIndia\t22.5726\t88.3639\tAsia/Kolkata\t4631392\n");
  testing::write_text_file(damaged,
                           "Kolkata\tWB\tIndia\t22.5726\t88.3639\tAsia/Kolkata\t4631392\n"
                           "Kolkata\tWB\n");

  const Result<Atlas> read = load_atlas_file(good);
  ASSERT_TRUE(read) << read.failure().message;
  ASSERT_EQ(read->places.size(), 1u);
  EXPECT_EQ(read->places[0].name, "Kolkata");

  EXPECT_EQ(load_atlas_file(damaged).failure(),
            (Failure{"the city atlas " + damaged +
                         " is damaged (line 2: expected 7 fields separated by tabs, found 2)",
                     FailureKind::damaged}));
  EXPECT_EQ(load_atlas_file(missing).failure(),
            (Failure{"the city atlas " + missing + " is missing", FailureKind::missing}));
}

}  // namespace
}  // namespace orbilane
