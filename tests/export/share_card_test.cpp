/*
 * Renders the share card into a pixel buffer and checks it by reading pixels back, without a
 * stored reference image. One helper assembles a Hora day with round times, another supplies fixed
 * panchang texts, and a third renders both for an instant given in minutes after sunrise. Text is
 * recognised by counting pixels of its exact colour inside a rectangle, while flat areas are
 * compared at their edge pixels. Most tests need the installed fonts; one renders with an empty
 * font set to isolate the shapes drawn without text.
 */
#include "export/share_card.h"

#include <gtest/gtest.h>

#include <string>

#include "astronomy/engine_config.h"
#include "hora/hora_day.h"
#include "icon/font_fixture.h"
#include "icon/planet_badge.h"

namespace orbilane {
namespace {

using testing::opaque;
using testing::pixel;
using testing::Rgba;

// A day of 24 one-hour Horas with two Sub-Horas each (a Sunday by default,
// so it starts with the Sun), with round times so the card's drawing can be
// checked on its own.
HoraDay hand_built_day(CivilDate date = {2026, 3, 8}, std::string_view zone = "UTC",
                       unsigned sunrise_hour_utc = 6) {
  // Sixty-minute Horas from a sunrise at half past put the Hora boundaries at half past too, and
  // two Sub-Horas make each of them 30 minutes long. Sunset and the next sunrise lie exactly 12
  // and 24 hours after sunrise.
  EngineConfig config;
  config.zone = ZoneId::from_name(zone);
  config.hora_system = HoraSystem::equal60_min;
  config.sub_horas_per_hora = 2;
  const UtcDateTime sunrise = utc_at(date, sunrise_hour_utc, 30, 0);
  return assemble_hora_day(date, sunrise, add_hours(sunrise, 12), add_hours(sunrise, 24), config);
}

// Fixed texts, not values computed for the date, so the drawn lines do not depend on any
// astronomy.
PanchangDay panchang() {
  PanchangDay p;
  p.sunrise = "6:28 AM";
  p.sunset = "6:32 PM";
  p.tithi = "Shukla Panchami";
  p.tithi_end = "3:10 PM";
  p.nakshatra = "Rohini";
  p.nakshatra_end = "9:45 PM";
  p.yoga = "Siddhi";
  p.yoga_end = "1:05 AM";
  p.karana = "Bava";
  p.karana_end = "3:10 PM";
  p.abhijit = "12:06 PM to 12:54 PM";
  p.brahma_muhurta = "4:52 AM to 5:40 AM";
  p.rahu_kalam = "4:58 PM to 6:30 PM";
  p.yamaganda = "12:30 PM to 2:00 PM";
  p.varjyam = "1:00 PM to 2:30 PM";
  return p;
}

// The default of 10 minutes falls in the first Sub-Hora of the first Hora, the Sun's on the
// default Sunday. The default day is a temporary that lives until the call has finished, which is
// enough because the image is returned by value.
PixelBuffer card(const FontSet& fonts, std::string_view location = "New York, NY",
                 const HoraDay& day = hand_built_day(), std::int64_t minutes_into_day = 10) {
  const PanchangDay p = panchang();
  return render_share_card(
      {day, p, add_minutes(day.sunrise, minutes_into_day), location, ClockFormat::hour12}, fonts);
}

// The rightmost pure-white pixel of the Active Hora line.
std::uint32_t active_hora_line_end(const PixelBuffer& image) {
  // The scan starts at x = 132, right of the badge, so the white planet symbol is not mistaken for
  // text. The result stays 0 if no pixel is pure white.
  std::uint32_t end = 0;
  for (std::uint32_t y = 130; y < 156; ++y)
    for (std::uint32_t x = 132; x < 960; ++x)
      if (pixel(image, x, y) == opaque(0xFFFFFF)) end = std::max(end, x);
  return end;
}

// Counts exact matches in a half-open rectangle: x1 and y1 are excluded. Antialiased edge pixels
// are blends and do not count, so callers compare against a low minimum instead of an exact number
// of text pixels.
std::size_t count_in(const PixelBuffer& image, Rgba colour, std::uint32_t x0, std::uint32_t y0,
                     std::uint32_t x1, std::uint32_t y1) {
  std::size_t n = 0;
  for (std::uint32_t y = y0; y < y1; ++y)
    for (std::uint32_t x = x0; x < x1; ++x) n += pixel(image, x, y) == colour;
  return n;
}

TEST(ShareCard, FrameCornersBandAndOpacity) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  const PixelBuffer image = card(fonts);
  ASSERT_EQ(image.width, 960u);
  ASSERT_EQ(image.height, 500u);
  // Four bytes per pixel: 960 x 500 x 4.
  ASSERT_EQ(image.pixels.size(), 1'920'000u);
  // The points at y = 6 lie directly below the top band. Those at 23, 936 and 476 lie one pixel
  // outside the panel, which covers x 24 to 935 and y 24 to 475.
  for (const auto& [x, y] : {std::pair{0u, 6u},
                             {959u, 6u},
                             {0u, 499u},
                             {959u, 499u},
                             {23u, 23u},
                             {936u, 23u},
                             {23u, 476u},
                             {936u, 476u}}) {
    EXPECT_EQ(pixel(image, x, y), opaque(0x070A13)) << x << "," << y;
  }
  for (std::uint32_t y = 0; y < 6; ++y)
    for (std::uint32_t x = 0; x < 960; ++x)
      ASSERT_EQ(pixel(image, x, y), opaque(0xF59E0B)) << x << "," << y;
  for (std::uint32_t y = 0; y < 500; ++y)
    for (std::uint32_t x = 0; x < 960; ++x) ASSERT_EQ(pixel(image, x, y).a, 255) << x << "," << y;
  // Panel, rules and Hora box where they belong.
  EXPECT_EQ(pixel(image, 24, 24), opaque(0x0F172A));
  EXPECT_EQ(pixel(image, 935, 475), opaque(0x0F172A));
  EXPECT_EQ(pixel(image, 44, 102), opaque(0x1E293B));
  EXPECT_EQ(pixel(image, 915, 103), opaque(0x1E293B));
  EXPECT_EQ(pixel(image, 44, 104), opaque(0x0F172A));
  EXPECT_EQ(pixel(image, 44, 422), opaque(0x1E293B));
  // The Hora box ends at x = 915; the next column is panel again.
  EXPECT_EQ(pixel(image, 915, 205), opaque(0x172554));
  EXPECT_EQ(pixel(image, 916, 205), opaque(0x0F172A));
}

TEST(ShareCard, TextLinesSitOnTheirBaselinesInTheirColours) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  const PixelBuffer image = card(fonts);
  struct Expect {
    const char* what;
    Rgb colour;
    std::uint32_t x0, baseline, height;
  };
  // Lines at x = 48 form the left column and those at 500 the right one; the two active lines
  // start at 132 to clear the badge. The height is how many rows above the baseline are searched.
  for (const Expect& e : {
           Expect{"header", 0xFBBF24, 48, 66, 20},
           Expect{"location", 0x94A3B8, 48, 92, 13},
           Expect{"active hora", 0xFFFFFF, 132, 154, 18},
           Expect{"active sub-hora", 0x7DD3FC, 132, 186, 14},
           Expect{"sun line", 0xFBBF24, 48, 246, 14},
           Expect{"tithi", 0xF8FAFC, 48, 284, 14},
           Expect{"nakshatra", 0xF8FAFC, 48, 320, 14},
           Expect{"yoga", 0xCBD5E1, 48, 356, 14},
           Expect{"karana", 0xCBD5E1, 48, 392, 14},
           Expect{"abhijit", 0x4ADE80, 500, 246, 14},
           Expect{"brahma", 0x4ADE80, 500, 284, 14},
           Expect{"rahu", 0xFB7185, 500, 320, 14},
           Expect{"yamaganda", 0xCBD5E1, 500, 356, 14},
           Expect{"varjyam", 0xCBD5E1, 500, 392, 14},
           Expect{"footer", 0xFBBF24, 48, 454, 12},
       }) {
    // Solid text pixels above the baseline, none far below it (no descenders
    // reach 6 rows down at these sizes, and the next line is 30+ rows away).
    EXPECT_GT(count_in(image, opaque(e.colour), e.x0, e.baseline - e.height, 940, e.baseline), 20u)
        << e.what;
    EXPECT_EQ(count_in(image, opaque(e.colour), e.x0, e.baseline + 6, 960, e.baseline + 12), 0u)
        << e.what;
    // Nothing starts left of the pen.
    EXPECT_EQ(
        count_in(image, opaque(e.colour), e.x0 - 8, e.baseline - e.height, e.x0 - 1, e.baseline),
        0u)
        << e.what;
  }
}

