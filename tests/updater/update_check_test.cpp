// The update check against a stand-in "curl" first on PATH that serves
// canned responses (there is no network here).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake/captured_log.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_program_runner.h"
#include "support/printable.h"
#include "support/stub_programs.h"
#include "update_state_printer.h"
#include "updater/update_check.h"

namespace orbilane {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::read_records;
using testing::ScopedEnv;
using testing::TempDir;
using testing::write_executable;
using testing::write_text_file;

// Runs the update check against a shell script in place of curl and compares the resulting state,
// the requests made, the log lines and the repaints with what is expected. UpdateCheckTest
// installs the script; serve() writes the files it answers from and must come before check(),
// which runs one check on the calling thread, and calls() then reads back what was requested.
// Derived fixtures add tables of manifest and release responses. Later tests use fake runners,
// thread starters and a fake clock for a check overtaken by an installation, for starting a check
// and for the loop that repeats it.
const std::string MANIFEST_URL = "https://orbilane.app/downloads/version.json";
const std::string RELEASE_URL = "https://api.github.com/repos/Quillmoor/Orbilane/releases/latest";
// Never anything but HTTPS, redirects included.
const std::vector<std::string> MANIFEST_CALL{"curl",          "-fsSL",  "--proto",    "=https",
                                             "--proto-redir", "=https", "--max-time", "10",
                                             MANIFEST_URL};
// Compared argument by argument, so the order counts. The URL has to stay last, because the stub
// script chooses its answer by the last argument.
const std::vector<std::string> RELEASE_CALL{"curl",
                                            "-fsSL",
                                            "--proto",
                                            "=https",
                                            "--proto-redir",
                                            "=https",
                                            "--max-time",
                                            "10",
                                            "-H",
                                            "Accept: application/vnd.github+json",
                                            "-H",
                                            "User-Agent: Orbilane-Updater",
                                            RELEASE_URL};

// The parameters are not in the order of the struct: notes comes before published_at here, since
// more cases need it, while the braces below follow the struct and put published_at second. The
// links are those expected when a response names none.
UpdateInfo with_default_urls(std::string version, std::string notes = "",
                             std::string published_at = "") {
  return {std::move(version),
          std::move(published_at),
          std::move(notes),
          "https://orbilane.app/downloads/Orbilane-macos-universal.dmg",
          "https://orbilane.app/downloads/Orbilane-windows-x64-setup.exe",
          "https://orbilane.app/downloads/Orbilane-windows-x64.exe"};
}

UpdateState available(UpdateInfo info) {
  return {UpdateState::Available{std::move(info)}};
}
// 1.0.2 is the running version, not the one the server named: a manifest with 1.0.1 also ends in
// UpToDate(1.0.2). The tables below are built around this number and change with it.
UpdateState up_to_date() {
  return {UpdateState::UpToDate{"1.0.2"}};
}
UpdateState failed(std::string message) {
  return {UpdateState::Failed{std::move(message)}};
}

// A "curl" that records its arguments and answers the manifest request and
// the release request from files: <kind>.body is printed, <kind>.status is
// the exit status (0 when missing).
class UpdateCheckTest : public ::testing::Test {
 protected:
  UpdateCheckTest() : path_(std::string("PATH"), bin().string()) {
    // The script ends each argument with byte 037 and each call with byte 036, so blanks or line
    // breaks inside an argument cannot be mistaken for a boundary. The empty loop leaves the last
    // argument in $last, which selects the kind. cat is named by its full path because PATH is
    // altered for the test. A missing body prints nothing, and a missing status makes cat fail, so
    // that echo supplies 0.
    write_executable(
        bin() / "curl",
        "#!/bin/sh\n"
        "{ for a in \"$@\"; do printf '%s\\037' \"$a\"; done; printf '\\036'; } >> '" +
            (dir_.path() / "calls").string() +
            "'\n"
            "for last in \"$@\"; do :; done\n"
            "case \"$last\" in *version.json) kind=manifest ;; *) kind=release ;; esac\n"
            "[ -f '" +
            dir_.path().string() + "'/$kind.body ] && /bin/cat '" + dir_.path().string() +
            "'/$kind.body\n"
            "exit $(/bin/cat '" +
            dir_.path().string() + "'/$kind.status 2>/dev/null || echo 0)\n");
  }

  std::filesystem::path bin() const { return dir_.path() / "bin"; }

  // The script prints the body whatever the status is, so a test can pair a perfectly readable
  // body with a failing exit.
  void serve(const std::string& kind, const std::string& body, int status = 0) {
    write_text_file(dir_.path() / (kind + ".body"), body);
    write_text_file(dir_.path() / (kind + ".status"), std::to_string(status));
  }

