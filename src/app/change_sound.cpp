#include "app/change_sound.h"

#include <array>
#include <mutex>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/config_dir.h"

namespace orbilane::embedded {
extern const std::uint8_t hora_change_mp3[];
extern const std::size_t hora_change_mp3_size;
extern const std::uint8_t sub_hora_change_mp3[];
extern const std::size_t sub_hora_change_mp3_size;
}  // namespace orbilane::embedded

namespace orbilane {
namespace {

constexpr std::array<SoundKind, 2> ALL_KINDS{SoundKind::hora_change, SoundKind::sub_hora_change};

std::mutex& sound_lock() {
  static std::mutex lock;
  return lock;
}

// Only the size is compared: cheap enough for every play, and it mends a
// file cut short or left by a version that carried other clips.
bool holds_clip(const std::filesystem::path& file, std::span<const std::uint8_t> clip) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  return !ec && size == clip.size();
}

// Both files present with the carried clips' sizes; false when the folder or
// a file cannot be made.
bool make_sound_files_ready(const std::filesystem::path& folder) {
  if (create_config_dir(folder.parent_path())) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return false;
  for (const SoundKind kind : ALL_KINDS) {
    const auto file = folder / sound_file_name(kind);
    const auto clip = carried_clip(kind);
    if (holds_clip(file, clip)) continue;
    if (!write_file_atomically(file, clip)) return false;
  }
  return true;
}

}  // namespace

std::string_view sound_file_name(SoundKind kind) {
  static constexpr std::array<std::string_view, 2> names{"HoraChange.mp3", "SubHoraChange.mp3"};
  return names[static_cast<std::size_t>(kind)];
}

std::span<const std::uint8_t> carried_clip(SoundKind kind) {
  switch (kind) {
    case SoundKind::hora_change:
      return {embedded::hora_change_mp3, embedded::hora_change_mp3_size};
    case SoundKind::sub_hora_change:
      return {embedded::sub_hora_change_mp3, embedded::sub_hora_change_mp3_size};
  }
  return {};
}

ChangeSoundPlatform system_change_sound_platform() {
  return {config_dir(), system_sound_player()};
}

void play_change_sound(std::span<const SoundKind> kinds, const ChangeSoundPlatform& platform) {
  std::lock_guard lock(sound_lock());
  const auto folder = platform.config_folder / "sounds";
  if (!make_sound_files_ready(folder)) return;
  for (const SoundKind kind : kinds) {
    // Whether it was heard changes nothing: the next kind still plays.
    (void)platform.player.play(folder / sound_file_name(kind));
  }
}

void play_change_sound(std::span<const SoundKind> kinds) {
  play_change_sound(kinds, system_change_sound_platform());
}

void start_change_sound(std::vector<SoundKind> kinds, ChangeSoundPlatform platform,
                        const ThreadStarter& start_thread) {
  // A chime that cannot get a thread is only a chime missed; the next change
  // tries again.
  ignore_failure(start_thread([kinds = std::move(kinds), platform = std::move(platform)] {
    play_change_sound(kinds, platform);
  }));
}

}  // namespace orbilane