TEST(ShareCard, BadgeShowsTheActiveHoraLord) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  const PixelBuffer image = card(fonts);
  // Both points are 26 pixels from the badge centre at (88, 162), far enough out to miss the white
  // symbol and still inside the disc.
  EXPECT_EQ(pixel(image, 88, 162 + 26), opaque(planet_rgb(Planet::sun)));
  EXPECT_EQ(pixel(image, 88 - 26, 162), opaque(planet_rgb(Planet::sun)));
  EXPECT_GT(count_in(image, opaque(0xFFFFFF), 60, 134, 116, 190), 50u);  // the white symbol
}

TEST(ShareCard, TheInstantPicksTheHoraOfTheBadge) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  // 5 h 40 min after sunrise: the sixth Hora, Jupiter's, in its second Sub-Hora.
  const PixelBuffer image = card(fonts, "Here", hand_built_day(), 5 * 60 + 40);
  EXPECT_EQ(pixel(image, 88, 162 + 26), opaque(planet_rgb(Planet::jupiter)));
}

TEST(ShareCard, ADaylightSavingDayPutsTheZoneAfterEveryTime) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  // New York springs forward on 2026-03-08 at 07:00 UTC, between the sunrise
  // of the 7th and the next; a week later nothing changes.
  const auto crossing = card(fonts, "NY", hand_built_day({2026, 3, 7}, "America/New_York", 11));
  const auto ordinary = card(fonts, "NY", hand_built_day({2026, 3, 14}, "America/New_York", 11));
  // " EST" twice lengthens the 26 px line by well over 60 px.
  EXPECT_GT(active_hora_line_end(crossing), active_hora_line_end(ordinary) + 60);
}

