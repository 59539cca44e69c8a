#include "main/settings_file.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>
#include <sstream>
#include <system_error>
#include "platform/log.h"

#include "alerts/alert_text.h"
#include "core/result.h"
#include "platform/atomic_file.h"
#include "platform/config_dir.h"
#include "platform/small_file.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

// ---- reading -------------------------------------------------------------

using Problem = std::optional<SettingsProblem>;

SettingsProblem problem_at(const toml::node& node, std::string reason) {
  return {static_cast<std::size_t>(node.source().begin.line), std::move(reason)};
}

// How a value of each TOML type is named in a problem, indexed by node_type.
constexpr std::array<std::string_view, 10> TYPE_PHRASES{
    "nothing", "a table",   "an array", "a string", "an integer",
    "a float", "a boolean", "a date",   "a time",   "a date-time"};

Problem wrong_type(std::string_view key, const toml::node& node, std::string_view expected) {
  const auto type = static_cast<std::size_t>(node.type());
  const std::string_view found = type < TYPE_PHRASES.size() ? TYPE_PHRASES[type] : "another type";
  return problem_at(node, fmt::format("{} must be {}, not {}", key, expected, found));
}

// Each reader leaves `field` alone when the key is absent and tells what is
// wrong when the key is present with a value it cannot take.
Problem read(const toml::table& table, std::string_view key, std::string& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::nullopt;
  if (!node->is_string()) return wrong_type(key, *node, "a string");
  field = node->as_string()->get();
  return std::nullopt;
}

Problem read(const toml::table& table, std::string_view key, double& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::nullopt;
  // People type `latitude = 40`; an integer is that number.
  if (node->is_integer()) {
    field = static_cast<double>(node->as_integer()->get());
    return std::nullopt;
  }
  if (!node->is_floating_point()) return wrong_type(key, *node, "a number");
  const double value = node->as_floating_point()->get();
  // nan and inf are valid TOML, but no setting means anything by them, and
  // the engines would turn them into made-up times.
  if (!std::isfinite(value)) {
    return problem_at(*node, fmt::format("{} must be a finite number, not {}", key, value));
  }
  field = value;
  return std::nullopt;
}

Problem read(const toml::table& table, std::string_view key, std::uint64_t& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::nullopt;
  if (!node->is_integer()) return wrong_type(key, *node, "a whole number");
  const std::int64_t value = node->as_integer()->get();
  if (value < 0) {
    return problem_at(*node, fmt::format("{} must be 0 or more, not {}", key, value));
  }
  field = static_cast<std::uint64_t>(value);
  return std::nullopt;
}

Problem read(const toml::table& table, std::string_view key, bool& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::nullopt;
  if (!node->is_boolean()) return wrong_type(key, *node, "true or false");
  field = node->as_boolean()->get();
  return std::nullopt;
}

template <typename Enum>
requires std::is_enum_v<Enum> std::string word_choices() {
  std::string choices;
  for (const std::string_view word : EnumWords<Enum>::words) {
    if (!choices.empty()) choices += ", ";
    choices += fmt::format("\"{}\"", word);
  }
  return choices;
}

template <typename Enum>
requires std::is_enum_v<Enum> Problem read(const toml::table& table, std::string_view key,
                                           Enum& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::nullopt;
  if (!node->is_string()) return wrong_type(key, *node, "one of " + word_choices<Enum>());
  const std::string& word = node->as_string()->get();
  const auto value = enum_from_word<Enum>(word);
  if (!value) {
    return problem_at(*node, fmt::format("{} must be one of {}, not \"{}\"", key,
                                         word_choices<Enum>(), utf8_lossy(word)));
  }
  field = *value;
  return std::nullopt;
}

// The alert lead, the one whole number with a range of its own.
Problem read(const toml::table& table, std::string_view key, int& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::nullopt;
  if (!node->is_integer()) return wrong_type(key, *node, "a whole number");
  const std::int64_t value = node->as_integer()->get();
  if (value < 0 || value > MAX_ALERT_LEAD_MINUTES) {
    return problem_at(
        *node, fmt::format("{} must be 0 to {}, not {}", key, MAX_ALERT_LEAD_MINUTES, value));
  }
  field = static_cast<int>(value);
  return std::nullopt;
}