  // The calls curl received, each as its argument list with "curl" in front.
  std::vector<std::vector<std::string>> calls() const {
    std::vector<std::vector<std::string>> calls;
    for (auto record : read_records(dir_.path() / "calls")) {
      record.pop_back();  // the empty field after the last separator
      // The script's "$@" does not contain its own name, so it is put back to match MANIFEST_CALL
      // and RELEASE_CALL.
      record.insert(record.begin(), "curl");
      calls.push_back(record);
    }
    return calls;
  }

  UpdateState check() {
    // A check runs in the Checking state, so it is set by hand here, where start_update_check is
    // bypassed.
    state_.set({UpdateState::Checking{}});
    // The system runner starts a real process, so finding curl through PATH is part of what is
    // tested. The call returns when the check is over, and the state can be read at once.
    run_update_check(
        state_, [this] { ++repaints_; }, system_program_runner());
    return state_.get();
  }

  // Must be declared before path_, whose initializer calls bin() and so reads dir_. Destruction
  // runs the other way round, so path_ goes while the directory still exists.
  TempDir dir_;
  ScopedEnv path_;
  SharedUpdateState state_;
  int repaints_ = 0;
};

struct ManifestCase {
  std::string manifest;
  UpdateState expected;
};

void PrintTo(const ManifestCase& c, std::ostream* os) {
  *os << testing::quoted(c.manifest);
}

// UpdateCheckTest is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ManifestVersionTest : public UpdateCheckTest,
                            public ::testing::WithParamInterface<ManifestCase> {};

TEST_P(ManifestVersionTest, ComparesWithTheRunningVersion) {
  serve("manifest", GetParam().manifest);
  EXPECT_EQ(check(), GetParam().expected);
  EXPECT_THAT(calls(), ElementsAre(MANIFEST_CALL));  // no fallback request
  EXPECT_EQ(repaints_, 1);
}

// "2" is read as 2.0.0 and is newer than 1.0.2, but the state keeps the text "2". "1.0.2-hotfix"
// is read as 1.0.2, which is equal and therefore not newer. An empty or unreadable version is
// still a string member, so it counts as an answer and no second request follows.
INSTANTIATE_TEST_SUITE_P(
    Versions, ManifestVersionTest,
    ::testing::Values(ManifestCase{R"({"version":"1.0.3"})", available(with_default_urls("1.0.3"))},
                      ManifestCase{R"({"version":"2"})", available(with_default_urls("2"))},
                      // Compared as 1.0.3 but kept as written.
                      ManifestCase{R"({"version":"v1.0.3"})",
                                   available(with_default_urls("v1.0.3"))},
                      ManifestCase{R"({"version":"1.0.2"})", up_to_date()},
                      ManifestCase{R"({"version":"1.0.1"})", up_to_date()},
                      ManifestCase{R"({"version":"0.9.9"})", up_to_date()},
                      ManifestCase{R"({"version":"1.0.2-hotfix"})", up_to_date()},
                      // A version that does not parse never counts as newer.
                      ManifestCase{R"({"version":"1."})", up_to_date()},
                      ManifestCase{R"({"version":"1..2"})", up_to_date()},
                      ManifestCase{R"({"version":"latest"})", up_to_date()},
                      ManifestCase{R"({"version":""})", up_to_date()}));

TEST_F(UpdateCheckTest, ReadsEveryManifestMember) {
  // The links contain colons and the notes contain escaped quotes, so this also shows that a value
  // ends only at its own closing quote.
  serve("manifest", R"({
    "version": "1.2.0",
    "publishedAt": "2026-12-01T10:00:00Z",
    "notes": "Faster \"ticker\"",
    "macosUrl": "https://cdn.example/O.dmg",
    "windowsSetupUrl": "https://cdn.example/O-setup.exe",
    "windowsPortableUrl": "https://cdn.example/O.exe"
  })");
  EXPECT_EQ(check(), available({"1.2.0", "2026-12-01T10:00:00Z", "Faster \"ticker\"",
                                "https://cdn.example/O.dmg", "https://cdn.example/O-setup.exe",
                                "https://cdn.example/O.exe"}));
}

struct FallbackCase {
  // Becomes part of the test name through the lambda at the end of the table, so it must be unique
  // there and consist of letters, digits or underscores.
  std::string name;
  std::string manifest;
  // The exit status of curl: 22 for an HTTP error under -f, 28 for a timeout.
  int status;
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
  *os << "curl " << c.status << ": " << testing::quoted(c.manifest);
}

