/*
 * Draws charts into a painter that records its operations, then compares their positions, sizes
 * and colours with values worked out here from the chart's rectangle. A test builds a table from
 * ten longitudes, passes it to draw, and picks operations from the result by kind or by text. The
 * rectangle's size and the city's name are plain functions and are tested without drawing. Some
 * checks depend on the order of drawing, such as the background coming first and the wheel's outer
 * disc being the first filled circle.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "chart/chart_fixture.h"
#include "chart/chart_view.h"
#include "support/recording_painter.h"

namespace orbilane {
namespace {

using testing::chart_panchang;
using testing::chart_table;
using testing::DEFAULT_RECT;
using testing::Longitudes;
using testing::MARCH_5;
using testing::near;
using testing::PaintKind;
using testing::PaintOp;
using testing::RecordingPainter;

constexpr Rgb VIOLET = 0x7C3AED;
constexpr Rgb TITLE_BLUE = 0x1D4ED8;
constexpr Rgb MUTED = 0x64748B;
constexpr Rgb RED = 0xDC2626;

RecordingPainter draw(ChartStyle style, const GrahaTable& table, BoxF rect = DEFAULT_RECT,
                      std::string_view city = "New York") {
  // No raster painter stands behind this one, so no installed fonts are needed and text boxes
  // follow the recording painter's own measure. Expected positions that depend on a text's height
  // rely on that.
  RecordingPainter painter;
  const PanchangDay panchang = chart_panchang();
  draw_chart(painter, rect, {style, table, panchang, city});
  return painter;
}

// Fractions run from the top left corner, with y growing downwards: in a box from 10 to 110
// across, 0.5 gives 60.
PointF at_fraction(BoxF r, float fx, float fy) {
  return {r.left + fx * r.width(), r.top + fy * r.height()};
}

// Every body in Mesha but those pushed elsewhere: the first `count` rows in
// Mesha, the rest spread one per sign from Mithuna on.
Longitudes crowd_in_mesha(std::size_t count) {
  Longitudes longitudes{};
  for (std::size_t i = 0; i < longitudes.size(); ++i) {
    // With a count of 3, rows 0 to 2 stand at 5, 6 and 7 degrees, row 3 at 165 and row 9 at 345,
    // so nothing passes 360 and wraps back into Mesha. The crowded bodies have different degrees,
    // and the others all stand 15 degrees into their signs, so a degree text finds the one crowded
    // body it belongs to.
    longitudes[i] = i < count ? 5.0 + static_cast<double>(i) : 75.0 + 30.0 * static_cast<double>(i);
  }
  return longitudes;
}

TEST(ChartRect, KeepsItsWidthAndHeightWithinBounds) {
  struct Case {
    float available_width, available_height, width, height;
  };
  // Room of 400 x 300 still gives 520 x 480, so the chart may be larger than the room it is
  // offered. Height stops at 680 even with 2000 available, while a width of 900 is taken whole.
  // Between the bounds the height comes out 10 below what is available, as 602 gives 592. The
  // origin is passed through unchanged, and these whole numbers are exact as floats, so plain
  // equality works.
  for (const Case& c :
       {Case{712.0f, 602.0f, 712.0f, 592.0f}, Case{400.0f, 300.0f, 520.0f, 480.0f},
        Case{900.0f, 2000.0f, 900.0f, 680.0f}, Case{520.0f, 490.0f, 520.0f, 480.0f}}) {
    const BoxF rect = chart_rect({8.0f, 100.0f}, c.available_width, c.available_height);
    EXPECT_EQ(rect, (BoxF{8.0f, 100.0f, 8.0f + c.width, 100.0f + c.height}))
        << c.available_width << " x " << c.available_height;
  }
}

TEST(CityOf, TakesTheNameUpToItsFirstCommaTrimmed) {
  struct Case {
    std::string_view location, city;
  };
  // The cut at the first comma comes before the trimming, so the space between "York" and its
  // comma goes too. A leading comma leaves an empty city.
  for (const Case& c :
       {Case{"Chennai, India", "Chennai"}, Case{"Singapore", "Singapore"},
        Case{"  New York , NY, USA", "New York"}, Case{", India", ""}, Case{"", ""}}) {
    EXPECT_EQ(city_of(c.location), c.city) << c.location;
  }
}

TEST(EveryChart, StartsOnWhiteAndOutlinesTheRectangleOnce) {
  for (const ChartStyle style :
       {ChartStyle::south, ChartStyle::north, ChartStyle::east, ChartStyle::wheel}) {
    const RecordingPainter painter = draw(style, chart_table(MARCH_5));
    // The background has to come first, since a filled rectangle painted later would cover what
    // was drawn before it.
    const PaintOp& first = painter.ops.front();
    EXPECT_EQ(first.kind, PaintKind::rect_filled);
    EXPECT_EQ(first.box, DEFAULT_RECT);
    EXPECT_EQ(first.colour, 0xFFFFFFu);
    EXPECT_EQ(first.radius, 6.0f);
    // Counts the outlines that match in all four properties. Outlines of other boxes or colours
    // are allowed and add nothing.
    int outlines = 0;
    for (const PaintOp& op : painter.all(PaintKind::rect_outline)) {
      outlines +=
          op.box == DEFAULT_RECT && op.colour == MUTED && op.width == 2.0f && op.radius == 6.0f;
    }
    EXPECT_EQ(outlines, 1) << static_cast<int>(style);
  }
}

TEST(EveryChart, NamesItselfWithTheCity) {
  struct Case {
    ChartStyle style;
    std::vector<std::string> titles;
  };
  // The South chart's lines are derived from the table: the ascendant at 41.6 is 11.6 degrees into
  // the second sign, hence 11°36', and the Moon at 166.5 is 16°30' into the sixth. A nakshatra
  // spans 13°20', so 166.5 lies 12.49 spans along, in the thirteenth, Hasta, and just under half
  // of it gone means pada 2. Thithi, yoga and karana come from chart_panchang.
  const std::vector<Case> cases{
      {ChartStyle::north, {"Chennai - NORTH INDIAN KUNDALI (03(Mar)/05/2026 10:00 AM)"}},
      {ChartStyle::south,
       {"SOUTH INDIAN RASI CHART (D-1)", "Chennai Chart",
        "03(Mar)/05/2026 10:00 AM  |  Lahiri 24.22°",
        "Lagna (As): Vrishabha 11°36'   |   Moon Rasi: Kanya 16°30'",
        "Nakshatra: Hasta (Pada 2)   |   Thithi: Dwitiya", "Yoga: Ganda   |   Karana: Gara"}},
      {ChartStyle::east, {"EAST INDIAN CHAKRA", "Chennai Chart", "03(Mar)/05/2026 10:00 AM"}},
      {ChartStyle::wheel, {"Chennai", "Wheel Chart", "03(Mar)/05/2026 10:00 AM"}},
  };
  for (const Case& c : cases) {
    const RecordingPainter painter = draw(c.style, chart_table(MARCH_5), DEFAULT_RECT, "Chennai");
    for (const std::string& title : c.titles) {
      EXPECT_TRUE(painter.find_text(title)) << static_cast<int>(c.style) << ": " << title;
    }
  }
}

// Ascendant in Tula (sign 6).
const Longitudes TULA_RISING{190.0, 320.8, 166.5, 308.2, 324.4, 80.9, 334.8, 338.1, 314.6, 134.6};

TEST(NorthChart, HousesCountFromTheAscendantsSign) {
  const RecordingPainter painter = draw(ChartStyle::north, chart_table(TULA_RISING));
  struct Case {
    int house;
    float lx, ly;
    std::string sign_number;
  };
  // A house's sign number is (6 + house - 1) mod 12 + 1, with 6 the ascendant's sign counted from
  // zero. House 4 gives 10, house 7 wraps to 1 and house 12 gives 6. The positions run
  // anticlockwise: house 1 above the centre, 4 to its left, 7 below it and 12 at the upper right.
  for (const Case& c : {Case{1, 0.5f, 0.43f, "7"}, Case{4, 0.43f, 0.5f, "10"},
                        Case{7, 0.5f, 0.57f, "1"}, Case{12, 0.75f, 0.2f, "6"}}) {
    const auto label = painter.find_text(c.sign_number);
    ASSERT_TRUE(label) << "house " << c.house;
    EXPECT_TRUE(near(label->at(), at_fraction(DEFAULT_RECT, c.lx, c.ly))) << "house " << c.house;
    EXPECT_EQ(label->colour, MUTED);
    EXPECT_EQ(label->size, 13.0f);
  }
  // The first house's tint is the one polygon recorded, so drawing another house as a polygon
  // would fail the count. Its points 0 and 2 are opposite corners, the middle of the top edge and
  // the chart's centre.
  const auto first_house = painter.all(PaintKind::polygon);
  ASSERT_EQ(first_house.size(), 1u);
  EXPECT_EQ(first_house[0].colour, 0xF5F3FFu);
  EXPECT_TRUE(near(first_house[0].points[0], {DEFAULT_RECT.centre().x, 0.0f}));
  EXPECT_TRUE(near(first_house[0].points[2], DEFAULT_RECT.centre()));
}

TEST(SouthChart, MarksTheAscendantsCellAndCountsHousesFromIt) {
  const RecordingPainter painter = draw(ChartStyle::south, chart_table(TULA_RISING));
  // The cells form a grid of 4 by 4, and a sign keeps its cell whatever rises. Going clockwise
  // round the rim, Kanya in the bottom right corner comes just before Tula, which makes it house
  // 12 when Tula is house 1.
  const float w = DEFAULT_RECT.width() / 4.0f;
  const float h = DEFAULT_RECT.height() / 4.0f;
  const BoxF tula{2 * w, 3 * h, 3 * w, 4 * h};  // row 3, column 2
  const BoxF kanya{3 * w, 3 * h, 4 * w, 4 * h};
  struct Case {
    std::string label, house;
    BoxF cell;
    float label_inset;
    Rgb house_colour;
  };
  // The ascendant's label starts 18 further in than an ordinary one, 26 instead of 8, while the
  // house number stays 8 from the right edge in both cells.
  for (const Case& c :
       {Case{"7 Tula", "H1", tula, 26.0f, VIOLET}, Case{"6 Kanya", "H12", kanya, 8.0f, 0x94A3B8}}) {
    const auto label = painter.find_text(c.label);
    ASSERT_TRUE(label) << c.label;
    EXPECT_TRUE(near(label->at(), {c.cell.left + c.label_inset, c.cell.top + 11.0f})) << c.label;
    EXPECT_EQ(label->anchor, LEFT_CENTRED);
    const auto house = painter.find_text(c.house);
    ASSERT_TRUE(house) << c.house;
    EXPECT_TRUE(near(house->at(), {c.cell.right - 8.0f, c.cell.top + 11.0f})) << c.house;
    EXPECT_EQ(house->anchor, RIGHT_CENTRED);
    EXPECT_EQ(house->colour, c.house_colour) << c.house;
  }
  // The tint is looked for among all filled rectangles, because the white background is one of
  // them too.
  bool tula_filled = false;
  for (const PaintOp& op : painter.all(PaintKind::rect_filled)) {
    tula_filled |= op.box == tula.inset(1.0f) && op.colour == 0xF5F3FFu;
  }
  EXPECT_TRUE(tula_filled);
}

TEST(BodiesInABox, LayOutOnAGridByHowManyThereAre) {
  struct Case {
    std::size_t count, columns, rows;
    float name_size, degree_size;
  };
  // In the South chart's Mesha cell (row 0, column 1), scale 1.
  const float w = DEFAULT_RECT.width() / 4.0f;
  // The box for the bodies leaves 4 free at the sides and bottom but 20 at the top, below the line
  // of sign and house labels centred 11 down.
  const BoxF box{w + 4.0f, 20.0f, 2.0f * w - 4.0f, DEFAULT_RECT.height() / 4.0f - 4.0f};
  // One body gets one column, two to four get two, and from five on there are three; the rows are
  // as many as the count then needs. Text shrinks as columns or rows are added, but seven bodies
  // keep the sizes of five.
  for (const Case& c :
       {Case{1, 1, 1, 24.0f, 15.0f}, Case{2, 2, 1, 21.5f, 13.5f}, Case{3, 2, 2, 18.5f, 12.0f},
        Case{4, 2, 2, 18.5f, 12.0f}, Case{5, 3, 2, 15.5f, 10.5f}, Case{7, 3, 3, 15.5f, 10.5f}}) {
    // The list of retrograde planets is empty because a retrograde mark moves the name off its
    // cell's centre, which would upset the positions expected below.
    const GrahaTable table = chart_table(crowd_in_mesha(c.count), {});
    const RecordingPainter painter = draw(ChartStyle::south, table);
    const float cell_width = box.width() / static_cast<float>(c.columns);
    const float cell_height = box.height() / static_cast<float>(c.rows);
    for (std::size_t k = 0; k < c.count; ++k) {
      const GrahaRow& row = table.rows[k];
      // The grid fills row by row from the left, and a last row that is not full stays at the
      // left. The seventh body, k = 6, goes to column 0 of row 2.
      const PointF centre{box.left + (static_cast<float>(k % c.columns) + 0.5f) * cell_width,
                          box.top + (static_cast<float>(k / c.columns) + 0.5f) * cell_height};
      const auto name = painter.find_text(row.short_name);
      ASSERT_TRUE(name) << c.count << " bodies, " << row.short_name;
      EXPECT_EQ(name->size, c.name_size) << c.count << " bodies";
      // The name sits above the centre by a share of the degree's size, not of its own. For a
      // single body that is 0.58 x 15 = 8.7 above, and the degree follows 19.5 below the name, so
      // 10.8 below the centre.
      const PointF name_at{centre.x, centre.y - 0.58f * c.degree_size};
      EXPECT_TRUE(near(name->at(), name_at)) << c.count << " bodies, " << row.short_name;
      const auto degree = painter.find_text(row.degree_text);
      ASSERT_TRUE(degree);
      EXPECT_EQ(degree->size, c.degree_size);
      // Placed 0.54 of the name's size below it, that line would run into
      // the name's (the recording painter's lines are as tall as their
      // size): it goes just under the name's line instead.
      EXPECT_TRUE(near(degree->at(), {centre.x, name_at.y + 0.5f * (c.name_size + c.degree_size)}));
    }
  }
}

TEST(BodiesInABox, TheAscendantIsVioletAndTheOthersBlue) {
  const RecordingPainter painter = draw(ChartStyle::east, chart_table(MARCH_5));
  EXPECT_EQ(painter.find_text("As")->colour, VIOLET);
  EXPECT_EQ(painter.find_text("Su")->colour, TITLE_BLUE);
  // The Sun's degree within its sign: 320.8 - 300 = 20.8, or 20°48'.
  EXPECT_EQ(painter.find_text("20°48'")->colour, 0x334155u);
}

TEST(RetrogradeMark, FollowsRetrogradePlanetsButNeverTheNodesOrTheAscendant) {
  // Mars retrograde and alone in Mesha; the ascendant flagged retrograde too.
  Longitudes longitudes = MARCH_5;
  longitudes[3] = 10.0;
  GrahaTable table = chart_table(longitudes, {3});
  // Set on the finished row, so that the chart itself has to leave the ascendant out. The nodes'
  // rows are flagged retrograde by chart_table, so the flag alone must not bring a mark.
  table.rows[0].retrograde = true;
  const RecordingPainter painter = draw(ChartStyle::south, table);
  std::vector<PaintOp> marks;
  for (const PaintOp& op : painter.texts()) {
    // The whole text is compared, since Rahu's "Ra" begins with the same letter.
    if (op.text == "R") marks.push_back(op);
  }
  ASSERT_EQ(marks.size(), 1u) << "only Mars: not Rahu, Ketu or the ascendant";
  const PaintOp& mark = marks[0];
  const PaintOp mars = *painter.find_text("Ma");
  // Mars is alone in its cell, so its name has size 24 and the mark 15.36. The other measures of
  // the mark scale with one of these two, apart from the fixed gap of 2.
  const float m = 0.64f * mars.size;
  EXPECT_EQ(mark.colour, RED);
  EXPECT_EQ(mark.anchor, LEFT_TOP);
  EXPECT_FLOAT_EQ(mark.size, m);
  EXPECT_FLOAT_EQ(mark.box.left, mars.box.right + 2.0f);
  EXPECT_FLOAT_EQ(mark.box.top, mars.at().y - 0.48f * mark.box.height());
  // The name moves left by 0.45 of the mark's size from its cell's centre.
  const float w = DEFAULT_RECT.width() / 4.0f;
  // One and a half cell widths is the middle of Mesha's column. The shift is 0.45 x 15.36, about
  // 6.9, and makes room for the mark at the name's right.
  EXPECT_FLOAT_EQ(mars.at().x, 1.5f * w - 0.45f * m);
  std::vector<PaintOp> strokes;
  for (const PaintOp& op : painter.all(PaintKind::line)) {
    if (op.colour == RED) strokes.push_back(op);
  }
  // Besides its letter the mark has two red lines. The second ends 0.28 of the mark's size, about
  // 4.3, beyond the letter's box, so the mark reaches further right than its text box shows.
  ASSERT_EQ(strokes.size(), 2u);
  const BoxF r = mark.box;
  EXPECT_TRUE(near(strokes[0].points[0], {r.left + 0.56f * r.width(), r.top + 0.54f * r.height()}));
  EXPECT_TRUE(near(strokes[1].points[1], {r.right + 0.28f * m, r.top + 0.6f * r.height()}));
  EXPECT_EQ(strokes[0].width, 1.6f);
}

TEST(EastChart, SignsKeepTheirPlacesWhateverRises) {
  // The two skies have different ascendants, Vrishabha and Tula, yet the labels must stand at the
  // same points.
  for (const Longitudes& longitudes : {MARCH_5, TULA_RISING}) {
    const RecordingPainter painter = draw(ChartStyle::east, chart_table(longitudes));
    const auto mesha = painter.find_text("1 Mesha");
    ASSERT_TRUE(mesha);
    EXPECT_TRUE(near(mesha->at(), at_fraction(DEFAULT_RECT, 0.5f, 0.03f)));
    const auto makara = painter.find_text("10 Makara");
    ASSERT_TRUE(makara);
    EXPECT_TRUE(near(makara->at(), at_fraction(DEFAULT_RECT, 0.95f, 0.37f)));
  }
}

float outer_radius(const RecordingPainter& painter) {
  // Takes the first filled circle as the wheel's outer disc, so a filled circle drawn before it
  // would be measured instead.
  return painter.all(PaintKind::circle_filled).front().radius;
}

TEST(WheelChart, RadiusIsNearlyHalfTheShorterSideButNeverBelow180) {
  struct Case {
    BoxF rect;
    float radius;
  };
  // A side of 360 gives 0.46 x 360 = 165.6 and 380 gives 174.8, both raised to 180, which just
  // fits the 360 square. In the last case the width is the shorter side and gives 239.2.
  for (const Case& c :
       {Case{DEFAULT_RECT, 0.46f * DEFAULT_CHART_HEIGHT}, Case{{0, 0, 360, 360}, 180.0f},
        Case{{0, 0, 900, 380}, 180.0f}, Case{{0, 0, 520, 680}, 0.46f * 520.0f}}) {
    EXPECT_FLOAT_EQ(outer_radius(draw(ChartStyle::wheel, chart_table(MARCH_5), c.rect)), c.radius);
  }
}

TEST(WheelChart, TheAscendantsSectorStartsAtTheLeftAndIsLabelledInViolet) {
  const RecordingPainter painter = draw(ChartStyle::wheel, chart_table(TULA_RISING));
  const float radius = outer_radius(painter);
  const PointF c = DEFAULT_RECT.centre();
  // Angles run anticlockwise from the right, and the sine is subtracted because y grows downwards.
  // The ascendant's sector covers 180 down to 150 degrees, so its label is at 165 and the next
  // sign's at 135: on the screen the signs go clockwise from the left over the top.
  const auto polar = [&](float r, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return PointF{c.x + r * std::cos(a), c.y - r * std::sin(a)};
  };
  const auto tula = painter.find_text("7 Tula");
  ASSERT_TRUE(tula);
  EXPECT_EQ(tula->colour, VIOLET);
  EXPECT_TRUE(near(tula->at(), polar(0.9f * radius, 165.0f), 0.01f));
  // The wheel shortens this sign's name, so the full one would not be found here.
  const auto vrisc = painter.find_text("8 Vrisc");
  ASSERT_TRUE(vrisc);
  EXPECT_EQ(vrisc->colour, 0x475569u);
  EXPECT_TRUE(near(vrisc->at(), polar(0.9f * radius, 135.0f), 0.01f));
}

}  // namespace
}  // namespace orbilane