// A list of words, each one of the enumeration's; a word named twice counts
// once.
template <typename Enum>
requires std::is_enum_v<Enum> Problem read(const toml::table& table, std::string_view key,
                                           std::vector<Enum>& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::nullopt;
  const toml::array* array = node->as_array();
  if (array == nullptr) return wrong_type(key, *node, "a list of " + word_choices<Enum>());
  std::vector<Enum> values;
  for (const toml::node& item : *array) {
    const auto* word = item.as_string();
    const auto value = word ? enum_from_word<Enum>(word->get()) : std::nullopt;
    if (!value) {
      return problem_at(item, fmt::format("{} must be a list of {}", key, word_choices<Enum>()));
    }
    if (std::find(values.begin(), values.end(), *value) == values.end()) values.push_back(*value);
  }
  field = std::move(values);
  return std::nullopt;
}

// Quiet hours: an empty list for none, or two local times "HH:MM".
Problem read(const toml::table& table, std::string_view key, std::optional<QuietHours>& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::nullopt;
  const toml::array* array = node->as_array();
  if (array != nullptr && array->empty()) {
    field.reset();
    return std::nullopt;
  }
  std::optional<ClockMinute> ends[2];
  if (array != nullptr && array->size() == 2) {
    for (std::size_t i = 0; i < 2; ++i) {
      if (const auto* text = (*array)[i].as_string()) ends[i] = parse_clock_minute(text->get());
    }
  }
  if (!ends[0] || !ends[1]) {
    return problem_at(*node, fmt::format("{} must be [] or two local times, as in "
                                         "[\"22:00\", \"06:00\"]",
                                         key));
  }
  field = QuietHours{*ends[0], *ends[1]};
  return std::nullopt;
}

bool fits_int32(const toml::node& node) {
  const toml::value<std::int64_t>* number = node.as_integer();
  return number != nullptr && number->get() >= std::numeric_limits<std::int32_t>::min() &&
         number->get() <= std::numeric_limits<std::int32_t>::max();
}

Problem read(const toml::table& table, std::string_view key,
             std::optional<std::pair<std::int32_t, std::int32_t>>& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::nullopt;
  const toml::array* array = node->as_array();
  if (array == nullptr || array->size() != 2 || !fits_int32((*array)[0]) ||
      !fits_int32((*array)[1])) {
    return problem_at(*node,
                      fmt::format("{} must be two 32-bit whole numbers, as in [10, 20]", key));
  }
  field = std::pair{static_cast<std::int32_t>((*array)[0].as_integer()->get()),
                    static_cast<std::int32_t>((*array)[1].as_integer()->get())};
  return std::nullopt;
}

// Whether a visit's answer ends the walk: a problem, or a failure.
bool stops(const Problem& problem) {
  return problem.has_value();
}
bool stops(const Result<void>& outcome) {
  return !outcome;
}

// Applies `visit(key, field)` to every setting in file order, stopping at the
// first one that returns a problem or a failure.
template <typename Settings, typename Visit>
auto for_each_setting(Settings& s, Visit&& visit) -> decltype(visit("", s.theme)) {
  decltype(visit("", s.theme)) problem;
  const auto step = [&](std::string_view key, auto& field) {
    if (!stops(problem)) problem = visit(key, field);
  };
  step("location_name", s.location_name);
  step("latitude", s.latitude);
  step("longitude", s.longitude);
  step("timezone", s.timezone);
  step("hora_system", s.hora_system);
  step("sub_horas_per_hora", s.sub_horas_per_hora);
  step("sub_hora_order", s.sub_hora_order);
  step("sunrise_definition", s.sunrise_definition);
  step("sunrise_offset_minutes", s.sunrise_offset_minutes);
  step("display_mode", s.display_mode);
  step("planet_labels", s.planet_labels);
  step("clock_format", s.clock_format);
  step("highlight_active_sub_hora", s.highlight_active_sub_hora);
  step("display_all_sub_lord_times", s.display_all_sub_lord_times);
  step("macos_attributed_styling", s.macos_attributed_styling);
  step("macos_show_icon", s.macos_show_icon);
  step("macos_auto_shrink_for_notch", s.macos_auto_shrink_for_notch);
  step("windows_ticker_mode", s.windows_ticker_mode);
  step("windows_floating_pos", s.windows_floating_pos);
  step("launch_at_login", s.launch_at_login);
  step("auto_update", s.auto_update);
  step("play_hora_sound", s.play_hora_sound);
  step("play_sub_hora_sound", s.play_sub_hora_sound);
  step("theme", s.theme);
  step("calculation", s.calculation);
  step("alert_hora_lords", s.alert_hora_lords);
  step("alert_periods", s.alert_periods);
  step("alert_lead_minutes", s.alert_lead_minutes);
  step("alert_quiet_hours", s.alert_quiet_hours);
  return problem;
}

