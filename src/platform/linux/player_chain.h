// Sound on Linux: the first of a chain of command-line players that can play
// the file. Which one works depends on the sound server of the session, and
// a player without a server either fails at once or hangs, so each play has a
// time limit.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/program_runner.h"
#include "platform/sound_player.h"

namespace orbilane {

// The sound servers a session offers, as their sockets show.
struct SoundServers {
  bool pipewire = false;
  bool pulse = false;
};

// PipeWire when $XDG_RUNTIME_DIR/pipewire-0 exists; PulseAudio when
// $XDG_RUNTIME_DIR/pulse/native exists or PULSE_SERVER is set.
SoundServers find_sound_servers();

// The commands to try for `file`, in order: pw-play and paplay only where
// their server is, then mpg123 on PulseAudio or ALSA, then ffplay.
std::vector<std::vector<std::string>> player_commands(const SoundServers& servers,
                                                      const std::filesystem::path& file);

// The slowest real play measured took 3.2 s.
inline constexpr std::chrono::seconds PLAY_TIME_LIMIT{5};
// A player that fails faster than this found no server or device, and the
// next one is tried; one that fails later has been heard, and is not
// followed by a second sound.
inline constexpr std::chrono::milliseconds QUICK_FAILURE{1000};

class PlayerChain final : public SoundPlayer {
 public:
  using ServerLookup = std::function<SoundServers()>;
  PlayerChain(ProgramRunner& programs, Clock& clock, ServerLookup servers = find_sound_servers)
      : programs_(programs), clock_(clock), servers_(std::move(servers)) {}

  // Tries the players in order. A missing player, or one that fails quickly,
  // passes the file to the next; a time-out ends the chain for this file.
  PlayOutcome play(const std::filesystem::path& file) override;

 private:
  ProgramRunner& programs_;
  Clock& clock_;
  ServerLookup servers_;
};

}  // namespace orbilane
