#include <ostream>

#include "main/print_modes.h"

namespace orbilane {

// Placeholder until the text builder of this mode lands.
int print_now_mode(const PrintContext& context) {
  context.err << "--print-now is not available in this build yet.\n";
  return 1;
}

}  // namespace orbilane
