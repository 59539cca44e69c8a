/*
 * Picks the clipboard program for the session, feeds it the PNG on standard input and turns how it
 * ended into success or a message that starts with the program's name. The command must not be
 * empty, since its first element is that name.
 */
#include "platform/linux/png_clipboard.h"

namespace orbilane {

std::vector<std::string> png_clipboard_command(const char* wayland_display) {
  if (wayland_display != nullptr && *wayland_display != '\0') {
    return {"wl-copy", "--type", "image/png"};
  }
  return {"xclip", "-selection", "clipboard", "-t", "image/png", "-i"};
}

Result<void> copy_png_with(ProgramRunner& programs, const std::vector<std::string>& command,
                           std::span<const std::uint8_t> png) {
  const std::string& tool = command.front();
  const auto result = programs.run_with_input(command, png, PNG_CLIPBOARD_TIME_LIMIT);
  if (!result) return Failure{tool + ": " + result.failure().message, result.failure().kind};
  const int status = *result;
  if (status == 0) return {};
  // A negative status covers both a run past the time limit and an end by signal.
  if (status < 0) return Failure{tool + " was stopped before it finished"};
  return Failure{tool + " exited with status " + std::to_string(status)};
}

}  // namespace orbilane
