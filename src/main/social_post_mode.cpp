#include <ostream>

#include "main/print_modes.h"

namespace orbilane {

// Placeholder until the text builder of this mode lands.
int social_post_mode(const PrintContext& context) {
  context.err << "--social-post is not available in this build yet.\n";
  return 1;
}

}  // namespace orbilane
