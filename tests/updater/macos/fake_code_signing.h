// A signature check for tests: runs `verifier` (a program tests place on
// PATH) with the candidate and the installed application as its arguments.
#pragma once

#include <string>

#include "updater/macos/bundle_swap.h"

namespace orbilane::macos {

class FakeCodeSigning final : public CodeSigning {
 public:
  std::string verifier = "verify_signature";

  std::string same_signer_check(std::string_view candidate,
                                std::string_view installed) const override {
    return verifier + " " + std::string(candidate) + " " + std::string(installed);
  }
};

}  // namespace orbilane::macos
