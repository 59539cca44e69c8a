// Every text export with any location name: no control character of the name
// gets through, so each export keeps its shape (line count, quoting), and the
// rest of the name stays as typed.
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

std::size_t line_feeds(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const Day& day = fixture_day();
  const std::string shown = spaces_for_control_characters(name);

  const std::string schedule = day_schedule_text(day.hora_day, name, false);
  FUZZ_CHECK(line_feeds(schedule) == 28);
  FUZZ_CHECK(contains(schedule, shown));

  const std::string post = social_post_text(day.hora_day, day.panchang, day.now, name, true);
  FUZZ_CHECK(line_feeds(post) == 6);
  FUZZ_CHECK(contains(post, shown));

  const std::string pine = pine_script_text(day.hora_day, name);
  FUZZ_CHECK(line_feeds(pine) == 27 + 24 * 6 + 4);
  // Without its double quotes, which would end the string literals.
  std::string unquoted(name);
  std::erase(unquoted, '"');
  FUZZ_CHECK(contains(pine, spaces_for_control_characters(unquoted)));
  // The name sits inside two string literals; quotes stay balanced per line.
  for (std::size_t start = 0; start < pine.size();) {
    const std::size_t end = pine.find('\n', start);
    const std::string_view line(pine.data() + start, end - start);
    FUZZ_CHECK(std::count(line.begin(), line.end(), '"') % 2 == 0);
    start = end + 1;
  }

  for (const std::string_view text :
       {std::string_view(schedule), std::string_view(post), std::string_view(pine)}) {
    for (const char32_t c : decode_utf8(text)) FUZZ_CHECK(c == U'\n' || !is_unicode_control(c));
  }
  return 0;
}
