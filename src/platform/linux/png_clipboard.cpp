#include "platform/linux/png_clipboard.h"

#include <variant>

namespace orbilane {

std::vector<std::string> png_clipboard_command(const char* wayland_display) {
  if (wayland_display != nullptr && *wayland_display != '\0') {
    return {"wl-copy", "--type", "image/png"};
  }
  return {"xclip", "-selection", "clipboard", "-t", "image/png", "-i"};
}

std::optional<std::string> copy_png_with(ProgramRunner& programs,
                                         const std::vector<std::string>& command,
                                         std::span<const std::uint8_t> png) {
  const std::string& tool = command.front();
  const auto result = programs.run_with_input(command, png, PNG_CLIPBOARD_TIME_LIMIT);
  if (const auto* error = std::get_if<std::string>(&result)) return tool + ": " + *error;
  const int status = std::get<int>(result);
  if (status == 0) return std::nullopt;
  if (status < 0) return tool + " was stopped before it finished";
  return tool + " exited with status " + std::to_string(status);
}

}  // namespace orbilane
