// The user's settings record, its enumerations and their file words.
// Plain data only: reading and writing the file lives in settings_file.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbilane {

// Engine enumerations (consumed by the astronomy and Hora engines).
enum class HoraSystem : std::uint8_t { proportional, equal60_min };
enum class SubHoraOrder : std::uint8_t { weekday, chaldean };
enum class SunriseDefinition : std::uint8_t {
  upper_limb_refraction,
  disc_center_refraction,
  upper_limb_geometric,
  disc_center_geometric,
};

// Presentation enumerations.
enum class DisplayMode : std::uint8_t { full, compact, minimal };
enum class PlanetLabels : std::uint8_t { glyphs, short_names };
enum class ClockFormat : std::uint8_t { hour12, hour24 };
enum class WindowsTickerMode : std::uint8_t { docked_on_taskbar, floating_window, off };
enum class Theme : std::uint8_t { follow_system, light, dark };
// The seven Hora lords, codes 0..6 in weekday order. Declared here so that
// the alert settings can name them; their names, glyphs and sequences live
// in hora/planet.h.
enum class Planet : std::uint8_t { sun, moon, mars, mercury, jupiter, venus, saturn };
// The moments besides the Horas that an alert can announce.
enum class AlertPeriod : std::uint8_t {
  rahu_kalam,
  yamaganda,
  gulikai_kalam,
  dur_muhurtam,
  varjyam,
  abhijit,
  brahma_muhurta,
  sunrise,
};
// Which astronomy the engines use: the closed-form series, or the Swiss
// Ephemeris (slower, and to the second against the almanacs).
enum class Calculation : std::uint8_t { standard, precise };

// The words each enumeration is spelled with in settings.toml, indexed by code.
template <typename Enum>
struct EnumWords;
template <>
struct EnumWords<HoraSystem> {
  static constexpr std::array<std::string_view, 2> words{"proportional", "equal60_min"};
};
template <>
struct EnumWords<SubHoraOrder> {
  static constexpr std::array<std::string_view, 2> words{"weekday", "chaldean"};
};
template <>
struct EnumWords<SunriseDefinition> {
  static constexpr std::array<std::string_view, 4> words{
      "upper_limb_refraction", "disc_center_refraction", "upper_limb_geometric",
      "disc_center_geometric"};
};
template <>
struct EnumWords<DisplayMode> {
  static constexpr std::array<std::string_view, 3> words{"full", "compact", "minimal"};
};
template <>
struct EnumWords<PlanetLabels> {
  static constexpr std::array<std::string_view, 2> words{"glyphs", "short_names"};
};
template <>
struct EnumWords<ClockFormat> {
  static constexpr std::array<std::string_view, 2> words{"hour12", "hour24"};
};
template <>
struct EnumWords<WindowsTickerMode> {
  static constexpr std::array<std::string_view, 3> words{"docked_on_taskbar", "floating_window",
                                                         "off"};
};
template <>
struct EnumWords<Theme> {
  static constexpr std::array<std::string_view, 3> words{"follow_system", "light", "dark"};
};

template <>
struct EnumWords<Calculation> {
  static constexpr std::array<std::string_view, 2> words{"standard", "precise"};
};

template <>
struct EnumWords<Planet> {
  static constexpr std::array<std::string_view, 7> words{"sun",     "moon",  "mars",  "mercury",
                                                         "jupiter", "venus", "saturn"};
};
template <>
struct EnumWords<AlertPeriod> {
  static constexpr std::array<std::string_view, 8> words{
      "rahu_kalam", "yamaganda", "gulikai_kalam",  "dur_muhurtam",
      "varjyam",    "abhijit",   "brahma_muhurta", "sunrise"};
};

template <typename Enum>
constexpr std::string_view enum_word(Enum value) {
  return EnumWords<Enum>::words[static_cast<std::size_t>(value)];
}

// Exact, case-sensitive lookup of a file word.
template <typename Enum>
constexpr std::optional<Enum> enum_from_word(std::string_view word) {
  const auto& words = EnumWords<Enum>::words;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == word) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

// A local wall-clock time of day, to the minute.
struct ClockMinute {
  std::uint8_t hour = 0;    // 0..23
  std::uint8_t minute = 0;  // 0..59

  bool operator==(const ClockMinute&) const = default;
};

// Alerts are held back from `from` (included) to `to` (excluded), local
// time; `to` earlier than `from` runs across midnight. Equal times make no
// quiet hours at all rather than a whole silent day.
struct QuietHours {
  ClockMinute from;
  ClockMinute to;

  bool operator==(const QuietHours&) const = default;
};

inline constexpr int MAX_ALERT_LEAD_MINUTES = 120;
inline constexpr int DEFAULT_ALERT_LEAD_MINUTES = 10;

// Field order is the key order of the written file.
struct AppSettings {
  std::string location_name = "New York, NY";
  double latitude = 40.7128;
  double longitude = -74.006;
  std::string timezone = "America/New_York";
  HoraSystem hora_system = HoraSystem::proportional;
  std::uint64_t sub_horas_per_hora = 6;
  SubHoraOrder sub_hora_order = SubHoraOrder::weekday;
  SunriseDefinition sunrise_definition = SunriseDefinition::upper_limb_refraction;
  double sunrise_offset_minutes = 0.0;
  DisplayMode display_mode = DisplayMode::full;
  PlanetLabels planet_labels = PlanetLabels::glyphs;
  ClockFormat clock_format = ClockFormat::hour12;
  bool highlight_active_sub_hora = true;
  bool display_all_sub_lord_times = false;
  bool macos_attributed_styling = true;
  bool macos_show_icon = false;
  bool macos_auto_shrink_for_notch = true;
  WindowsTickerMode windows_ticker_mode = WindowsTickerMode::docked_on_taskbar;
  std::optional<std::pair<std::int32_t, std::int32_t>> windows_floating_pos;
  bool launch_at_login = true;
  bool auto_update = true;
  bool play_hora_sound = true;
  bool play_sub_hora_sound = true;
  Theme theme = Theme::follow_system;
  Calculation calculation = Calculation::standard;
  // Desktop notifications before the Horas of these lords and before these
  // moments, each alert_lead_minutes (0 to 120) ahead, none in quiet hours.
  std::vector<Planet> alert_hora_lords;
  std::vector<AlertPeriod> alert_periods;
  int alert_lead_minutes = DEFAULT_ALERT_LEAD_MINUTES;
  std::optional<QuietHours> alert_quiet_hours;

  bool operator==(const AppSettings&) const = default;
};

inline AppSettings default_settings() {
  return AppSettings{};
}

// A place the settings can move to: its name, position and time zone.
struct LocationChoice {
  std::string name;
  double latitude = 0.0;
  double longitude = 0.0;
  std::string zone;
};

// Sets location_name, latitude, longitude and timezone together.
inline void move_to_location(AppSettings& settings, const LocationChoice& choice) {
  settings.location_name = choice.name;
  settings.latitude = choice.latitude;
  settings.longitude = choice.longitude;
  settings.timezone = choice.zone;
}

// The settings file as found on disk, when it changed since it was last
// looked at.
struct SettingsFileLook {
  // What identifies this version of the file (its inode, size and time).
  std::string stamp;
  // What it holds; nothing when it is missing or cannot be used.
  std::optional<AppSettings> settings;
  // Why it cannot be used; empty when it is simply missing.
  std::string problem;
};

}  // namespace orbilane
