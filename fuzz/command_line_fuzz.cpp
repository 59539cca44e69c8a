// The command line on any arguments (the input split at NUL bytes): a mode is
// always chosen, a date operand is a date that exists and reads back the same,
// and every note is one line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "hora/clock_text.h"
#include "main/mode_selection.h"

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
  FUZZ_CHECK(mode.kind == ModeKind::share_card || mode.path.empty());
  for (const std::string& note : ignored_argument_notes(args)) {
    FUZZ_CHECK(note.rfind("orbilane: ", 0) == 0);
  }
  for (const std::string& text : args) {
    if (const auto date = parse_civil_date(text)) {
      FUZZ_CHECK(parse_civil_date(format_date(*date)) == date);
    }
  }
  return 0;
}
