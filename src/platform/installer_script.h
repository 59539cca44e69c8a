// The macOS installer script: the shell text that swaps the installed
// application bundle for the one in a downloaded disk image after the
// application has quit, and starts it again.
#pragma once

#include <string>
#include <string_view>

#include "platform/code_signing.h"

namespace orbilane {

// `value` as one single-quoted /bin/sh word, whatever it holds.
std::string shell_word(std::string_view value);

// The one-line /bin/sh script that swaps the installed application at
// `application` for the one in the disk image `image`, mounted at
// `mount_point`, and starts it. The new bundle replaces the old one only when
// `code_signing` finds both signed by the same party.
std::string installer_script(std::string_view mount_point, std::string_view image,
                             std::string_view application, const CodeSigning& code_signing);

}  // namespace orbilane
