#include "main/mode_selection.h"

#include <algorithm>

namespace orbilane {
namespace {

using Args = std::span<const std::string>;

// Index of the first argument equal to `flag`.
std::optional<std::size_t> find_flag(Args args, std::string_view flag) {
  const auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return std::nullopt;
  return static_cast<std::size_t>(it - args.begin());
}

bool has_flag(Args args, std::string_view flag) {
  return find_flag(args, flag).has_value();
}

// The argument after the first `flag`, when there is one.
std::optional<std::string> operand_of(Args args, std::string_view flag) {
  const auto at = find_flag(args, flag);
  if (!at || *at + 1 >= args.size()) return std::nullopt;
  return args[*at + 1];
}

std::optional<CivilDate> date_operand_of(Args args, std::string_view flag) {
  const auto operand = operand_of(args, flag);
  if (!operand) return std::nullopt;
  return parse_civil_date(*operand);
}

}  // namespace

Mode choose_mode(Args args) {
  if (has_flag(args, "--print-now")) return {ModeKind::print_now, {}, {}};
  if (auto date = date_operand_of(args, "--print-date")) return {ModeKind::print_date, date, {}};
  if (has_flag(args, "--social-post")) return {ModeKind::social_post, {}, {}};
  // The optional-date modes fall back to the present Vedic date when their
  // operand is missing or does not parse.
  if (has_flag(args, "--pine-script")) {
    return {ModeKind::pine_script, date_operand_of(args, "--pine-script"), {}};
  }
  if (has_flag(args, "--print-panchang")) {
    return {ModeKind::print_panchang, date_operand_of(args, "--print-panchang"), {}};
  }
  if (has_flag(args, "--print-positions")) {
    return {ModeKind::print_positions, date_operand_of(args, "--print-positions"), {}};
  }
  if (auto path = operand_of(args, "--share-card")) return {ModeKind::share_card, {}, *path};
  if (has_flag(args, "--version")) return {ModeKind::version, {}, {}};
  if (has_flag(args, "--help")) return {ModeKind::help, {}, {}};
  return {};
}

std::string_view usage_text() {
  return "Usage: orbilane [MODE]\n"
         "\n"
         "Without a mode, Orbilane starts the status-bar application.\n"
         "\n"
         "Modes (each prints to standard output and exits):\n"
         "  --print-now                 the live Hora and Sub-Hora ticker for now\n"
         "  --print-date YYYY-MM-DD     the Hora schedule of that date\n"
         "  --social-post               a short social-media post for now\n"
         "  --pine-script [YYYY-MM-DD]  a TradingView Pine Script indicator of the day\n"
         "  --print-panchang [YYYY-MM-DD]  the Panchang of the day\n"
         "  --print-positions [YYYY-MM-DD] sidereal planet positions of the day\n"
         "  --share-card PATH           write the share card for now as a PNG file\n"
         "  --version                   print the version\n"
         "  --help                      print this help\n"
         "\n"
         "Without a date, the Vedic date of the present instant is used.\n"
         "Settings are read from settings.toml in the configuration folder.\n";
}

}  // namespace orbilane