TEST(ShareCard, WithoutFontsOnlyRectanglesAndTheVectorBadgeAreDrawn) {
  const PixelBuffer image = card(FontSet{});
  const std::array<Rgba, 5> plain{opaque(0x070A13), opaque(0xF59E0B), opaque(0x0F172A),
                                  opaque(0x1E293B), opaque(0x172554)};
  for (std::uint32_t y = 0; y < 500; ++y) {
    for (std::uint32_t x = 0; x < 960; ++x) {
      // Distances are taken from pixel centres, and the radius of 29 leaves one pixel around the
      // 28-pixel disc for blended edges. Pixel (116, 162) is 28.5 across and skipped; (117, 162)
      // is 29.5 across and checked.
      const bool in_badge =
          (x + 0.5 - 88) * (x + 0.5 - 88) + (y + 0.5 - 162) * (y + 0.5 - 162) <= 29.0 * 29.0;
      if (in_badge) continue;
      const Rgba c = pixel(image, x, y);
      ASSERT_TRUE(std::find(plain.begin(), plain.end(), c) != plain.end())
          << x << "," << y << " " << c;
    }
  }
  PixelBuffer expected_badge(960, 500);
  // The background must be the Hora box colour, because the disc's edge pixels blend with whatever
  // lies beneath them.
  fill_rect(expected_badge, 0, 0, 960, 500, 0x172554);
  draw_planet_symbol(expected_badge, FontSet{}, Planet::sun, {88.0f, 162.0f}, 28.0f);
  for (std::uint32_t y = 134; y < 191; ++y)
    for (std::uint32_t x = 60; x < 117; ++x)
      ASSERT_EQ(pixel(image, x, y), pixel(expected_badge, x, y)) << x << "," << y;
}

TEST(ShareCard, ALongLocationRunsOffTheCardUnwrapped) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  // At 120 letters the text is far wider than the card, so it has to reach the right margin beyond
  // x = 935.
  const PixelBuffer image = card(fonts, std::string(120, 'H'));
  // Solid "H" stems appear beyond the panel, on the margin, on the line's rows only.
  EXPECT_GT(count_in(image, opaque(0x94A3B8), 937, 70, 960, 92), 10u);
  // A wrapped second line would show up in the location's colour somewhere below the first rule.
  EXPECT_EQ(count_in(image, opaque(0x94A3B8), 0, 104, 960, 500), 0u);
}

}  // namespace
}  // namespace orbilane