class ManifestFailureTest : public UpdateCheckTest,
                            public ::testing::WithParamInterface<FallbackCase> {};

// Whatever goes wrong with the manifest, the release service is asked next,
// without a message.
TEST_P(ManifestFailureTest, FallsBackToTheLatestRelease) {
  CapturedLog log;
  serve("manifest", GetParam().manifest, GetParam().status);
  serve("release", R"({"tag_name":"v1.1.0","name":"Orbilane 1.1.0","body":"x"})");
  // The tag loses its "v" and the release's name ends up as the notes.
  EXPECT_EQ(check(), available(with_default_urls("1.1.0", "Orbilane 1.1.0")));
  EXPECT_THAT(calls(), ElementsAre(MANIFEST_CALL, RELEASE_CALL));
  EXPECT_THAT(
      log.lines(),
      ElementsAre(
          "orbilane::updater [INFO] New Orbilane update available: v1.1.0 (current: v1.0.2)"));
}

// The bodies with 9.0.0 show that a rejected manifest is not used at all: had its version been
// taken, the state would hold 9.0.0 instead of 1.1.0. In InvalidUtf8 the byte C3 announces a
// two-byte character, but 28 cannot continue one, so the whole response is dropped although its
// version is readable.
INSTANTIATE_TEST_SUITE_P(
    Failures, ManifestFailureTest,
    ::testing::Values(FallbackCase{"HttpError", R"({"version":"9.0.0"})", 22},
                      FallbackCase{"TimedOut", "", 28},
                      FallbackCase{"InvalidUtf8", "{\"version\":\"9.0.0\",\"notes\":\"\xC3\x28\"}",
                                   0},
                      FallbackCase{"NoVersion", R"({"notes":"x"})", 0},
                      FallbackCase{"NumericVersion", R"({"version":103})", 0},
                      FallbackCase{"Truncated", R"({"version":"9.0.)", 0},
                      FallbackCase{"HtmlPage", "<html><body>Not here</body></html>", 0}),
    [](const auto& info) { return info.param.name; });

struct TagCase {
  std::string release;
  UpdateState expected;
};

void PrintTo(const TagCase& c, std::ostream* os) {
  *os << testing::quoted(c.release);
}

class ReleaseTagTest : public UpdateCheckTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(ReleaseTagTest, StripsLeadingVsFromTheTag) {
  // The manifest fails in each case, so that the release response decides the outcome.
  serve("manifest", "", 22);
  serve("release", GetParam().release);
  EXPECT_EQ(check(), GetParam().expected);
}

// "vV1.1.0-beta.2" loses both leading letters but keeps its suffix for display, and compares as
// 1.1.0, newer than 1.0.2. "nightly" is a tag that does not parse, which ends in UpToDate; only a
// tag that cannot be read as a string ends in Failed, as the next table shows.
INSTANTIATE_TEST_SUITE_P(
    Tags, ReleaseTagTest,
    ::testing::Values(TagCase{R"({"tag_name":"v1.1.0"})", available(with_default_urls("1.1.0"))},
                      TagCase{R"({"tag_name":"V1.1.0","name":"Big"})",
                              available(with_default_urls("1.1.0", "Big"))},
                      TagCase{R"({"tag_name":"vV1.1.0-beta.2"})",
                              available(with_default_urls("1.1.0-beta.2"))},
                      TagCase{R"({"tag_name":"v1.0.2"})", up_to_date()},
                      TagCase{R"({"tag_name":"nightly"})", up_to_date()},
                      // The first "name" in the text belongs to the author object.
                      TagCase{R"({"author":{"name":"bot"},"tag_name":"2.0.0","name":"Two"})",
                              available(with_default_urls("2.0.0", "bot"))}));

struct FailureCase {
  std::string name;
  std::string release;
  int status;
  // The exact text, expected both in the Failed state and at the end of the log line.
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << "curl " << c.status << ": " << testing::quoted(c.release);
}