// The 1-based line of the first malformed UTF-8 sequence, if there is one.
std::optional<std::size_t> first_line_not_utf8(std::string_view text) {
  std::size_t line = 1;
  for (std::size_t at = 0; at < text.size();) {
    const auto c = decode_utf8_char(text, at);
    if (!c.code) return line;
    line += *c.code == U'\n';
    at += c.length;
  }
  return std::nullopt;
}

// ---- writing -------------------------------------------------------------

std::string toml_basic_string(const std::string& text) {
  std::ostringstream out;
  // Basic (double-quoted) string with quotes, backslashes and control
  // characters escaped and non-ASCII kept as it is.
  out << toml::toml_formatter{toml::value<std::string>{text},
                              toml::format_flags::allow_unicode_strings};
  return std::move(out).str();
}

std::string toml_float(double value) {
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), end);
  // to_chars gives the shortest text that reads back exactly; TOML needs a
  // fraction or an exponent to keep it a float. nan and inf are TOML words.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

// Appends one line per setting; a value TOML cannot hold is an error.
struct Writer {
  std::string& out;

  using Error = Result<void>;

  Error line(std::string_view key, std::string_view value) {
    out.append(key).append(" = ").append(value).append("\n");
    return {};
  }
  Error operator()(std::string_view key, const std::string& v) {
    return line(key, toml_basic_string(v));
  }
  Error operator()(std::string_view key, double v) { return line(key, toml_float(v)); }
  Error operator()(std::string_view key, std::uint64_t v) {
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return Failure{"integer " + std::to_string(v) + " is out of range for a TOML integer"};
    }
    return line(key, std::to_string(v));
  }
  Error operator()(std::string_view key, bool v) { return line(key, v ? "true" : "false"); }
  template <typename Enum>
  requires std::is_enum_v<Enum> Error operator()(std::string_view key, Enum v) {
    return line(key, "\"" + std::string(enum_word(v)) + "\"");
  }
  Error operator()(std::string_view key, int v) { return line(key, std::to_string(v)); }
  template <typename Enum>
  requires std::is_enum_v<Enum> Error operator()(std::string_view key, const std::vector<Enum>& v) {
    std::vector<std::string> words;
    for (const Enum value : v) words.push_back(fmt::format("\"{}\"", enum_word(value)));
    return line(key, fmt::format("[{}]", fmt::join(words, ", ")));
  }
  // Written even when empty, so the file shows where quiet hours go.
  Error operator()(std::string_view key, const std::optional<QuietHours>& v) {
    if (!v) return line(key, "[]");
    return line(
        key, fmt::format("[\"{}\", \"{}\"]", clock_minute_text(v->from), clock_minute_text(v->to)));
  }
  Error operator()(std::string_view key,
                   const std::optional<std::pair<std::int32_t, std::int32_t>>& v) {
    if (!v) return {};
    return line(key, "[" + std::to_string(v->first) + ", " + std::to_string(v->second) + "]");
  }
};

// ---- loading ---------------------------------------------------------------

// Far beyond any real settings file; a larger one is not read into memory.
constexpr std::size_t MAX_SETTINGS_BYTES = 16u * 1024 * 1024;

std::string where(const SettingsProblem& problem) {
  if (problem.line == 0) return "";
  return fmt::format(" line {}", problem.line);
}

LoadedSettings defaults_with_notice(std::string log_text, std::string user_text) {
  log_warn(PROGRAM_LOG_TARGET, log_text);
  return {default_settings(), "orbilane: " + user_text};
}

