#include <ostream>

#include "main/print_modes.h"

namespace orbilane {

// Placeholder until the text builder of this mode lands.
int print_panchang_mode(const PrintContext& context, std::optional<CivilDate>) {
  context.err << "--print-panchang is not available in this build yet.\n";
  return 1;
}

}  // namespace orbilane
