// Every text export with any location name: no control character of the name
// gets through, so each export keeps its shape (line count, quoting), and the
// rest of the name stays as typed.
//
// Each export of the fixture day is the same text for every name but where
// the name stands. So the exports are made once for a placeholder name and
// checked whole there; each run then checks that its exports are those texts
// with the name, as shown, in the placeholder's place. Checking every
// character of the 15 kB of text again on each run held the harness to a
// few hundred runs a second.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "astronomy/engine_config.h"
#include "export/day_schedule_export.h"
#include "export/pine_script_export.h"
#include "fuzz_check.h"
#include "hora/hora_day.h"
#include "panchang/panchang_day.h"
#include "platform/unicode_text.h"

namespace {

using namespace orbilane;

constexpr std::string_view kPlaceholder = "Placeholder Location";

struct Day {
  HoraDay hora_day;
  PanchangDay panchang;
  UtcDateTime now;
};

// One ordinary day at the defaults, built once.
const Day& fixture_day() {
  static const Day day = [] {
    const EngineConfig config = engine_config(default_settings());
    const CivilDate date{2026, 3, 5};
    Day d{std::get<HoraDay>(build_hora_day(date, config)),
          compute_panchang(date, config, ClockFormat::hour12),
          {}};
    d.now = d.hora_day.horas[3].start;
    return d;
  }();
  return day;
}

struct Exports {
  std::string schedule;
  std::string post;
  std::string pine;
};

Exports exports_for(std::string_view name) {
  const Day& day = fixture_day();
  return {day_schedule_text(day.hora_day, name, false),
          social_post_text(day.hora_day, day.panchang, day.now, name, true),
          pine_script_text(day.hora_day, name)};
}

std::size_t line_feeds(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool has_control_character(std::string_view text, bool but_line_feed) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = decode_utf8_char(text, at);
    if (c.code && is_unicode_control(*c.code) && !(but_line_feed && *c.code == U'\n')) return true;
    at += c.length;
  }
  return false;
}

bool is_ascii(char c) {
  return static_cast<unsigned char>(c) < 0x80;
}

// `text` with `name` in each place of the placeholder.
std::string with_name(std::string_view text, std::string_view name) {
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t at = text.find(kPlaceholder, start);
    out.append(text.substr(start, at - start));
    if (at == std::string_view::npos) return out;
    out.append(name);
    start = at + kPlaceholder.size();
  }
}

// The placeholder appears `times` times, each with a plain ASCII character
// (or the end of the text) either side: whatever bytes a name puts there then
// decode on their own, so a text without control characters around a name
// without them has none.
void check_placeholder(std::string_view text, std::size_t times) {
  std::size_t found = 0;
  for (std::size_t at = text.find(kPlaceholder); at != std::string_view::npos;
       at = text.find(kPlaceholder, at + 1)) {
    const std::size_t end = at + kPlaceholder.size();
    FUZZ_CHECK(at == 0 || is_ascii(text[at - 1]));
    FUZZ_CHECK(end == text.size() || is_ascii(text[end]));
    ++found;
  }
  FUZZ_CHECK(found == times);
  FUZZ_CHECK(!has_control_character(text, true));
}

// The exports for the placeholder, checked once.
const Exports& templates() {
  static const Exports texts = [] {
    Exports t = exports_for(kPlaceholder);
    FUZZ_CHECK(line_feeds(t.schedule) == 28);
    check_placeholder(t.schedule, 1);
    FUZZ_CHECK(line_feeds(t.post) == 6);
    check_placeholder(t.post, 1);
    FUZZ_CHECK(line_feeds(t.pine) == 27 + 24 * 6 + 4);
    check_placeholder(t.pine, 2);
    // The name sits inside two string literals; quotes stay balanced per line.
    for (std::size_t start = 0; start < t.pine.size();) {
      const std::size_t end = t.pine.find('\n', start);
      const std::string_view line(t.pine.data() + start, end - start);
      FUZZ_CHECK(std::count(line.begin(), line.end(), '"') % 2 == 0);
      start = end + 1;
    }
    return t;
  }();
  return texts;
}

}  // namespace

// AddressSanitizer holds freed memory back from reuse until 256 MB more has
// been freed, by default. Each run here makes and frees a few hundred kB of
// text, so every run wrote to fresh pages and spent half its time in page
// faults. 16 MB still holds back everything one run frees, which is where a
// use after free would show.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const Exports& expected = templates();
  const Exports made = exports_for(name);

  const std::string shown = spaces_for_control_characters(name);
  FUZZ_CHECK(!has_control_character(shown, false));
  FUZZ_CHECK(made.schedule == with_name(expected.schedule, shown));
  FUZZ_CHECK(made.post == with_name(expected.post, shown));

  // Without its double quotes, which would end the string literals.
  std::string unquoted(name);
  std::erase(unquoted, '"');
  const std::string shown_in_pine = spaces_for_control_characters(unquoted);
  FUZZ_CHECK(shown_in_pine.find('"') == std::string::npos);
  FUZZ_CHECK(!has_control_character(shown_in_pine, false));
  FUZZ_CHECK(made.pine == with_name(expected.pine, shown_in_pine));
  return 0;
}
