// The change sounds with a recording player: the sound files, the order of
// the kinds, and sounds that never overlap nor hold up the caller.
#include "app/change_sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ostream>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include "platform/fake/fake_sound_player.h"
#include "support/cli_runner.h"

namespace orbilane {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TempDir;

std::vector<std::uint8_t> file_bytes(const fs::path& file) {
  const auto text = testing::read_text_file(file);
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> clip_bytes(SoundKind kind) {
  const auto clip = carried_clip(kind);
  return {clip.begin(), clip.end()};
}

// Waits (a bounded time) until `done` holds.
template <class Condition>
bool eventually(Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(CarriedClips, AreTheCommittedChimes) {
  for (const auto& [kind, asset] : {std::pair{SoundKind::hora_change, "HoraChange.mp3"},
                                    std::pair{SoundKind::sub_hora_change, "SubHoraChange.mp3"}}) {
    EXPECT_EQ(sound_file_name(kind), asset);
    const auto committed = file_bytes(fs::path(ORBILANE_SOURCE_DIR) / "assets" / "sounds" / asset);
    ASSERT_FALSE(committed.empty()) << asset;
    EXPECT_EQ(clip_bytes(kind), committed) << asset;
  }
  EXPECT_NE(clip_bytes(SoundKind::hora_change), clip_bytes(SoundKind::sub_hora_change));
}

class ChangeSoundTest : public ::testing::Test {
 protected:
  fs::path sounds() const { return home_.path() / "sounds"; }
  fs::path sound_file(SoundKind kind) const { return sounds() / sound_file_name(kind); }
  void play(std::vector<SoundKind> kinds) { play_change_sound(kinds, {home_.path(), player_}); }

  TempDir home_;
  FakeSoundPlayer player_;
  // Last, so its chimes end before the player and the folder go.
  Workers workers_;
};

TEST_F(ChangeSoundTest, WritesBothFilesAndPlaysTheKindsInOrder) {
  play({SoundKind::hora_change, SoundKind::sub_hora_change});
  EXPECT_THAT(player_.events(), ElementsAre("start HoraChange.mp3", "end HoraChange.mp3",
                                            "start SubHoraChange.mp3", "end SubHoraChange.mp3"));
  EXPECT_THAT(player_.played(), ElementsAre(sound_file(SoundKind::hora_change),
                                            sound_file(SoundKind::sub_hora_change)));
  for (const auto kind : {SoundKind::hora_change, SoundKind::sub_hora_change}) {
    EXPECT_EQ(file_bytes(sound_file(kind)), clip_bytes(kind));
  }
}

// What a sound file held before a play, and whether the play rewrote it.
struct SizeCase {
  const char* name;
  // Bytes relative to the carried clip's length; nothing: no file.
  std::optional<int> size_change;
  bool rewritten;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.name;
}

class SoundFileSizeRule : public ChangeSoundTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SoundFileSizeRule, RewritesOnlyAFileOfAnotherSize) {
  const auto kind = SoundKind::sub_hora_change;
  std::vector<std::uint8_t> before;
  if (const auto change = GetParam().size_change) {
    before.assign(carried_clip(kind).size() + *change, 'x');
    fs::create_directories(sounds());
    testing::write_text_file(sound_file(kind), std::string(before.begin(), before.end()));
  }
  play({kind});
  EXPECT_EQ(file_bytes(sound_file(kind)), GetParam().rewritten ? clip_bytes(kind) : before);
  EXPECT_THAT(player_.played(), ElementsAre(sound_file(kind)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundFileSizeRule,
                         ::testing::Values(SizeCase{"Missing", std::nullopt, true},
                                           SizeCase{"OneByteShort", -1, true},
                                           SizeCase{"OneByteLong", 1, true},
                                           SizeCase{"SameSizeOtherContent", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangeSoundTest, PlaysNothingWhenTheFilesCannotBeMadeReady) {
  // The folder's place is taken by a file.
  testing::write_text_file(sounds(), "not a folder");
  play({SoundKind::hora_change});
  // A sound file's place is taken by a folder.
  fs::remove(sounds());
  fs::create_directories(sound_file(SoundKind::sub_hora_change) / "inside");
  play({SoundKind::hora_change});
  EXPECT_THAT(player_.events(), IsEmpty());
}

// Whether `thread` of this process sleeps in a futex wait, where a thread
// blocked on a mutex waits (Linux reports the system call a sleeping thread
// is in; a running one reads "running").
bool waits_on_a_lock(pid_t thread) {
  std::ifstream call("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  return static_cast<bool>(call >> number) && number == SYS_futex;
}

// The second request arrives while the first sound plays, and the first is
// held until the second either plays beside it (the fault) or is seen
// waiting for its turn; no interval is guessed at.
TEST_F(ChangeSoundTest, TwoQuickRequestsPlayOneAfterTheOther) {
  std::promise<void> first_playing;
  std::atomic<pid_t> second_thread = 0;
  std::atomic<int> playing = 0;
  std::atomic<bool> overlapped = false;
  player_.while_playing = [&](const fs::path& file) {
    if (++playing > 1) overlapped = true;
    if (file.filename() == sound_file_name(SoundKind::hora_change)) {
      first_playing.set_value();
      EXPECT_TRUE(eventually([&] { return overlapped || waits_on_a_lock(second_thread); }));
    }
    --playing;
  };
  const ChangeSoundPlatform platform{home_.path(), player_};
  const ThreadStarter chime = workers_.starter("chime");
  start_change_sound({SoundKind::hora_change}, platform, chime);
  first_playing.get_future().wait();
  start_change_sound({SoundKind::sub_hora_change}, platform, [&](std::function<void()> work) {
    return chime([&second_thread, work = std::move(work)] {
      second_thread = static_cast<pid_t>(::gettid());
      work();
    });
  });
  ASSERT_TRUE(eventually([&] { return player_.events().size() == 4; }));
  EXPECT_FALSE(overlapped);
  EXPECT_THAT(player_.events(), ElementsAre("start HoraChange.mp3", "end HoraChange.mp3",
                                            "start SubHoraChange.mp3", "end SubHoraChange.mp3"));
}

TEST_F(ChangeSoundTest, StartingASoundNeverWaitsForIt) {
  std::promise<void> release;
  auto released = release.get_future().share();
  player_.while_playing = [released](const fs::path&) {
    released.wait_for(std::chrono::seconds(10));
  };
  start_change_sound({SoundKind::hora_change}, {home_.path(), player_}, workers_.starter("chime"));
  // Back here while the sound still plays.
  EXPECT_THAT(player_.events(), ::testing::Not(::testing::Contains("end HoraChange.mp3")));
  release.set_value();
  EXPECT_TRUE(eventually([&] { return player_.events().size() == 2; }));
}

}  // namespace
}  // namespace orbilane
