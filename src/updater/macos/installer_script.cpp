#include "updater/macos/bundle_swap.h"

namespace orbilane::macos {
namespace {

// Linux has no code-signing verifier for application bundles, so nothing can
// prove where a downloaded one came from: the check always refuses.
class NoVerifier final : public CodeSigning {
 public:
  std::string same_signer_check(std::string_view, std::string_view) const override {
    return "false";
  }
};

}  // namespace

const CodeSigning& system_code_signing() {
  static const NoVerifier verifier;
  return verifier;
}

std::string shell_word(std::string_view value) {
  std::string word = "'";
  for (const char c : value) {
    if (c == '\'') {
      word += "'\\''";
    } else {
      word += c;
    }
  }
  return word + "'";
}

std::string installer_script(std::string_view mount_point, std::string_view image,
                             std::string_view application, const CodeSigning& code_signing) {
  const auto mount = shell_word(mount_point);
  const auto dmg = shell_word(image);
  const auto app = shell_word(application);
  const auto new_app = shell_word(std::string(mount_point) + "/Orbilane.app");
  const auto detach = "hdiutil detach " + mount + " -force >/dev/null 2>&1; ";
  return "sleep 1; "
         "killall orbilane >/dev/null 2>&1; " +
         detach + "if hdiutil attach -nobrowse -readonly -mountpoint " + mount + " " + dmg +
         " >/dev/null 2>&1; then "
         // Nothing replaces the installed bundle unless it is signed by the
         // same party; either way the image is cleaned up and the
         // application at `app` is started again.
         "if " +
         code_signing.same_signer_check(new_app, app) + "; then rm -rf " + app + " && cp -R " +
         new_app + " " + app + "; fi; " + detach + "rm -f " + dmg + "; open -n " + app + "; fi";
}

}  // namespace orbilane::macos
