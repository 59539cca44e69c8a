#include "platform/zoneinfo.h"

#include <gtest/gtest.h>

#include <string>

namespace orbilane {
namespace {

TEST(ZoneinfoFiles, ReadsTheFileOfADatabaseName) {
  for (const char* name : {"Asia/Kolkata", "Asia/Calcutta", "UTC"}) {
    const auto bytes = read_zoneinfo_file(name);
    ASSERT_TRUE(bytes.has_value()) << name;
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "TZif") << name;
  }
  EXPECT_FALSE(read_zoneinfo_file("Mars/Olympus").has_value());
}

// Each of these names a real file under the zoneinfo folder (or outside it),
// but none is a zone of the database.
TEST(ZoneinfoFiles, NeverOpensWhatIsNotADatabaseName) {
  for (const char* name : {"posix/Asia/Kolkata", "right/Asia/Kolkata", "localtime", "posixrules",
                           "../zoneinfo/UTC", "/usr/share/zoneinfo/UTC", "./UTC", "Asia//Kolkata",
                           "Asia/Kolkata/", "Asia/Kolkata\n", ""}) {
    EXPECT_FALSE(read_zoneinfo_file(name).has_value()) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace orbilane
