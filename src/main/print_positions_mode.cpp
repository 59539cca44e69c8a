#include <ostream>

#include "main/print_modes.h"

namespace orbilane {

// Placeholder until the text builder of this mode lands.
int print_positions_mode(const PrintContext& context, std::optional<CivilDate>) {
  context.err << "--print-positions is not available in this build yet.\n";
  return 1;
}

}  // namespace orbilane
