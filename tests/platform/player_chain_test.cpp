// The Linux player chain with recorded programs and a fake clock: which
// players are tried, and when the chain moves on or stops.
#include "platform/linux/player_chain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <map>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_program_runner.h"
#include "support/stub_programs.h"

namespace orbilane {
namespace {

using std::chrono::milliseconds;
using ::testing::ElementsAre;
using testing::ScopedEnv;
using testing::TempDir;

// Each list is a whole expected argument vector, program first and sound file last, so a changed
// flag or a moved file name fails the comparison.
const std::vector<std::string> PW_PLAY{"pw-play", "/c/sounds/HoraChange.mp3"};
const std::vector<std::string> PAPLAY{"paplay", "/c/sounds/HoraChange.mp3"};
const std::vector<std::string> MPG123{"mpg123", "-q", "-o", "pulse,alsa",
                                      "/c/sounds/HoraChange.mp3"};
const std::vector<std::string> FFPLAY{"ffplay",    "-nodisp", "-autoexit",
                                      "-loglevel", "quiet",   "/c/sounds/HoraChange.mp3"};

// The lists also fix the order. Players tied to a running server come first, PipeWire before
// PulseAudio, and mpg123 then ffplay close the list whichever servers run, so even an empty
// SoundServers gives two commands.
TEST(PlayerCommands, OfferOnlyThePlayersOfTheServersThatRun) {
  const std::filesystem::path file = "/c/sounds/HoraChange.mp3";
  using Commands = std::vector<std::vector<std::string>>;
  EXPECT_EQ(player_commands({}, file), (Commands{MPG123, FFPLAY}));
  EXPECT_EQ(player_commands({.pipewire = true}, file), (Commands{PW_PLAY, MPG123, FFPLAY}));
  EXPECT_EQ(player_commands({.pulse = true}, file), (Commands{PAPLAY, MPG123, FFPLAY}));
  EXPECT_EQ(player_commands({.pipewire = true, .pulse = true}, file),
            (Commands{PW_PLAY, PAPLAY, MPG123, FFPLAY}));
  // A relative path is never read as an option.
  EXPECT_EQ(player_commands({}, "-x/HoraChange.mp3").back().back(), "./-x/HoraChange.mp3");
}

// How one player ends: after how long, and with what.
struct PlayerRun {
  milliseconds takes;
  Result<ProcessOutput> result;
};

// A run that reached its own end: the flags for a time-out and for too much output stay false, and
// a non-zero status alone marks failure.
PlayerRun exits(int status, milliseconds takes) {
  return {takes, ProcessOutput{status, false, "", false}};
}
const PlayerRun MISSING{milliseconds(0),
                        Failure{"No such file or directory", FailureKind::missing}};
// Takes 6000 ms on the fake clock, past the 5000 ms limit the chain passes, and answers as a
// stopped program does, with status -1 and the time-out flag set.
const PlayerRun HANGS{milliseconds(6000), ProcessOutput{-1, true, "", false}};

// One scripted scenario. The first fields set up the fakes, while `tried` and `outcome` are what
// the chain must produce from them.
struct ChainCase {
  const char* name;
  SoundServers servers;
  std::map<std::string, PlayerRun> players;  // by program; absent ones are missing
  // Programs in the order they were started, including those that were missing or failed.
  std::vector<std::string> tried;
  PlayOutcome outcome;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of a dump
// of the object's bytes.
void PrintTo(const ChainCase& c, std::ostream* out) {
  *out << c.name;
}

class PlayerChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(PlayerChainTest, TriesThePlayersInOrderUntilOneIsHeard) {
  const auto& c = GetParam();
  FakeProgramRunner programs;
  FakeClock clock;
  for (const auto& [program, run] : c.players)
    programs.capturing_answers.insert_or_assign(program, run.result);
  // The fake returns at once, so the time a player takes exists only as this step of the clock.
  // Without it a failure after 1500 ms would look the same to the chain as one after 13 ms.
  programs.on_call = [&](const FakeProgramRunner::Call& call) {
    if (const auto run = c.players.find(call.argv.front()); run != c.players.end()) {
      clock.advance(run->second.takes);
    }
  };
  // The servers come from a callback, so the case decides them and the sockets of the machine
  // running the test play no part.
  PlayerChain chain(programs, clock, [&] { return c.servers; });

