// The command line on any arguments (the input split at NUL bytes): a mode is
// always chosen, a date operand is a date that exists and reads back the same,
// a path goes only with the modes that write a file and never spells a flag
// unless "--" came before it, a usage error says what is wrong and gives the
// one usage line, every note starts with the program's name, and neither
// passes on a control character or a malformed byte of an argument.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "hora/clock_text.h"
#include "main/mode_selection.h"
#include "platform/unicode_text.h"

namespace {

bool one_line(const std::string& text) {
  return text.find('\n') == std::string::npos || text.find('\n') == text.size() - 1;
}

// Text for a terminal: well-formed, without a line feed, an escape or any
// other control character.
bool plain_line(const std::string& text) {
  if (!orbilane::is_valid_utf8(text)) return false;
  const std::u32string characters = orbilane::decode_utf8(text);
  return std::none_of(characters.begin(), characters.end(), orbilane::is_unicode_control);
}

// The spellings of every flag, as --help lists them.
bool spells_a_flag(const std::string& text) {
  static const std::vector<std::string> flags{"--print-now",
                                              "--print-date",
                                              "--social-post",
                                              "--pine-script",
                                              "--print-panchang",
                                              "--print-positions",
                                              "--share-card",
                                              "--chart",
                                              "--find-location",
                                              "--version",
                                              "-V",
                                              "--help",
                                              "-h",
                                              "--watch",
                                              "--watch-json"};
  return std::find(flags.begin(), flags.end(), text) != flags.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbilane;
  std::vector<std::string> args{"orbilane"};
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(std::move(arg));
      arg.clear();
    } else {
      arg.push_back(static_cast<char>(data[i]));
    }
  }
  args.push_back(std::move(arg));

  const Mode mode = choose_mode(args);
  if (mode.date) {
    FUZZ_CHECK(parse_civil_date(format_date(*mode.date)) == mode.date);
  }
  const bool writes_a_file = mode.kind == ModeKind::share_card || mode.kind == ModeKind::chart;
  FUZZ_CHECK(writes_a_file || mode.path.empty());
  if (writes_a_file && spells_a_flag(mode.path)) {
    FUZZ_CHECK(std::find(args.begin(), args.end(), "--") != args.end());
  }
  if (mode.kind == ModeKind::usage_error) {
    FUZZ_CHECK(!mode.problem.empty() && plain_line(mode.problem));
    FUZZ_CHECK(mode.usage_line.rfind("Usage: orbilane ", 0) == 0 && one_line(mode.usage_line));
  } else {
    FUZZ_CHECK(mode.problem.empty() && mode.usage_line.empty());
  }
  for (const std::string& note : ignored_argument_notes(args)) {
    FUZZ_CHECK(note.rfind("orbilane: ", 0) == 0 && plain_line(note));
  }
  for (const std::string& text : args) {
    if (const auto date = parse_civil_date(text)) {
      FUZZ_CHECK(parse_civil_date(format_date(*date)) == date);
    }
  }
  return 0;
}
