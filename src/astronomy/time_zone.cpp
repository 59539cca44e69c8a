/*
 * Answers which offset a zone has at an instant, and which instants a wall-clock reading can name.
 * A name goes to the Registry, which parses its file under a lock and keeps the result, and ZoneId
 * carries a plain pointer to that Zone. Questions about an instant go through type_at and
 * next_transition, which use the stored transitions first and the footer's rules after them. The
 * way back, to_utc, tries the offsets found near the reading and keeps those that type_at
 * confirms.
 */
#include "astronomy/time_zone.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/zoneinfo.h"

// Zones are parsed from the system's compiled zoneinfo files (RFC 8536 TZif),
// one file per zone and only when first asked for, so a short-lived process
// pays for the one zone it uses. Instants after the last stored transition
// follow the file's POSIX TZ footer, so daylight saving keeps working past
// 2037.
namespace orbilane {
namespace tz_detail {

struct LocalType {
  // Added to UTC to give local time, so New York in winter has -18000.
  std::int32_t offset_seconds = 0;
  bool is_dst = false;
  std::string abbreviation;
};

// A POSIX TZ rule date: Jn (1..365, February 29 never counted), n (0..365,
// counted), or Mm.w.d (weekday d, Sunday = 0, of week w, 5 = last, of month m).
struct RuleDate {
  enum class Kind { julian_no_leap, julian_zero_based, month_week_day } kind = Kind::month_week_day;
  // Read according to kind: a weekday 0 to 6 for month_week_day, otherwise a day of the year. Week
  // and month count only for month_week_day.
  int day = 0;
  int week = 0;
  int month = 0;
  std::int64_t time_seconds = 7200;  // local time of the change, may be negative or past 24h
};

struct PosixTz {
  LocalType standard;
  // When empty, standard time holds all year and start and end are not read.
  std::optional<LocalType> daylight;
  RuleDate start;  // to daylight, in standard time
  RuleDate end;    // back to standard, in daylight time
};

struct Zone {
  std::string name;
  std::vector<std::int64_t> transitions;  // UTC seconds, ascending
  // Parallel to transitions: entry i is the index in types of what holds from transitions[i] until
  // the next one.
  std::vector<std::uint8_t> transition_types;
  // Must have at least one entry, since type_at falls back on the first.
  std::vector<LocalType> types;
  std::optional<PosixTz> footer;
};

}  // namespace tz_detail

namespace {

using tz_detail::LocalType;
using tz_detail::PosixTz;
using tz_detail::RuleDate;
using tz_detail::Zone;

constexpr std::string_view DEFAULT_ZONE = "America/New_York";

// ---- POSIX TZ footer -----------------------------------------------------

class FooterParser {
 public:
  explicit FooterParser(std::string_view text) : text_(text) {}

  // For "EST5EDT,M3.2.0,M11.1.0" this gives EST at -18000, EDT at -14400 and two rule dates. A
  // malformed part rejects the whole text, so a zone gets a complete rule or none.
  std::optional<PosixTz> parse() {
    PosixTz tz;
    if (!parse_name(tz.standard.abbreviation)) return std::nullopt;
    auto std_offset = parse_hms();
    if (!std_offset) return std::nullopt;
    // POSIX counts offsets westward from Greenwich, the opposite of LocalType, hence the minus:
    // "EST5" is -18000.
    tz.standard.offset_seconds = static_cast<std::int32_t>(-*std_offset);
    if (at_end()) return tz;

    LocalType daylight;
    daylight.is_dst = true;
    if (!parse_name(daylight.abbreviation)) return std::nullopt;
    // Daylight time is one hour ahead of standard unless the text names its own offset.
    daylight.offset_seconds = tz.standard.offset_seconds + 3600;
    if (!at_end() && peek() != ',') {
      auto dst_offset = parse_hms();
      if (!dst_offset) return std::nullopt;
      daylight.offset_seconds = static_cast<std::int32_t>(-*dst_offset);
    }
    tz.daylight = daylight;
    if (at_end()) {
      // No rule given: the United States rule, as the C library assumes.
      tz.start = RuleDate{RuleDate::Kind::month_week_day, 0, 2, 3, 7200};
      // The fields run day, week, month: Sunday of week 1 of November at 02:00.
      tz.end = RuleDate{RuleDate::Kind::month_week_day, 0, 1, 11, 7200};
      return tz;
    }
    if (!consume(',') || !parse_rule_date(tz.start) || !consume(',') || !parse_rule_date(tz.end) ||
        !at_end()) {
      return std::nullopt;
    }
    return tz;
  }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  // Reads without a bounds check, so callers test at_end() first.
  char peek() const { return text_[pos_]; }
  bool consume(char c) {
    if (at_end() || peek() != c) return false;
    ++pos_;
    return true;
  }

