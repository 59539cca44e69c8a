// The Linux launch entry: an XDG autostart desktop file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/linux/xdg_autostart.h"
#include "support/cli_runner.h"
#include "support/results.h"

namespace orbilane {
namespace {

using testing::read_text_file;
using testing::SUCCEEDED;
using testing::TempDir;

TEST(XdgAutostartTest, WritesRewritesAndRemovesTheEntry) {
  TempDir dir;
  const auto folder = dir.path() / "config" / "autostart";  // created with its parents
  XdgAutostart autostart(folder);
  EXPECT_EQ(autostart.write_launch_entry({"Orbilane", "/opt/orbilane/orbilane"}), SUCCEEDED);
  EXPECT_EQ(read_text_file(folder / "orbilane.desktop"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Orbilane\n"
            "Icon=orbilane\n"
            "Exec=/opt/orbilane/orbilane\n"
            "TryExec=/opt/orbilane/orbilane\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");

  // A second write replaces the entry. The search text starts with a line feed, so
  // "TryExec=/usr/bin/orbilane" cannot satisfy it.
  EXPECT_EQ(autostart.write_launch_entry({"Orbilane", "/usr/bin/orbilane"}), SUCCEEDED);
  EXPECT_NE(read_text_file(folder / "orbilane.desktop").find("\nExec=/usr/bin/orbilane\n"),
            std::string::npos);
  // One directory entry means that rewriting left neither a second desktop file nor a leftover
  // helper file in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);

  EXPECT_EQ(autostart.remove_launch_entry("Orbilane"), SUCCEEDED);
  EXPECT_FALSE(std::filesystem::exists(folder / "orbilane.desktop"));
  // Removing an entry that is already gone counts as success.
  EXPECT_EQ(autostart.remove_launch_entry("Orbilane"), SUCCEEDED);
}

TEST(XdgAutostartTest, ThereIsNoSystemRegistration) {
  EXPECT_NE(XdgAutostart().register_with_system(true), SUCCEEDED);
}

TEST(XdgAutostartTest, ReportsTheSystemsErrorText) {
  TempDir dir;
  // A plain file in the middle of a path makes the system answer ENOTDIR, which is where the
  // expected text comes from.
  testing::write_text_file(dir.path() / "file", "");
  // A folder that cannot exist because a file sits where its parent should be.
  XdgAutostart autostart(dir.path() / "file" / "autostart");
  EXPECT_EQ(autostart.write_launch_entry({"Orbilane", "/usr/bin/orbilane"}),
            Failure{"Not a directory"});
  // A missing entry is fine to remove, but a parent that is not a folder is still reported.
  EXPECT_EQ(autostart.remove_launch_entry("Orbilane"), Failure{"Not a directory"});
}

TEST(DesktopExecWord, QuotesByTheDesktopEntryRules) {
  struct WordCase {
    std::string argument;
    std::string word;
  };
  // The raw strings show the characters as they stand in the file. The backslash in "a\b" becomes
  // two by quoting and four by the key-file layer, while a line feed becomes a backslash and an
  // "n". An apostrophe calls for quotes but no escape, "%" is doubled without calling for quotes,
  // and an empty argument needs "" to remain a word at all.
  const std::vector<WordCase> cases = {
      {"/usr/bin/orbilane", "/usr/bin/orbilane"},
      {"/opt/My App/orbilane", R"("/opt/My App/orbilane")"},
      // In a quoted argument "$" is "\$", and the key-file layer doubles that
      // backslash.
      {"/opt/$x/orbilane", R"("/opt/\\$x/orbilane")"},
      {R"(/opt/a\b/orbilane)", R"("/opt/a\\\\b/orbilane")"},
      {"/opt/\"q\"/`x`", R"("/opt/\\"q\\"/\\`x\\`")"},
      {"/opt/it's", R"("/opt/it's")"},
      {"/opt/a\nb", R"("/opt/a\nb")"},
      {"/opt/50%/orbilane", "/opt/50%%/orbilane"},
      {"", R"("")"},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop_exec_word(c.argument), c.word) << c.argument;
}

// GLib's own launcher reads the entry back: the stand-in executable at an
// awkward path must run.
TEST(XdgAutostartTest, GioLaunchesTheEntry) {
  if (::access("/usr/bin/gio", X_OK) != 0) GTEST_SKIP() << "gio is not installed";
  TempDir dir;
  // No "%": GLib looks for the program before it undoes the "%%" escape.
  const auto folder = dir.path() / "It's \"a\" $HOME `x` back\\slash; & (y)";
  const auto marker = dir.path() / "ran";
  // The script records the path it was started by, so a wrongly unescaped character shows up as a
  // different path or as no marker at all. Some shells' echo interprets backslash escapes; "\s" in
  // the folder name is not one of them, so keep that in mind when changing the name.
  testing::write_text_file(folder / "orbilane",
                           "#!/bin/sh\necho \"$0\" > '" + marker.string() + "'\n");
  std::filesystem::permissions(folder / "orbilane", std::filesystem::perms::owner_all);
  XdgAutostart autostart(dir.path() / "autostart");
  ASSERT_EQ(autostart.write_launch_entry({"Orbilane", folder / "orbilane"}), SUCCEEDED);

  testing::run_program(
      {"/usr/bin/gio", "launch", (dir.path() / "autostart" / "orbilane.desktop").string()}, {});
  // The launcher may return before the script has run, so this polls for the marker, 200 times 10
  // ms or about two seconds at most.
  for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i) ::usleep(10000);
  EXPECT_EQ(read_text_file(marker), (folder / "orbilane").string() + "\n");
}

}  // namespace
}  // namespace orbilane
