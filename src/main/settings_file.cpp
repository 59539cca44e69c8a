#include "main/settings_file.h"

#include <toml++/toml.h>
#include <array>
#include <charconv>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/config_dir.h"
#include "platform/unicode_text.h"

namespace orbilane {
namespace {

// Far beyond any real settings file; larger files are treated as unusable
// rather than read into memory.
constexpr std::uintmax_t kMaxSettingsBytes = 16u * 1024 * 1024;

// ---- reading -------------------------------------------------------------

// Each reader leaves `field` alone when the key is absent and returns false
// when the key is present with a value of the wrong type.
bool read(const toml::table& table, std::string_view key, std::string& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return true;
  if (!node->is_string()) return false;
  field = node->as_string()->get();
  return true;
}

bool read(const toml::table& table, std::string_view key, double& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return true;
  // People type `latitude = 40`; an integer is that number.
  if (node->is_integer()) {
    field = static_cast<double>(node->as_integer()->get());
    return true;
  }
  if (!node->is_floating_point()) return false;
  field = node->as_floating_point()->get();
  return true;
}

bool read(const toml::table& table, std::string_view key, std::uint64_t& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return true;
  if (!node->is_integer() || node->as_integer()->get() < 0) return false;
  field = static_cast<std::uint64_t>(node->as_integer()->get());
  return true;
}

bool read(const toml::table& table, std::string_view key, bool& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return true;
  if (!node->is_boolean()) return false;
  field = node->as_boolean()->get();
  return true;
}

template <typename Enum>
requires std::is_enum_v<Enum>
bool read(const toml::table& table, std::string_view key, Enum& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return true;
  if (!node->is_string()) return false;
  const auto value = enum_from_word<Enum>(node->as_string()->get());
  if (!value) return false;
  field = *value;
  return true;
}

bool read(const toml::table& table, std::string_view key,
          std::optional<std::pair<std::int32_t, std::int32_t>>& field) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return true;
  const toml::array* array = node->as_array();
  if (array == nullptr || array->size() != 2) return false;
  std::array<std::int32_t, 2> xy{};
  for (std::size_t i = 0; i < 2; ++i) {
    const toml::value<std::int64_t>* number = (*array)[i].as_integer();
    if (number == nullptr) return false;
    const std::int64_t v = number->get();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
      return false;
    }
    xy[i] = static_cast<std::int32_t>(v);
  }
  field = std::pair{xy[0], xy[1]};
  return true;
}

// Applies `visit(key, field)` to every setting in file order.
template <typename Settings, typename Visit>
bool for_each_setting(Settings& s, Visit&& visit) {
  return visit("location_name", s.location_name) && visit("latitude", s.latitude) &&
         visit("longitude", s.longitude) && visit("timezone", s.timezone) &&
         visit("hora_system", s.hora_system) && visit("sub_horas_per_hora", s.sub_horas_per_hora) &&
         visit("sub_hora_order", s.sub_hora_order) &&
         visit("sunrise_definition", s.sunrise_definition) &&
         visit("sunrise_offset_minutes", s.sunrise_offset_minutes) &&
         visit("display_mode", s.display_mode) && visit("planet_labels", s.planet_labels) &&
         visit("clock_format", s.clock_format) &&
         visit("highlight_active_sub_hora", s.highlight_active_sub_hora) &&
         visit("display_all_sub_lord_times", s.display_all_sub_lord_times) &&
         visit("macos_attributed_styling", s.macos_attributed_styling) &&
         visit("macos_show_icon", s.macos_show_icon) &&
         visit("macos_auto_shrink_for_notch", s.macos_auto_shrink_for_notch) &&
         visit("windows_ticker_mode", s.windows_ticker_mode) &&
         visit("windows_floating_pos", s.windows_floating_pos) &&
         visit("launch_at_login", s.launch_at_login) && visit("auto_update", s.auto_update) &&
         visit("play_hora_sound", s.play_hora_sound) &&
         visit("play_sub_hora_sound", s.play_sub_hora_sound) && visit("theme", s.theme);
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxSettingsBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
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

struct Writer {
  std::string& out;
  std::optional<std::string> error;

  void line(std::string_view key, std::string_view value) {
    out.append(key).append(" = ").append(value).append("\n");
  }
  bool operator()(std::string_view key, const std::string& v) {
    line(key, toml_basic_string(v));
    return true;
  }
  bool operator()(std::string_view key, double v) {
    line(key, toml_float(v));
    return true;
  }
  bool operator()(std::string_view key, std::uint64_t v) {
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      error = "integer " + std::to_string(v) + " is out of range for a TOML integer";
      return false;
    }
    line(key, std::to_string(v));
    return true;
  }
  bool operator()(std::string_view key, bool v) {
    line(key, v ? "true" : "false");
    return true;
  }
  template <typename Enum>
  requires std::is_enum_v<Enum>
  bool operator()(std::string_view key, Enum v) {
    line(key, "\"" + std::string(enum_word(v)) + "\"");
    return true;
  }
  bool operator()(std::string_view key,
                  const std::optional<std::pair<std::int32_t, std::int32_t>>& v) {
    if (v) line(key, "[" + std::to_string(v->first) + ", " + std::to_string(v->second) + "]");
    return true;
  }
};

}  // namespace

std::filesystem::path settings_path() {
  return config_dir() / "settings.toml";
}

std::optional<AppSettings> parse_settings(std::string_view toml_text) {
  if (!is_valid_utf8(toml_text)) return std::nullopt;
  toml::table table;
  try {
    table = toml::parse(toml_text);
  } catch (const toml::parse_error&) {
    return std::nullopt;
  }
  AppSettings settings = default_settings();
  const bool usable = for_each_setting(
      settings, [&](std::string_view key, auto& field) { return read(table, key, field); });
  if (!usable) return std::nullopt;
  return settings;
}

std::optional<std::string> serialize_settings(const AppSettings& settings, std::string& out) {
  out.clear();
  Writer writer{out, std::nullopt};
  for_each_setting(settings, writer);
  return writer.error;
}

AppSettings load_settings() {
  if (const auto text = read_whole_file(settings_path())) {
    if (auto settings = parse_settings(*text)) return *settings;
  }
  const AppSettings defaults = default_settings();
  (void)save_settings(defaults);
  return defaults;
}

std::optional<std::string> save_settings(const AppSettings& settings) {
  const std::filesystem::path dir = config_dir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "Failed to create config dir: " + ec.message();
  std::string text;
  if (auto error = serialize_settings(settings, text)) {
    return "Failed to serialize TOML: " + *error;
  }
  // A new file renamed into place: a crash or a full disk mid-write leaves
  // the previous settings, never a torn file that would reset them all.
  const auto bytes = std::as_bytes(std::span(text));
  if (auto error = write_file_atomically(
          dir / "settings.toml",
          {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) {
    return "Failed to write settings.toml: " + *error;
  }
  return std::nullopt;
}

}  // namespace orbilane
