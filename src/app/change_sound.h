// The short chimes played when the Hora or the Sub-Hora changes. The clips
// travel inside the program and are written to the "sounds" folder of the
// configuration folder, where the system's players can open them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/sound_player.h"
#include "platform/workers.h"

namespace orbilane {

enum class SoundKind : std::uint8_t { hora_change, sub_hora_change };

// "HoraChange.mp3" or "SubHoraChange.mp3".
std::string_view sound_file_name(SoundKind kind);

// The clip the program carries for `kind`.
std::span<const std::uint8_t> carried_clip(SoundKind kind);

// What playing needs from the system.
struct ChangeSoundPlatform {
  std::filesystem::path config_folder;
  SoundPlayer& player;
};

// The configuration folder and the players of the running system.
ChangeSoundPlatform system_change_sound_platform();

// Plays `kinds` in order, holding the process-wide sound lock throughout, so
// sounds never overlap and a later request waits for an earlier one. First
// the sound files are made ready: a file whose size differs from its carried
// clip is (re)written. Failures of the folder, the files or the players are
// silent; when the files cannot be made ready nothing plays.
void play_change_sound(std::span<const SoundKind> kinds, const ChangeSoundPlatform& platform);
void play_change_sound(std::span<const SoundKind> kinds);

// Plays `kinds` on a thread of `start_thread` and returns at once, so the
// caller (the frame loop) never waits for a sound. A thread that cannot be
// started is skipped.
void start_change_sound(std::vector<SoundKind> kinds, ChangeSoundPlatform platform,
                        const ThreadStarter& start_thread);

}  // namespace orbilane
