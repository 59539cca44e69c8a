/*
 * Runs the print modes under a fixed clock, parses what they wrote as JSON and checks the values
 * against literals, the text output of the same mode, or a panchang computed directly. Most tests
 * call the mode function in-process through run_print_mode, then hand the captured run to
 * parsed_json; json_instant turns an instant object back into a UtcDateTime so that it can be
 * compared or formatted as the text form does. The literals rely on the default settings, which
 * place the day in New York, while the polar tests bring their own. The last test starts the
 * program itself, so that argument parsing and the settings file take part too.
 */
#include "main/json_output.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "hora/clock_text.h"
#include "panchang/panchang_day.h"
#include "print_mode_run.h"
#include "support/cli_runner.h"

namespace orbilane {
namespace {

using nlohmann::json;
using testing::polar_settings;
using testing::run_print_mode;

// Literals such as Hora 4 or the ascendant's degrees hold for this instant alone, so moving it
// means working them out again.
const UtcDateTime JSON_PRINTED_AT = utc_at({2026, 3, 5}, 15, 0, 0);  // 10:00 AM in New York

// The output must be one JSON document: parsed by a real parser, which
// throws on anything else (a stray text line, a trailing comma).
json parsed_json(const testing::ModeRun& run) {
  // Anything on standard error counts as a failure, even when standard output parses. Both checks
  // are EXPECTs, so parsing still goes ahead after a mismatch, and an exception from json::parse
  // then fails the test.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.back(), '\n');
  return json::parse(run.out);
}

// An instant's two spellings must name the same moment.
UtcDateTime json_instant(const json& value) {
  // at() throws when "unix" is missing, so a malformed instant fails the test rather than yielding
  // some other moment.
  const UtcDateTime instant = from_unix_seconds(value.at("unix").get<std::int64_t>());
  return instant;
}

// The cases cross a date or year line where they can. In July New York is four hours behind, so
// 03:30:09 UTC falls at 23:30:09 on the day before; in Kathmandu 18:15 plus 5:45 is midnight,
// which is already 2027. The 1880 offset has seconds: 12:00:00 less 4:56:02 is 07:03:58.
TEST(JsonOutput, Iso8601CarriesTheOffsetInForce) {
  struct Case {
    const char* zone;
    UtcDateTime instant;
    const char* iso;
  };
  const std::array<Case, 6> cases{{
      {"America/New_York", utc_at({2026, 3, 5}, 15, 0, 0), "2026-03-05T10:00:00-05:00"},
      {"America/New_York", utc_at({2026, 7, 1}, 3, 30, 9), "2026-06-30T23:30:09-04:00"},
      {"Asia/Kolkata", utc_at({2026, 3, 5}, 15, 0, 0), "2026-03-05T20:30:00+05:30"},
      {"Asia/Kathmandu", utc_at({2026, 12, 31}, 18, 15, 0), "2027-01-01T00:00:00+05:45"},
      {"Etc/UTC", utc_at({2026, 3, 5}, 0, 0, 0), "2026-03-05T00:00:00+00:00"},
      // Before standard time a zone keeps its local mean time, to the second.
      {"America/New_York", utc_at({1880, 1, 1}, 12, 0, 0), "1880-01-01T07:03:58-04:56:02"},
  }};
  for (const Case& c : cases) {
    const ZoneId zone = ZoneId::from_name(c.zone);
    EXPECT_EQ(iso_8601(c.instant, zone), c.iso) << c.zone;
    const Json both = instant_json(c.instant, zone);
    // The unix value is the same whatever the zone; only the iso text moves with it.
    EXPECT_EQ(both["unix"], unix_seconds(c.instant)) << c.zone;
  }
}

TEST(JsonOutput, PrintNowHoldsTheActiveHoraAndSubHoraAsValues) {
  const AppSettings settings;
  // The text form runs at the same instant, because the JSON ticker must equal its whole output
  // less the final line feed.
  const auto text = run_print_mode(settings, JSON_PRINTED_AT,
                                   [](const PrintContext& c) { return print_now_mode(c); });
  const auto run = run_print_mode(settings, JSON_PRINTED_AT, [](const PrintContext& c) {
    return print_now_mode(c, OutputFormat::json);
  });
  ASSERT_EQ(run.status, 0);
  const json now = parsed_json(run);
  EXPECT_EQ(now["instant"]["iso"], "2026-03-05T10:00:00-05:00");
  EXPECT_EQ(now["ticker"].get<std::string>() + "\n", text.out);
  EXPECT_EQ(now["location"]["timezone"], "America/New_York");
  // 5 March 2026 is a Thursday, whose first Hora belongs to Jupiter; Mars, Sun and Venus follow,
  // which makes Venus the fourth.
  EXPECT_EQ(now["hora"]["lord"], "Venus");
  EXPECT_EQ(now["hora"]["number"], 4);
  EXPECT_EQ(now["hora"]["phase"], "day");
  EXPECT_EQ(now["sub_hora"]["lord"], "Mars");
  const auto& subs = now["hora"]["sub_horas"];
  ASSERT_EQ(subs.size(), 6u);
  // Numbers count from 1 and the array from 0. Whole objects are compared, so the active Sub-Hora
  // must repeat its entry in the list member for member.
  EXPECT_EQ(subs[now["sub_hora"]["number"].get<int>() - 1], now["sub_hora"]);
  // The Sub-Horas tile the Hora and hold the present instant.
  EXPECT_EQ(subs.front()["start"], now["hora"]["start"]);
  EXPECT_EQ(subs.back()["end"], now["hora"]["end"]);
  // The start is inclusive and the end exclusive: an instant on a boundary belongs to the Sub-Hora
  // that begins there.
  EXPECT_LE(json_instant(now["sub_hora"]["start"]), JSON_PRINTED_AT);
  EXPECT_GT(json_instant(now["sub_hora"]["end"]), JSON_PRINTED_AT);
}

TEST(JsonOutput, PrintDateAgreesWithTheTextSchedule) {
  AppSettings settings;
  // Must agree with the arguments given to format_clock_time below, or the expected text row would
  // be spelled differently.
  settings.clock_format = ClockFormat::hour24;
  const CivilDate date{2026, 3, 7};  // New York springs forward in its night
  const auto run = run_print_mode(settings, JSON_PRINTED_AT, [&](const PrintContext& c) {
    return print_date_mode(c, date, OutputFormat::json);
  });
  ASSERT_EQ(run.status, 0);
  const json day = parsed_json(run);
  EXPECT_EQ(day["date"], "2026-03-07");
  EXPECT_EQ(day["weekday"], "Sat");
  const auto& horas = day["horas"];
  ASSERT_EQ(horas.size(), 24u);
  EXPECT_EQ(horas[0]["start"], day["sunrise"]);
  EXPECT_EQ(horas[23]["end"], day["next_sunrise"]);
  // Twelve day Horas come first, so index 12 is the first Hora of the night.
  EXPECT_EQ(horas[12]["phase"], "night");
  // Comparing the whole instant objects rules out a gap or an overlap in both the iso and the unix
  // form, across the clock change as well.
  for (std::size_t i = 1; i < horas.size(); ++i) EXPECT_EQ(horas[i]["start"], horas[i - 1]["end"]);
  // Sunrise is still in standard time, the next one in daylight time.
  EXPECT_TRUE(day["sunrise"]["iso"].get<std::string>().ends_with("-05:00"));
  EXPECT_TRUE(day["next_sunrise"]["iso"].get<std::string>().ends_with("-04:00"));

  const auto text = run_print_mode(settings, JSON_PRINTED_AT,
                                   [&](const PrintContext& c) { return print_date_mode(c, date); });
  const ZoneId zone = ZoneId::from_name("America/New_York");
  const std::string first_hora =
      "#01 (Day) ♄ Saturn | " +
      format_clock_time(json_instant(horas[0]["start"]), zone, true, true);
  // Index 4 is the first Hora row of the text schedule. Only its beginning is compared, so the
  // rest of the row may change freely.
  EXPECT_EQ(text.out_lines()[4].substr(0, first_hora.size()), first_hora);
  EXPECT_EQ(horas[0]["lord"], "Saturn");
}

TEST(JsonOutput, PrintPanchangAgreesWithTheDayPage) {
  const AppSettings settings;
  const CivilDate date{2026, 3, 5};
  const auto run = run_print_mode(settings, JSON_PRINTED_AT, [&](const PrintContext& c) {
    return print_panchang_mode(c, date, OutputFormat::json);
  });
  ASSERT_EQ(run.status, 0);
  const json p = parsed_json(run);
  const ZoneId zone = ZoneId::from_name("America/New_York");
  // Only the zone is given here, so the agreement below also relies on the default settings and
  // the default EngineConfig describing the same place and options.
  const PanchangDay day = compute_panchang(date, EngineConfig{.zone = zone}, ClockFormat::hour12);
  // The two false arguments must produce the same spelling that ClockFormat::hour12 gives the
  // strings in `day`.
  const auto time = [&](const json& instant) {
    return format_clock_time(json_instant(instant), zone, false, false);
  };
  const auto range = [&](const json& r) { return time(r["start"]) + " to " + time(r["end"]); };

  EXPECT_EQ(p["sun_times_stand_in"], false);
  EXPECT_EQ(time(p["sunrise"]), day.sunrise);
  EXPECT_EQ(time(p["moonset"]), day.moonset);
  EXPECT_EQ(p["tithi"]["name"], day.tithi);
  // Tithis are counted through the whole lunar month: 15 of the waxing half plus 2 gives 17.
  EXPECT_EQ(p["tithi"]["number"], 17);  // Dwitiya of the waning half
  EXPECT_EQ(p["tithi"]["lord"], "Moon");
  EXPECT_EQ(time(p["tithi"]["end"]), day.tithi_end);
  EXPECT_EQ(p["nakshatra"]["name"], day.nakshatra);
  EXPECT_EQ(time(p["nakshatra"]["end"]), day.nakshatra_end);
  EXPECT_EQ(p["karana2"]["name"], day.karana2);
  EXPECT_EQ(p["moon_sign"]["name"], day.moon_sign);
  // Signs count from 1 at Mesha, so 6 is Kanya.
  EXPECT_EQ(p["moon_sign"]["number"], 6);
  // The pointers refer to members of `day`, which must outlive this table.
  const std::array<std::pair<const char*, const std::string*>, 7> periods{{
      {"rahu_kalam", &day.rahu_kalam},
      {"yamaganda", &day.yamaganda},
      {"gulikai_kalam", &day.gulikai_kalam},
      {"dur_muhurtam", &day.dur_muhurtam},
      {"abhijit", &day.abhijit},
      {"brahma_muhurta", &day.brahma_muhurta},
      {"varjyam", &day.varjyam},
  }};
  for (const auto& [key, text] : periods) EXPECT_EQ(range(p.at(key)), *text) << key;
}

TEST(JsonOutput, PrintPositionsGivesSignsDegreesAndMotionAsValues) {
  const AppSettings settings;
  const auto run = run_print_mode(settings, JSON_PRINTED_AT, [](const PrintContext& c) {
    // Without a date the positions are those of the clock's instant, as the unix check below
    // confirms.
    return print_positions_mode(c, std::nullopt, OutputFormat::json);
  });
  ASSERT_EQ(run.status, 0);
  const json p = parsed_json(run);
  EXPECT_EQ(p["instant"]["unix"], unix_seconds(JSON_PRINTED_AT));
  EXPECT_NEAR(p["ayanamsa"].get<double>(), 24.22, 0.005);
  const auto& grahas = p["grahas"];
  ASSERT_EQ(grahas.size(), 10u);
  // Degrees and minutes are counted within the sign: 11°37' of the second sign is 41°37' of the
  // zodiac. Rohini begins at 40° and a pada spans 3°20', hence pada 1. The whole object is
  // compared, so a member added to the output fails here until it is listed.
  const json ascendant = {
      {"code", "As"},  {"name", "Ascendant"}, {"sign", {{"number", 2}, {"name", "Vrishabha"}}},
      {"degrees", 11}, {"minutes", 37},       {"nakshatra", "Rohini"},
      {"pada", 1},     {"retrograde", false}, {"motion", "lagna"}};
  EXPECT_EQ(grahas[0], ascendant);
  EXPECT_EQ(grahas[4]["motion"], "retrograde");  // Mercury
  EXPECT_EQ(grahas[8]["motion"], "mean_node");   // Rahu
  // The mean node moves backwards, so the flag is true although "motion" has a word of its own for
  // it.
  EXPECT_EQ(grahas[8]["retrograde"], true);
}

// The Panchang never fails: on a polar date it says its times hang on the
// stand-in sunrise and sunset (06:00 and 18:00 UTC, moved as always).
TEST(JsonOutput, PolarPanchangSaysItsSunTimesStandIn) {
  const auto run = run_print_mode(polar_settings(), JSON_PRINTED_AT, [](const PrintContext& c) {
    return print_panchang_mode(c, CivilDate{2024, 12, 21}, OutputFormat::json);
  });
  ASSERT_EQ(run.status, 0);
  const json p = parsed_json(run);
  EXPECT_EQ(p["sun_times_stand_in"], true);
  // 115 seconds before 06:00:00 is 05:58:05 UTC.
  EXPECT_EQ(p["sunrise"]["unix"], unix_seconds(utc_at({2024, 12, 21}, 6, 0, 0)) - 115);
}

// A polar day is an answer a script must see where it reads: the error on
// standard output, still JSON, with the failing status.
TEST(JsonOutput, PolarDayIsAnErrorObjectWithStatusOne) {
  const std::string message = "No sunrise on 2024-12-21 at this latitude (polar night).";
  // The present-moment mode needs a clock inside the polar night; the dated mode takes its day
  // from the argument, so the usual clock serves.
  const auto now =
      run_print_mode(polar_settings(), utc_at({2024, 12, 21}, 12, 0, 0),
                     [](const PrintContext& c) { return print_now_mode(c, OutputFormat::json); });
  const auto date = run_print_mode(polar_settings(), JSON_PRINTED_AT, [](const PrintContext& c) {
    return print_date_mode(c, CivilDate{2024, 12, 21}, OutputFormat::json);
  });
  for (const auto* run : {&now, &date}) {
    EXPECT_EQ(run->status, 1);
    // The object must hold the message and nothing else, and parsed_json also requires that
    // standard error stayed empty.
    EXPECT_EQ(parsed_json(*run), json({{"error", message}}));
  }
}

// Through the real process: the option after the mode's operand, and a
// location name with quotes and a letter outside ASCII kept intact.
TEST(JsonOutput, TheProgramPrintsOneDocument) {
  testing::TempDir home;
  // The name passes through two escapings: TOML's \" is read as a plain quote, which the JSON
  // output must escape again for the parser to give it back.
  testing::write_text_file(testing::config_dir_of(home.path()) / "settings.toml",
                           "location_name = \"Zürich \\\"Altstadt\\\"\"\n");
  const auto run = testing::run_orbilane_at("2026-03-05 15:00:00",
                                            {"--print-date", "2026-03-05", "--json"}, home.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const json day = json::parse(run.out);
  EXPECT_EQ(day["location"]["name"], "Zürich \"Altstadt\"");
  EXPECT_EQ(day["horas"].size(), 24u);
}

}  // namespace
}  // namespace orbilane
