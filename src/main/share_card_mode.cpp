#include <ostream>

#include "main/print_modes.h"

namespace orbilane {

// Placeholder until the text builder of this mode lands.
int share_card_mode(const PrintContext& context, const std::string&) {
  context.err << "--share-card is not available in this build yet.\n";
  return 1;
}

}  // namespace orbilane
