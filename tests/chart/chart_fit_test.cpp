// With real fonts, no text of a chart runs over its box, its panel or
// another text, whatever the sky and the room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <string>

#include "chart/chart_fixture.h"
#include "chart/chart_view.h"
#include "icon/font_fixture.h"
#include "icon/png.h"
#include "icon/raster_painter.h"
#include "support/recording_painter.h"

namespace orbilane {
namespace {

using testing::chart_table;
using testing::Longitudes;

struct Sky {
  const char* name;
  Longitudes longitudes;
  std::initializer_list<std::size_t> retrograde;
  std::string_view city;
  std::string_view tithi;
};

// The nodes stand opposite each other, so one sign holds at most nine bodies:
// here all but Ketu, three planets retrograde, degrees at their widest.
constexpr Longitudes NINE_IN_VRISCHIKA{229.99, 228.5, 227.9, 229.98, 218.8,
                                       217.7,  226.6, 225.5, 224.4,  44.4};
// The longest names the South chart's middle lines can get: Lagna in
// Vrishabha, the Moon in Vrischika in Jyeshtha, Uttara Bhadrapada elsewhere.
constexpr Longitudes LONG_NAMES{59.99, 350.0, 239.99, 348.0, 347.0,
                                346.0, 345.0, 344.0,  343.0, 163.0};

// A plain array, so that each sky's list of retrograde bodies lives as long
// as the sky (copied into a vector, the lists would point at temporaries).
const Sky SKIES[]{
    {"5 March 2026", testing::MARCH_5, {4, 5}, "New York", "Dwitiya"},
    {"nine in one sign", NINE_IN_VRISCHIKA, {3, 4, 5}, "San Francisco", "Chaturdashi"},
    {"long names", LONG_NAMES, {3, 4, 5, 6, 7}, "Thiruvananthapuram", "Chaturdashi"},
};

TEST(ChartText, StaysInsideItsBoxes) {
  const FontSet fonts = testing::installed_fonts();
  REQUIRE_FONTS(fonts);
  for (const BoxF rect : {testing::DEFAULT_RECT, chart_rect({0.0f, 0.0f}, 0.0f, 0.0f)}) {
    for (const Sky& sky : SKIES) {
      const GrahaTable table = chart_table(sky.longitudes, sky.retrograde);
      PanchangDay panchang = testing::chart_panchang();
      panchang.tithi = sky.tithi;
      for (const ChartStyle style :
           {ChartStyle::south, ChartStyle::north, ChartStyle::east, ChartStyle::wheel}) {
        PixelBuffer image(static_cast<std::uint32_t>(rect.width()),
                          static_cast<std::uint32_t>(rect.height()));
        RasterPainter raster(image, fonts);
        testing::RecordingPainter painter(&raster);
        draw_chart(painter, rect, {style, table, panchang, sky.city});
        // The crowded sky's charts at the window's size, to be looked at.
        if (&sky == &SKIES[1] && rect == testing::DEFAULT_RECT) {
          const auto png = encode_png(image);
          std::ofstream("crowded_chart_" + std::to_string(static_cast<int>(style)) + ".png",
                        std::ios::binary)
              .write(reinterpret_cast<const char*>(png.data()),
                     static_cast<std::streamsize>(png.size()));
        }
        const std::string where =
            std::string(sky.name) + ", style " + std::to_string(static_cast<int>(style)) + ", " +
            std::to_string(rect.width()) + " x " + std::to_string(rect.height());
        EXPECT_THAT(testing::overflowing_texts(painter.ops, rect), ::testing::IsEmpty()) << where;
        for (const testing::PaintOp& op : painter.ops) {
          if (op.kind == testing::PaintKind::text) {
            EXPECT_GE(op.size, 9.0f) << "'" << op.text << "', " << where;
          }
        }
        // Each degree line stands wholly under its code's line (the nodes'
        // equal degrees are told apart by their codes' places only, so left
        // out).
        for (const GrahaRow& row : table.rows) {
          const auto code = painter.find_text(row.short_name);
          const auto degree = painter.find_text(row.degree_text);
          const auto same_degree = std::ranges::count_if(table.rows, [&](const GrahaRow& other) {
            return other.degree_text == row.degree_text;
          });
          if (!code || !degree || same_degree > 1) continue;
          EXPECT_GE(degree->box.top, code->box.bottom - 0.01f) << row.short_name << ", " << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orbilane