class ReleaseFailureTest : public UpdateCheckTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReleaseFailureTest, FailsWithTheFallbacksMessage) {
  CapturedLog log;
  // Status 6 is curl's failure to resolve the host. It leaves no trace of its own: the single log
  // line expected below is about the release request.
  serve("manifest", "", 6);
  serve("release", GetParam().release, GetParam().status);
  EXPECT_EQ(check(), failed(GetParam().message));
  EXPECT_THAT(log.lines(),
              ElementsAre("orbilane::updater [WARN] Update check failed: " + GetParam().message));
  EXPECT_EQ(repaints_, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReleaseFailureTest,
    ::testing::Values(
        FailureCase{"NoNetwork", "", 6, "Unable to reach update server at orbilane.app"},
        FailureCase{"TimedOut", "", 28, "Unable to reach update server at orbilane.app"},
        FailureCase{"HttpError", R"({"message":"rate limited"})", 22,
                    "Unable to reach update server at orbilane.app"},
        FailureCase{"InvalidUtf8", "{\"tag_name\":\"v2.0.0\"}\xFF", 0,
                    "Invalid UTF-8 in release response"},
        FailureCase{"NoTag", R"({"name":"x"})", 0, "Could not parse latest release version"},
        FailureCase{"NumericTag", R"({"tag_name":2})", 0, "Could not parse latest release version"},
        FailureCase{"UnterminatedTag", R"({"tag_name":"v2.0)", 0,
                    "Could not parse latest release version"}),
    [](const auto& info) { return info.param.name; });

TEST_F(UpdateCheckTest, ReportsWhenCurlCannotBeStarted) {
  CapturedLog log;
  // With the stub gone the process cannot be started at all, which is reported differently from a
  // curl that ran and failed. The expected message relies on no other curl being found through
  // PATH.
  std::filesystem::remove(bin() / "curl");
  const std::string message = "Failed to invoke curl for update check: No such file or directory";
  EXPECT_EQ(check(), failed(message));
  EXPECT_THAT(log.lines(), ElementsAre("orbilane::updater [WARN] Update check failed: " + message));
}

TEST_F(UpdateCheckTest, ReadsHugeAndBinaryResponses) {
  // Zero bytes are valid UTF-8; 8 MB of padding before the member.
  serve("manifest", "\0\x01\x02"s + std::string(8 << 20, ' ') + R"({"version":"1.0.3"})");
  EXPECT_EQ(check(), available(with_default_urls("1.0.3")));
}

TEST_F(UpdateCheckTest, LogsNothingWhenUpToDate) {
  CapturedLog log;
  serve("manifest", R"({"version":"1.0.2"})");
  EXPECT_EQ(check(), up_to_date());
  EXPECT_THAT(log.lines(), IsEmpty());
}

// A check that ends after an installation has begun leaves the installation's
// state alone.
TEST(UpdateCheckRace, DoesNotOverwriteAnInstallationBegunMeanwhile) {
  for (const UpdateState& installing : {UpdateState{UpdateState::Downloading{"1.0.3"}},
                                        UpdateState{UpdateState::Installing{"1.0.3"}}}) {
    SharedUpdateState state;
    state.set({UpdateState::Checking{}});
    FakeProgramRunner programs;
    programs.capturing_answers.insert_or_assign("curl",
                                                ProcessOutput{0, false, R"({"version":"1.0.3"})"});
    // Changes the state in the middle of the check, at the moment curl is called. The answer 1.0.3
    // would otherwise turn Checking into Available and hide the running installation.
    programs.on_call = [&](const FakeProgramRunner::Call&) { state.set(installing); };
    run_update_check(state, {}, programs);
    EXPECT_EQ(state.get(), installing);
  }
}

// Starting checks, with a thread starter that runs the check at once or
// records that it was asked to.
class StartUpdateCheckTest : public UpdateCheckTest {
 protected:
  // Work handed to record_start_, not run until a test calls it, which lets a test look at the
  // state between the start and the check itself.
  std::vector<std::function<void()>> started_;
  // Returns success, so start_update_check behaves as if a thread had started.
  ThreadStarter record_start_ = [this](std::function<void()> work) -> Result<void> {
    started_.push_back(std::move(work));
    return {};
  };
};

TEST_F(StartUpdateCheckTest, IsIgnoredWhileACheckOrAnInstallationRuns) {
  for (const UpdateState& busy :
       {UpdateState{UpdateState::Checking{}}, UpdateState{UpdateState::Downloading{"1.0.3"}},
        UpdateState{UpdateState::Installing{"1.0.3"}}}) {
    auto state = make_update_state();
    state->set(busy);
    int repaints = 0;
    start_update_check(
        state, [&] { ++repaints; }, record_start_, system_program_runner());
    // A refused request leaves no trace: the state is unchanged, there is no repaint, and no work
    // reaches the starter.
    EXPECT_EQ(state->get(), busy);
    EXPECT_EQ(repaints, 0);
  }
  EXPECT_THAT(started_, IsEmpty());
}

