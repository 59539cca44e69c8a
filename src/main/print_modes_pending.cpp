// Modes whose text builders have not landed yet. Each definition moves to its
// own file (print_<mode>_mode.cpp) when its builder arrives.
#include <ostream>

#include "main/print_modes.h"

namespace orbilane {
namespace {
int not_available(const PrintContext& context, const char* flag) {
  context.err << flag << " is not available in this build yet.\n";
  return 1;
}
}  // namespace

int print_now_mode(const PrintContext& c) { return not_available(c, "--print-now"); }
int print_date_mode(const PrintContext& c, CivilDate) { return not_available(c, "--print-date"); }
int social_post_mode(const PrintContext& c) { return not_available(c, "--social-post"); }
int pine_script_mode(const PrintContext& c, std::optional<CivilDate>) {
  return not_available(c, "--pine-script");
}
int print_panchang_mode(const PrintContext& c, std::optional<CivilDate>) {
  return not_available(c, "--print-panchang");
}
int print_positions_mode(const PrintContext& c, std::optional<CivilDate>) {
  return not_available(c, "--print-positions");
}
int share_card_mode(const PrintContext& c, const std::string&) {
  return not_available(c, "--share-card");
}

}  // namespace orbilane