// What a file that cannot be used as it is turns into: the defaults, or its
// own settings with some keys at their defaults.
struct Replacement {
  AppSettings settings;
  std::string written;  // how the file was replaced
  std::string in_use;   // what this run uses
};

Replacement defaults_replacement() {
  return {default_settings(), "replaced by the defaults", "the defaults are used"};
}

std::string key_list(const std::vector<ResetKey>& reset) {
  std::string keys;
  for (std::size_t i = 0; i < reset.size(); ++i) {
    if (i > 0) keys += i + 1 == reset.size() ? " and " : ", ";
    keys += reset[i].key;
  }
  return keys;
}

Replacement keys_replacement(const AppSettings& settings, const std::vector<ResetKey>& reset) {
  const std::string keys = key_list(reset);
  const bool one = reset.size() == 1;
  return {
      settings,
      fmt::format("rewritten with {} at {} default{}", keys, one ? "its" : "their", one ? "" : "s"),
      fmt::format("{} {} at {} default{}", keys, one ? "is" : "are", one ? "its" : "their",
                  one ? "" : "s")};
}

// "line 2: display_mode must be ...; line 5: latitude must be ...".
std::string problems_text(const std::vector<ResetKey>& reset) {
  std::string text;
  for (const ResetKey& key : reset) {
    if (!text.empty()) text += ";";
    text += fmt::format("{}: {}", where(key.problem), key.problem.reason);
  }
  return text;
}

// The file was read but cannot be used as it is: keep it as
// settings.toml.bad (the latest one only), then write the replacement over
// it. If it cannot be kept, it is not replaced either.
LoadedSettings replace_unusable(const std::string& old_bytes, const std::string& problems,
                                const Replacement& replacement) {
  const std::string path = settings_path().string();
  const std::string kept = kept_settings_path().string();
  const std::string what = path + problems;
  const auto with_notice = [&](std::string log_text, std::string user_text) {
    log_warn(PROGRAM_LOG_TARGET, log_text);
    return LoadedSettings{replacement.settings, "orbilane: " + user_text};
  };
  const auto bytes = std::as_bytes(std::span(old_bytes));
  if (const Result<void> copied = write_file_atomically(
          kept, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
          PRIVATE_FILE_MODE);
      !copied) {
    const std::string& error = copied.failure().message;
    return with_notice(
        fmt::format("Unusable settings file {}; could not keep a copy at {} ({}), so it was left "
                    "in place and {} for this run",
                    what, kept, error, replacement.in_use),
        fmt::format("{}; could not keep a copy at {} ({}), so the file was left as it is and {} "
                    "for this run",
                    what, kept, error, replacement.in_use));
  }
  if (const Result<void> saved = save_settings(replacement.settings); !saved) {
    const std::string& error = saved.failure().message;
    return with_notice(fmt::format("Unusable settings file {}; kept as {}; writing the "
                                   "replacement failed: {}",
                                   what, kept, error),
                       fmt::format("{}; the file is kept as {} and {} ({})", what, kept,
                                   replacement.in_use, error));
  }
  return with_notice(
      fmt::format("Unusable settings file {}; kept as {} and {}", what, kept, replacement.written),
      fmt::format("{}; the file is kept as {} and {}", what, kept, replacement.written));
}

}  // namespace

std::filesystem::path settings_path() {
  return config_dir() / "settings.toml";
}

std::filesystem::path kept_settings_path() {
  return config_dir() / "settings.toml.bad";
}

ParsedSettings parse_settings(std::string_view toml_text) {
  if (const auto line = first_line_not_utf8(toml_text)) {
    return {std::nullopt, {*line, "not valid UTF-8"}, {}};
  }
  toml::table table;
  try {
    table = toml::parse(toml_text);
  } catch (const toml::parse_error& error) {
    return {std::nullopt,
            {static_cast<std::size_t>(error.source().begin.line), std::string(error.description())},
            {}};
  }
  // A value that cannot be used costs only its own key: the reader leaves
  // the field at its default, and the other keys are still read.
  ParsedSettings parsed{default_settings(), {}, {}};
  for_each_setting(*parsed.settings, [&](std::string_view key, auto& field) -> Problem {
    if (auto problem = read(table, key, field)) {
      parsed.reset.push_back({std::string(key), std::move(*problem)});
    }
    return std::nullopt;
  });
  // Told in the order the user reads the file.
  std::stable_sort(
      parsed.reset.begin(), parsed.reset.end(),
      [](const ResetKey& a, const ResetKey& b) { return a.problem.line < b.problem.line; });
  return parsed;
}