  // The form in angle brackets allows digits and signs, as in "<+03>", and is stored without the
  // brackets. A plain name ends at the first character that is not a letter, where the offset
  // begins.
  bool parse_name(std::string& out) {
    if (consume('<')) {
      const auto close = text_.find('>', pos_);
      if (close == std::string_view::npos) return false;
      out = std::string(text_.substr(pos_, close - pos_));
      pos_ = close + 1;
      return out.size() >= 3;
    }
    const std::size_t start = pos_;
    while (!at_end() && ((peek() >= 'A' && peek() <= 'Z') || (peek() >= 'a' && peek() <= 'z'))) {
      ++pos_;
    }
    out = std::string(text_.substr(start, pos_ - start));
    return out.size() >= 3;
  }

  // The digit limit keeps the value small enough never to overflow; further digits stay unread for
  // the next step to reject.
  std::optional<std::int64_t> parse_number(int max_digits) {
    std::int64_t value = 0;
    int digits = 0;
    while (!at_end() && peek() >= '0' && peek() <= '9' && digits < max_digits) {
      value = value * 10 + (peek() - '0');
      ++pos_;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

  // [+-]h[h[h]][:mm[:ss]] in seconds.
  std::optional<std::int64_t> parse_hms() {
    // The sign covers the whole sum, so "-3:30" is -12600 seconds and not -3 hours plus 30
    // minutes.
    std::int64_t sign = 1;
    if (consume('-')) {
      sign = -1;
    } else {
      consume('+');
    }
    auto hours = parse_number(3);
    if (!hours) return std::nullopt;
    std::int64_t seconds = *hours * 3600;
    if (consume(':')) {
      auto minutes = parse_number(2);
      if (!minutes) return std::nullopt;
      seconds += *minutes * 60;
      if (consume(':')) {
        auto secs = parse_number(2);
        if (!secs) return std::nullopt;
        seconds += *secs;
      }
    }
    return sign * seconds;
  }

  bool parse_rule_date(RuleDate& date) {
    if (consume('M')) {
      auto month = parse_number(2);
      if (!month || !consume('.')) return false;
      auto week = parse_number(1);
      if (!week || !consume('.')) return false;
      auto day = parse_number(1);
      // A weekday needs no lower test because parse_number reads no sign. Checking the month here
      // matters, as rule_day narrows it to eight bits.
      if (!day || *month < 1 || *month > 12 || *week < 1 || *week > 5 || *day > 6) return false;
      date.kind = RuleDate::Kind::month_week_day;
      date.month = static_cast<int>(*month);
      date.week = static_cast<int>(*week);
      date.day = static_cast<int>(*day);
    } else if (consume('J')) {
      auto day = parse_number(3);
      if (!day || *day < 1 || *day > 365) return false;
      date.kind = RuleDate::Kind::julian_no_leap;
      date.day = static_cast<int>(*day);
    } else {
      // Without a letter the number is the zero-based form, so 0 is valid here though not after J.
      auto day = parse_number(3);
      if (!day || *day > 365) return false;
      date.kind = RuleDate::Kind::julian_zero_based;
      date.day = static_cast<int>(*day);
    }
    // A change happens at 02:00 unless a time follows. That time may be negative: "/-1" means
    // 23:00 on the day before.
    date.time_seconds = 7200;
    if (consume('/')) {
      auto time = parse_hms();
      if (!time) return false;
      date.time_seconds = *time;
    }
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool is_leap_year(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days since 1970-01-01 of the rule's date in `year`.
std::int64_t rule_day(const RuleDate& rule, std::int32_t year) {
  const std::int64_t jan1 = days_from_civil(CivilDate{year, 1, 1});
  switch (rule.kind) {
    case RuleDate::Kind::julian_no_leap:
      // Day 60 is always March 1. It lies 59 days after January 1 in a common year and 60 in a
      // leap year, hence the extra day from 60 on.
      return jan1 + rule.day - 1 + ((is_leap_year(year) && rule.day >= 60) ? 1 : 0);
    case RuleDate::Kind::julian_zero_based:
      return jan1 + rule.day;
    case RuleDate::Kind::month_week_day: {
      const CivilDate first{year, static_cast<std::uint8_t>(rule.month), 1};
      const std::int64_t first_day = days_from_civil(first);
      // Shifts the weekday count so that Sunday is 0, as the rule's day expects.
      const int first_weekday_sunday0 = (weekday_index(first) + 1) % 7;
      // For M3.2.0 in 2024, March 1 is a Friday (5): (0 - 5 + 7) % 7 = 2 leads to March 3, and one
      // more week to March 10. The + 7 keeps the remainder from going negative.
      std::int64_t day =
          first_day + (rule.day - first_weekday_sunday0 + 7) % 7 + std::int64_t{rule.week - 1} * 7;
      // Week 5 means the last one, which may overshoot: M10.5.0 in 2024 first lands on November 3
      // and steps back to October 27.
      const std::int64_t next_month =
          rule.month == 12
              ? days_from_civil(CivilDate{year + 1, 1, 1})
              : days_from_civil(CivilDate{year, static_cast<std::uint8_t>(rule.month + 1), 1});
      while (day >= next_month) day -= 7;
      return day;
    }
  }
  return jan1;
}

struct FooterTransition {
  std::int64_t at = 0;  // UTC seconds
  bool to_daylight = false;
};

// The footer's changes in the years year-1 .. year+2, in time order; at equal
// instants the later year's change comes last, so a rule that keeps daylight
// time all year round (one change ending exactly where the next begins) stays
// in daylight time.
using FooterChanges = std::array<FooterTransition, 8>;

// Needs tz.daylight to be set. Each change is local time under the offset it ends, so in New York
// 02:00 becomes 07:00 UTC in March but 06:00 UTC in November.
FooterChanges footer_transitions(const PosixTz& tz, std::int32_t year) {
  FooterChanges changes;
  std::size_t n = 0;
  for (std::int32_t y = year - 1; y <= year + 2; ++y) {
    const std::int64_t start = rule_day(tz.start, y) * SECONDS_PER_DAY + tz.start.time_seconds -
                               tz.standard.offset_seconds;
    const std::int64_t end =
        rule_day(tz.end, y) * SECONDS_PER_DAY + tz.end.time_seconds - tz.daylight->offset_seconds;
    changes[n++] = {start, true};
    changes[n++] = {end, false};
  }
  // Insertion sort: stable, and no buffer to allocate for eight entries.
  for (std::size_t i = 1; i < changes.size(); ++i) {
    // The strict comparison leaves equal instants in the order they were added, which the
    // year-round rule relies on.
    for (std::size_t j = i; j > 0 && changes[j].at < changes[j - 1].at; --j) {
      std::swap(changes[j], changes[j - 1]);
    }
  }
  return changes;
}

std::int32_t civil_year_of(std::int64_t unix_seconds) {
  std::int64_t days = unix_seconds / SECONDS_PER_DAY;
  // Division truncates towards zero, so an instant before 1970 needs one day less: -1 second
  // belongs to day -1, in 1969.
  if (unix_seconds % SECONDS_PER_DAY < 0) --days;
  // Keeps extreme instants within years that leave room for the neighbouring years
  // footer_transitions adds.
  days = std::clamp<std::int64_t>(days, days_from_civil(CivilDate{-32000, 1, 1}),
                                  days_from_civil(CivilDate{32000, 1, 1}));
  return civil_from_days(days).year;
}

// The last change at or before t decides. Starting a year early matters in the south, where
// daylight time in January began with a change in the previous year.
const LocalType& footer_type_at(const PosixTz& tz, std::int64_t t) {
  if (!tz.daylight) return tz.standard;
  const auto changes = footer_transitions(tz, civil_year_of(t + tz.standard.offset_seconds));
  bool daylight = false;
  for (const auto& change : changes) {
    if (change.at <= t) daylight = change.to_daylight;
  }
  return daylight ? *tz.daylight : tz.standard;
}

// Returns a change strictly after t. The years after the current one are in the list so that late
// December still finds the next spring.
std::optional<std::int64_t> footer_next_transition(const PosixTz& tz, std::int64_t t) {
  if (!tz.daylight) return std::nullopt;
  for (const auto& change : footer_transitions(tz, civil_year_of(t + tz.standard.offset_seconds))) {
    if (change.at > t) return change.at;
  }
  return std::nullopt;
}

// ---- TZif ----------------------------------------------------------------

class ByteReader {
 public:
  // Keeps a reference, so the bytes must outlive the reader. The reading methods check no bounds;
  // callers ask has() for a whole block first.
  explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  // The first test matters after a skip past the end, where the unsigned subtraction would wrap to
  // a huge number.
  bool has(std::size_t n) const { return pos_ <= bytes_.size() && bytes_.size() - pos_ >= n; }
  std::size_t pos() const { return pos_; }
  void skip(std::size_t n) { pos_ += n; }
  std::uint8_t u8() { return bytes_[pos_++]; }
  // Big-endian. Four-byte values are sign-extended, so FF FF B9 B0 gives -18000, not a large
  // positive number.
  std::int64_t be(std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes_[pos_++];
    if (width == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<std::int64_t>(value);
  }
  // The NUL-terminated text starting at `at`, not past `limit`.
  std::string text_at(std::size_t at, std::size_t limit) const {
    std::string text;
    for (std::size_t i = at; i < limit && bytes_[i] != 0; ++i) text.push_back(char(bytes_[i]));
    return text;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
};

struct TzifCounts {
  std::size_t isut = 0, isstd = 0, leap = 0, time = 0, type = 0, chars = 0;
  // Each time has a one-byte type index, each type takes 6 bytes and each leap entry a time plus
  // 4. With 2 times, 2 types and 8 characters, that is 30 bytes at width 4 and 38 at width 8.
  std::size_t data_size(std::size_t time_width) const {
    return time * time_width + time + type * 6 + chars + leap * (time_width + 4) + isstd + isut;
  }
};

// The 44 bytes are the 4-byte mark, the version, 15 unused bytes and six 4-byte counts, which are
// stored in the order read here.
std::optional<TzifCounts> read_header(ByteReader& in, char& version) {
  if (!in.has(44)) return std::nullopt;
  if (in.u8() != 'T' || in.u8() != 'Z' || in.u8() != 'i' || in.u8() != 'f') return std::nullopt;
  version = static_cast<char>(in.u8());
  in.skip(15);
  TzifCounts c;
  // The cast undoes the sign extension of be(4), so a count with its top bit set becomes large and
  // fails the limits below.
  c.isut = static_cast<std::uint32_t>(in.be(4));
  c.isstd = static_cast<std::uint32_t>(in.be(4));
  c.leap = static_cast<std::uint32_t>(in.be(4));
  c.time = static_cast<std::uint32_t>(in.be(4));
  c.type = static_cast<std::uint32_t>(in.be(4));
  c.chars = static_cast<std::uint32_t>(in.be(4));
  // The limits bound the allocations and keep data_size from overflowing. Type indices are single
  // bytes, so more than 256 types could not be addressed.
  if (c.type == 0 || c.type > 256 || c.chars == 0 || c.time > 100000 || c.leap > 100000 ||
      c.chars > 100000 || (c.isut != 0 && c.isut != c.type) ||
      (c.isstd != 0 && c.isstd != c.type)) {
    return std::nullopt;
  }
  return c;
}

// The reads follow the file's order and cannot be rearranged. On false the zone may be half
// filled, and parse_tzif discards it.
bool read_data(ByteReader& in, const TzifCounts& c, std::size_t width, Zone& zone) {
  if (!in.has(c.data_size(width))) return false;
  zone.transitions.resize(c.time);
  for (auto& t : zone.transitions) t = in.be(width);
  // The binary searches in type_at and next_transition need ascending times.
  if (!std::is_sorted(zone.transitions.begin(), zone.transitions.end())) return false;
  zone.transition_types.resize(c.time);
  for (auto& type : zone.transition_types) {
    type = in.u8();
    // Checked once here so that type_at can index types without a test.
    if (type >= c.type) return false;
  }
  std::vector<std::size_t> abbreviation_index(c.type);
  zone.types.resize(c.type);
  for (std::size_t i = 0; i < c.type; ++i) {
    zone.types[i].offset_seconds = static_cast<std::int32_t>(in.be(4));
    zone.types[i].is_dst = in.u8() != 0;
    abbreviation_index[i] = in.u8();
    if (abbreviation_index[i] >= c.chars) return false;
  }
  const std::size_t chars_start = in.pos();
  // A second pass, because the characters come after all the type records. Types may share text,
  // each starting at its own index.
  for (std::size_t i = 0; i < c.type; ++i) {
    zone.types[i].abbreviation =
        in.text_at(chars_start + abbreviation_index[i], chars_start + c.chars);
  }
  // Leap seconds and the two indicator lists are not used, but must be passed over to reach what
  // follows the block.
  in.skip(c.chars + c.leap * (width + 4) + c.isstd + c.isut);
  return true;
}

std::unique_ptr<Zone> parse_tzif(const std::vector<std::uint8_t>& bytes, std::string name) {
  auto zone = std::make_unique<Zone>();
  zone->name = std::move(name);
  ByteReader in(bytes);
  char version = 0;
  auto counts = read_header(in, version);
  if (!counts) return nullptr;
  // A version byte of 0 means a single block with 32-bit times and no footer.
  if (version == 0) {
    if (!read_data(in, *counts, 4, *zone)) return nullptr;
    return zone;
  }
  // Version 2 and later repeat everything with 64-bit times, then the footer.
  in.skip(counts->data_size(4));
  // The second header has its own counts. If the skip ran past the end, has() in read_header fails
  // and the file is rejected.
  counts = read_header(in, version);
  if (!counts || !read_data(in, *counts, 8, *zone)) return nullptr;
  if (in.has(1) && in.u8() == '\n') {
    std::string footer;
    while (in.has(1)) {
      const char c = static_cast<char>(in.u8());
      if (c == '\n') break;
      footer.push_back(c);
    }
    // An empty or unreadable footer leaves the zone without rules, and its last stored type then
    // holds for good.
    if (!footer.empty()) zone->footer = FooterParser(footer).parse();
  }
  return zone;
}

// The zone of the last resort, when even the zoneinfo files are missing.
std::unique_ptr<Zone> built_in_new_york() {
  auto zone = std::make_unique<Zone>();
  zone->name = std::string(DEFAULT_ZONE);
  zone->footer = FooterParser("EST5EDT,M3.2.0,M11.1.0").parse();
  // With no transitions type_at answers from the footer; this entry keeps types from being empty.
  zone->types.push_back(zone->footer->standard);
  return zone;
}

// ---- Registry ------------------------------------------------------------

// Loaded zones live for the whole process (ZoneId points into them); names
// that are not zones are remembered too, so asking again costs no file access.
class Registry {
 public:
  // The lock is held while the file is read, so threads asking for the same name at once load it
  // only once. Returns null for a name that is not a zone.
  const Zone* find(std::string_view name) {
    std::lock_guard lock(mutex_);
    const std::string key(name);
    if (auto it = zones_.find(key); it != zones_.end()) return it->second.get();
    std::unique_ptr<Zone> zone;
    if (auto bytes = read_zoneinfo_file(name)) zone = parse_tzif(*bytes, key);
    // The default zone therefore always resolves, which ZoneId's default constructor depends on.
    if (!zone && name == DEFAULT_ZONE) zone = built_in_new_york();
    // Taken before the move below empties the pointer. The Zone has its own allocation, so growth
    // of the map does not move it.
    const Zone* result = zone.get();
    zones_.emplace(key, std::move(zone));
    return result;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<Zone>> zones_;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

const LocalType& type_at(const Zone& zone, std::int64_t t) {
  const auto& transitions = zone.transitions;
  if (transitions.empty()) {
    return zone.footer ? footer_type_at(*zone.footer, t) : zone.types.front();
  }
  // Before the first transition the file's first type holds.
  if (t < transitions.front()) return zone.types.front();
  // Strictly later: at the last transition itself the stored type still answers.
  if (t > transitions.back() && zone.footer) return footer_type_at(*zone.footer, t);
  // Finds the first transition after t; the one before it is in force. With transitions 100 and
  // 200, t = 200 gives index 1 and t = 150 gives 0. The test against the first transition keeps
  // the index from going below 0.
  const auto after = std::upper_bound(transitions.begin(), transitions.end(), t);
  const auto index = static_cast<std::size_t>(after - transitions.begin()) - 1;
  return zone.types[zone.transition_types[index]];
}

// The result is strictly later than t, so to_utc can step from change to change without standing
// still.
std::optional<std::int64_t> next_transition(const Zone& zone, std::int64_t t) {
  const auto& transitions = zone.transitions;
  const auto after = std::upper_bound(transitions.begin(), transitions.end(), t);
  if (after != transitions.end()) return *after;
  if (!zone.footer) return std::nullopt;
  return footer_next_transition(*zone.footer,
                                std::max(t, transitions.empty() ? t : transitions.back()));
}

// Counts the wall-clock reading as if it were UTC; subtracting an offset then gives the real
// instant.
std::int64_t local_seconds(const LocalDateTime& local) {
  return days_from_civil(local.date) * SECONDS_PER_DAY + local.seconds_of_day;
}

}  // namespace

// Parses bytes directly and bypasses the registry, so the caller owns the result; null when they
// are not valid.
std::shared_ptr<const Zone> tz_detail::read_tzif(const std::vector<unsigned char>& bytes,
                                                 std::string name) {
  return parse_tzif(bytes, std::move(name));
}

ZoneId::ZoneId() : zone_(registry().find(DEFAULT_ZONE)) {}

std::optional<ZoneId> ZoneId::find(std::string_view name) {
  const Zone* zone = registry().find(name);
  if (zone == nullptr) return std::nullopt;
  return ZoneId{zone};
}

// An unknown name gives the default zone, and name() then returns the default's name, not the one
// asked for.
ZoneId ZoneId::from_name(std::string_view name) {
  if (auto zone = find(name)) return *zone;
  return ZoneId{};
}

const std::string& ZoneId::name() const {
  return zone_->name;
}

ZoneOffset ZoneId::offset_at(UtcDateTime instant) const {
  const LocalType& type = type_at(*zone_, unix_seconds(instant));
  return ZoneOffset{type.offset_seconds, type.abbreviation, type.is_dst};
}

LocalDateTime ZoneId::to_local(UtcDateTime instant) const {
  const UtcDateTime shifted = add_seconds(instant, offset_at(instant).offset_seconds);
  return LocalDateTime{shifted.date, shifted.seconds_of_day, shifted.nanoseconds};
}

LocalInstants ZoneId::to_utc(const LocalDateTime& local) const {
  // Every offset in force within two days of the wall-clock reading is a
  // candidate; a candidate is an answer when it is the offset in force at the
  // instant it gives. No zone's offset comes near two days.
  const std::int64_t wall = local_seconds(local);
  const std::int64_t window_start = wall - 2 * SECONDS_PER_DAY;
  const std::int64_t window_end = wall + 2 * SECONDS_PER_DAY;
  // Begins with the offset in force as the window opens; the loop adds the one that follows each
  // change inside it.
  std::vector<std::int32_t> candidates{type_at(*zone_, window_start).offset_seconds};
  std::int64_t cursor = window_start;
  while (auto next = next_transition(*zone_, cursor)) {
    if (*next > window_end) break;
    candidates.push_back(type_at(*zone_, *next).offset_seconds);
    cursor = *next;
  }
  std::vector<std::int64_t> answers;
  for (const std::int32_t offset : candidates) {
    const std::int64_t t = wall - offset;
    // In New York on 2024-11-03, 01:30 passes with both offsets, at 05:30 and 06:30 UTC. On
    // 2024-03-10, 02:30 passes with neither, since that hour is skipped. The search for t drops
    // repeats, as a change can leave the offset as it was.
    if (type_at(*zone_, t).offset_seconds == offset &&
        std::find(answers.begin(), answers.end(), t) == answers.end()) {
      answers.push_back(t);
    }
  }
  std::sort(answers.begin(), answers.end());
  LocalInstants result;
  // A reading inside a skipped hour has no instant, so the result goes back as it was constructed.
  if (answers.empty()) return result;
  result.instants[0] = from_unix_seconds(answers.front());
  // The search works in whole seconds, so the fraction is put back afterwards.
  result.instants[0].nanoseconds = local.nanoseconds;
  result.count = 1;
  // The answers are sorted, so the earlier instant stands first; were there more than two, the
  // first and last would be kept.
  if (answers.size() > 1) {
    result.instants[1] = from_unix_seconds(answers.back());
    result.instants[1].nanoseconds = local.nanoseconds;
    result.count = 2;
  }
  return result;
}

}  // namespace orbilane
