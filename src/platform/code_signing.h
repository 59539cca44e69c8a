// Checking that a downloaded application was signed by the same party as the
// installed one, before it may replace it.
#pragma once

#include <string>
#include <string_view>

namespace orbilane {

class CodeSigning {
 public:
  virtual ~CodeSigning() = default;
  // A /bin/sh command that exits with status 0 only when the application at
  // `candidate` carries a valid signature from the same signing identity as
  // the one at `installed`. Both arguments are already quoted shell words and
  // must be used as they are.
  virtual std::string same_signer_check(std::string_view candidate,
                                        std::string_view installed) const = 0;
};

// The verifier of the running system. Where there is none (Linux), the check
// always refuses, so nothing unverified is ever installed.
const CodeSigning& system_code_signing();

}  // namespace orbilane
