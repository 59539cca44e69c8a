#include <ostream>

#include "main/print_modes.h"

namespace orbilane {

// Placeholder until the text builder of this mode lands.
int print_date_mode(const PrintContext& context, CivilDate) {
  context.err << "--print-date is not available in this build yet.\n";
  return 1;
}

}  // namespace orbilane