Result<void> serialize_settings(const AppSettings& settings, std::string& out) {
  out.clear();
  Writer writer{out};
  return for_each_setting(settings, writer);
}

std::optional<SettingsFileLook> look_at_settings_file(const std::string& known_stamp) {
  const std::filesystem::path path = settings_path();
  struct stat info {};
  std::string stamp;
  if (::stat(path.c_str(), &info) == 0) {
    stamp = fmt::format("{}:{}:{}.{:09}", info.st_ino, info.st_size, info.st_mtim.tv_sec,
                        info.st_mtim.tv_nsec);
  }
  if (stamp == known_stamp) return std::nullopt;
  SettingsFileLook look{stamp, std::nullopt, {}};
  const SmallFile file = read_small_file(path, MAX_SETTINGS_BYTES);
  if (file.outcome == SmallFile::Outcome::failed) look.problem = file.error;
  if (file.outcome != SmallFile::Outcome::read) return look;
  ParsedSettings parsed = parse_settings(file.bytes);
  // A hand edit with a mistake in it is not taken in part: the user is told,
  // and mends it or overwrites it from the window.
  const SettingsProblem* problem = &parsed.problem;
  if (!parsed.reset.empty()) {
    problem = &parsed.reset.front().problem;
  } else {
    look.settings = std::move(parsed.settings);
  }
  if (!look.settings) {
    look.problem = problem->line == 0 ? problem->reason
                                      : fmt::format("line {}: {}", problem->line, problem->reason);
  }
  return look;
}

LoadedSettings load_settings_with_notice() {
  const SmallFile file = read_small_file(settings_path(), MAX_SETTINGS_BYTES);
  switch (file.outcome) {
    case SmallFile::Outcome::missing:
      // The first run: the defaults are written so that the user finds a
      // file to edit. Nothing was lost, so nothing is said: a file that
      // cannot be written is tried again at the next save.
      ignore_failure(save_settings(default_settings()));
      return {default_settings(), std::nullopt};
    case SmallFile::Outcome::failed: {
      const std::string path = settings_path().string();
      return defaults_with_notice(
          fmt::format("Cannot read settings file {}: {}; the defaults are used for this run", path,
                      file.error),
          fmt::format("cannot read {}: {}; the defaults are used for this run", path, file.error));
    }
    case SmallFile::Outcome::read:
      break;
  }
  const ParsedSettings parsed = parse_settings(file.bytes);
  if (!parsed.settings) {
    return replace_unusable(file.bytes, where(parsed.problem) + ": " + parsed.problem.reason,
                            defaults_replacement());
  }
  if (parsed.reset.empty()) return {*parsed.settings, std::nullopt};
  return replace_unusable(file.bytes, problems_text(parsed.reset),
                          keys_replacement(*parsed.settings, parsed.reset));
}

AppSettings load_settings() {
  return load_settings_with_notice().settings;
}

Result<void> save_settings(const AppSettings& settings) {
  const std::filesystem::path dir = config_dir();
  if (const std::error_code ec = create_config_dir(dir)) {
    return Failure{"Failed to create config dir: " + ec.message()};
  }
  std::string text;
  if (const Result<void> serialized = serialize_settings(settings, text); !serialized) {
    return Failure{"Failed to serialize TOML: " + serialized.failure().message};
  }
  // A new file renamed into place: a crash or a full disk mid-write leaves
  // the previous settings, never a torn file that would reset them all.
  const auto bytes = std::as_bytes(std::span(text));
  if (const Result<void> written = write_file_atomically(
          dir / "settings.toml",
          {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, PRIVATE_FILE_MODE);
      !written) {
    return Failure{"Failed to write settings.toml: " + written.failure().message};
  }
  return {};
}

}  // namespace orbilane