TEST_F(StartUpdateCheckTest, SetsCheckingThenRunsTheCheckOnItsThread) {
  serve("manifest", R"({"version":"1.0.3"})");
  // The states from which a check may start: the default one and the three possible outcomes of an
  // earlier check.
  for (const UpdateState& before :
       {UpdateState{}, up_to_date(), available(with_default_urls("1.0.3")), failed("earlier")}) {
    auto state = make_update_state();
    state->set(before);
    std::vector<UpdateState> seen;
    // The callback notes the state at each repaint, so seen holds what the user would be shown, in
    // order.
    start_update_check(
        state, [&] { seen.push_back(state->get()); }, record_start_, system_program_runner());
    // ASSERT, not EXPECT, because front() on an empty vector is undefined.
    ASSERT_EQ(started_.size(), 1u);
    // Checking is in place before the work has run, so a second request made in between is already
    // refused.
    EXPECT_EQ(state->get(), UpdateState{UpdateState::Checking{}});
    started_.front()();
    // Empties the list for the next round, which again expects exactly one entry.
    started_.clear();
    EXPECT_THAT(seen, ElementsAre(UpdateState{UpdateState::Checking{}},
                                  available(with_default_urls("1.0.3"))));
  }
}

TEST_F(StartUpdateCheckTest, FailsRatherThanStayingCheckingWhenNoThreadStarts) {
  CapturedLog log;
  auto state = make_update_state();
  const ThreadStarter refuse = [](std::function<void()>) -> Result<void> {
    return Failure{"Resource temporarily unavailable"};
  };
  start_update_check(state, {}, refuse, system_program_runner());
  const std::string message = "Failed to start update check: Resource temporarily unavailable";
  // Had the state stayed Checking, with no thread to end it, later requests would be refused as
  // busy; the second call below shows that they are not.
  EXPECT_EQ(state->get(), failed(message));
  EXPECT_THAT(log.lines(), ElementsAre("orbilane::updater [WARN] Update check failed: " + message));
  // The next request is not refused.
  start_update_check(state, {}, record_start_, system_program_runner());
  EXPECT_EQ(started_.size(), 1u);
}

TEST_F(StartUpdateCheckTest, RunsOnAWorkerThread) {
  serve("manifest", R"({"version":"1.0.2"})");
  auto state = make_update_state();
  // Atomic because the check's thread increments it while this thread polls it.
  std::atomic<int> repaints = 0;
  Workers workers;
  // No runner is passed, so the default one is used, and it too reaches the stub curl through
  // PATH.
  start_update_check(
      state, [&] { ++repaints; }, workers.starter("check"));
  // Bounds the wait, so a check that never finishes fails the expectations below instead of
  // hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The repaint after the outcome is the check thread's last use of our locals.
  while (repaints < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(state->get(), up_to_date());
  EXPECT_EQ(repaints, 2);  // Checking, then the outcome
}

TEST(UpdateCheckLoop, WaitsThreeSecondsThenChecksEverySixHoursFromStartToStart) {
  FakeClock clock;
  std::stop_source stop;
  int checks = 0;
  // With the first delay of 3 s and a period of 21600 s, the three checks are expected at 3, 21603
  // and 43203 s on the fake clock, which starts at zero.
  update_check_loop(
      [&] {
        // The clock has moved by the sleeps alone: the period runs from
        // start to start.
        EXPECT_EQ(clock.monotonic_now().time_since_epoch(),
                  FIRST_UPDATE_CHECK_DELAY + checks * UPDATE_CHECK_PERIOD);
        // Stopping inside the third check does not skip the pause after it: the loop still enters
        // a fourth sleep, which is why four are listed below.
        if (++checks == 3) stop.request_stop();
      },
      clock, stop.get_token());
  EXPECT_EQ(checks, 3);
  // The last pause was cut short by the stop.
  EXPECT_THAT(clock.sleeps, ElementsAre(std::chrono::seconds(3), std::chrono::seconds(21600),
                                        std::chrono::seconds(21600), std::chrono::seconds(21600)));
}

TEST(UpdateCheckLoop, AStopDuringAPauseEndsItWithoutAnotherCheck) {
  for (const std::size_t stop_in_sleep : {1u, 2u}) {
    FakeClock clock;
    std::stop_source stop;
    clock.on_sleep = [&](auto) {
      // The current pause is already counted when on_sleep runs. A stop in sleep 1 comes before
      // the first check, giving 0 checks; a stop in sleep 2 comes after it, giving 1.
      if (clock.sleeps.size() == stop_in_sleep) stop.request_stop();
    };
    int checks = 0;
    update_check_loop([&] { ++checks; }, clock, stop.get_token());
    EXPECT_EQ(checks, static_cast<int>(stop_in_sleep) - 1);
  }
}

}  // namespace
}  // namespace orbilane
