// Playing a short sound file to its end.
#pragma once

#include <cstdint>
#include <filesystem>

namespace orbilane {

enum class PlayOutcome : std::uint8_t {
  played,
  // No player could play it (none installed, no sound server).
  not_played,
  // A player was still running at the time limit and was stopped.
  timed_out,
};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays the file and returns when it has finished, or when it was stopped
  // at the time limit. Blocks the calling thread meanwhile.
  virtual PlayOutcome play(const std::filesystem::path& file) = 0;
};

// The players of the running system.
SoundPlayer& system_sound_player();

}  // namespace orbilane
