#include "platform/code_signing.h"

namespace orbilane {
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

}  // namespace orbilane