  EXPECT_EQ(chain.play("/c/sounds/HoraChange.mp3"), c.outcome);
  std::vector<std::string> tried;
  for (const auto& call : programs.calls) {
    tried.push_back(call.argv.front());
    // Each player gets the full limit, not what earlier ones left of it: in
    // AQuickFailurePassesToTheNext, mpg123 still gets 5000 ms after pw-play used 13.
    EXPECT_EQ(call.time_limit, milliseconds(5000)) << call.argv.front();
  }
  EXPECT_EQ(tried, c.tried);
}

// Exit status 1 is judged by elapsed time: after 13 or 40 ms the player counts as unheard, after
// 1500 ms as played. A time-out ends the chain too, but with an outcome of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerChainTest,
    ::testing::Values(ChainCase{"PipeWirePlays",
                                {true, true},
                                {{"pw-play", exits(0, milliseconds(1200))}},
                                {"pw-play"},
                                PlayOutcome::played},
                      ChainCase{"MissingPlayersAreSkipped",
                                {true, true},
                                {{"mpg123", exits(0, milliseconds(2700))}},
                                {"pw-play", "paplay", "mpg123"},
                                PlayOutcome::played},
                      // No server behind the socket: the player fails at once.
                      ChainCase{"AQuickFailurePassesToTheNext",
                                {true, false},
                                {{"pw-play", exits(1, milliseconds(13))},
                                 {"mpg123", exits(0, milliseconds(2700))}},
                                {"pw-play", "mpg123"},
                                PlayOutcome::played},
                      // It played for a while before failing: no second sound.
                      ChainCase{"ASlowFailureEndsTheChain",
                                {false, true},
                                {{"paplay", exits(1, milliseconds(1500))},
                                 {"mpg123", exits(0, milliseconds(2700))}},
                                {"paplay"},
                                PlayOutcome::played},
                      ChainCase{"ATimeOutSkipsTheRestOfTheChime",
                                {true, true},
                                {{"pw-play", HANGS}, {"paplay", exits(0, milliseconds(2000))}},
                                {"pw-play"},
                                PlayOutcome::timed_out},
                      ChainCase{"NoPlayerAtAll",
                                {true, true},
                                {{"pw-play", MISSING}, {"ffplay", exits(1, milliseconds(40))}},
                                {"pw-play", "paplay", "mpg123", "ffplay"},
                                PlayOutcome::not_played}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps build on one another: the directory starts empty, then gains one server's socket name
// and then the other's, so each check differs from the last by one find.
TEST(SoundServers, AreFoundByTheirSockets) {
  TempDir runtime;
  ScopedEnv runtime_dir("XDG_RUNTIME_DIR", runtime.path().string());
  // PULSE_SERVER alone is enough to report PulseAudio, as the last check shows, so a value
  // inherited from the tester's session would spoil the first two.
  ScopedEnv pulse_server("PULSE_SERVER", std::nullopt);
  const auto found = [] {
    const auto servers = find_sound_servers();
    return std::pair{servers.pipewire, servers.pulse};
  };
  EXPECT_EQ(found(), std::pair(false, false));
  // An empty regular file stands in for the socket, so the search must go by the name being there
  // and not by connecting.
  testing::write_text_file(runtime.path() / "pipewire-0", "");
  EXPECT_EQ(found(), std::pair(true, false));
  std::filesystem::create_directories(runtime.path() / "pulse");
  testing::write_text_file(runtime.path() / "pulse" / "native", "");
  EXPECT_EQ(found(), std::pair(true, true));
  {
    // Both files are still on disk here, but without the variable that leads to them neither
    // server is found.
    ScopedEnv no_runtime_dir("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(found(), std::pair(false, false));
    // A server named by the variable needs no local socket, and it says nothing about PipeWire.
    ScopedEnv remote("PULSE_SERVER", "tcp:10.0.0.2");
    EXPECT_EQ(found(), std::pair(false, true));
  }
}

}  // namespace
}  // namespace orbilane
