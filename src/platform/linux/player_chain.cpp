#include "platform/linux/player_chain.h"

#include <cstdlib>
#include <system_error>

namespace orbilane {
namespace {

bool socket_exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The file as a player's argument: a relative path that starts with "-"
// would be read as an option.
std::string file_argument(const std::filesystem::path& file) {
  return file.is_absolute() ? file.string() : (std::filesystem::path(".") / file).string();
}

}  // namespace

SoundServers find_sound_servers() {
  SoundServers servers;
  const char* pulse_server = std::getenv("PULSE_SERVER");
  servers.pulse = pulse_server != nullptr && pulse_server[0] != '\0';
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') return servers;
  const std::filesystem::path runtime_dir(runtime);
  servers.pipewire = socket_exists(runtime_dir / "pipewire-0");
  servers.pulse = servers.pulse || socket_exists(runtime_dir / "pulse" / "native");
  return servers;
}

std::vector<std::vector<std::string>> player_commands(const SoundServers& servers,
                                                      const std::filesystem::path& file) {
  const std::string path = file_argument(file);
  std::vector<std::vector<std::string>> commands;
  if (servers.pipewire) commands.push_back({"pw-play", path});
  if (servers.pulse) commands.push_back({"paplay", path});
  // mpg123's own output probe can hang in a module that ignores SIGTERM, so
  // it is told which outputs to try.
  commands.push_back({"mpg123", "-q", "-o", "pulse,alsa", path});
  // Its exit status says nothing about whether anything was heard, so it
  // comes last.
  commands.push_back({"ffplay", "-nodisp", "-autoexit", "-loglevel", "quiet", path});
  return commands;
}

PlayOutcome PlayerChain::play(const std::filesystem::path& file) {
  for (const auto& command : player_commands(servers_(), file)) {
    const auto started = clock_.monotonic_now();
    const auto ended = programs_.run_capturing(command, PLAY_TIME_LIMIT);
    if (!ended) continue;  // not installed, or could not start
    if (ended->timed_out) return PlayOutcome::timed_out;
    if (ended->exit_status == 0) return PlayOutcome::played;
    if (clock_.monotonic_now() - started >= QUICK_FAILURE) return PlayOutcome::played;
  }
  return PlayOutcome::not_played;
}

SoundPlayer& system_sound_player() {
  static PlayerChain chain(system_program_runner(), system_clock_source());
  return chain;
}

}  // namespace orbilane
