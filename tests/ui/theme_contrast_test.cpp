// Every page, dialog, the calendar and the charts in both schemes, drawn by
// the real renderer: each glyph's colour against the pixels behind it, with
// the text itself left out of a second picture of the same frame.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/app_fixture.h"
#include "support/headless_gui.h"
#include "support/offscreen_gl.h"
#include "ui/details_window.h"
#include "ui/update_dialogs.h"
#include "ui/view_style.h"

namespace orbilane {
namespace {

using testing::AppFixture;
using testing::HeadlessGui;
using testing::START;

// WCAG 2 relative luminance and contrast ratio.
double channel_luminance(std::uint32_t value) {
  // Brings 0..255 to 0..1 and undoes the sRGB curve, which is a straight line near black and a
  // power above it. 0 gives 0 and 255 gives 1.
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Blended channels are fractions, so they are rounded to the whole steps a screen can show. The
// weights add up to 1, which gives white a luminance of 1.
double luminance(double r, double g, double b) {
  return 0.2126 * channel_luminance(static_cast<std::uint32_t>(std::lround(r))) +
         0.7152 * channel_luminance(static_cast<std::uint32_t>(std::lround(g))) +
         0.0722 * channel_luminance(static_cast<std::uint32_t>(std::lround(b)));
}

// The text colour as it lands on `behind` (its alpha blended in), against
// `behind`.
double contrast(ImU32 text, const std::uint8_t* behind) {
  // Alpha 255 becomes 1, so opaque text ignores the background. Black at alpha 128 over white
  // blends to 127 in each channel, and that grey is what gets compared with the white.
  const double alpha = ((text >> IM_COL32_A_SHIFT) & 0xFF) / 255.0;
  const auto over = [&](int shift, int k) {
    return alpha * ((text >> shift) & 0xFF) + (1.0 - alpha) * behind[k];
  };
  const double ink =
      luminance(over(IM_COL32_R_SHIFT, 0), over(IM_COL32_G_SHIFT, 1), over(IM_COL32_B_SHIFT, 2));
  const double paper = luminance(behind[0], behind[1], behind[2]);
  // The lighter of the two goes on top, so light on dark and dark on light are judged alike. Equal
  // colours give 1, and black on white gives 1.05 / 0.05 = 21.
  return (std::max(ink, paper) + 0.05) / (std::min(ink, paper) + 0.05);
}

struct Glyph {
  ImVec2 min, max;  // on screen, cut to the clip rectangle
  ImU32 colour;
  // Tells the text of a dialog from the text of the page below it, since each window draws into
  // its own list.
  const ImDrawList* list;
};

// The glyph quads of the frame's draw data, found as DrawnFrame finds them:
// four vertices textured with a whole glyph of the atlas.
std::vector<Glyph> glyphs_of(const ImDrawData& data, const ImFontAtlas& atlas) {
  // The atlas corners at which visible glyphs start. ImGui copies these values into a quad's first
  // vertex unchanged, which is why an exact float comparison can find them. Blank glyphs such as
  // the space have no ink to measure and are left out.
  std::set<std::pair<float, float>> corners;
  for (const ImFont* font : atlas.Fonts) {
    for (const ImFontGlyph& g : font->Glyphs) {
      if (g.Visible) corners.insert({g.U0, g.V0});
    }
  }
  std::vector<Glyph> glyphs;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList* list = data.CmdLists[l];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
      // Looks at one triangle at a time, because other shapes need not come in sixes. A quad with
      // base 8 has the indices 8, 9, 10, 8, 10, 11; if the pattern does not fit, the search moves
      // on by three.
      for (unsigned i = 0; i + 6 <= cmd.ElemCount; i += 3) {
        const unsigned base = idx[i];
        if (idx[i + 1] != base + 1 || idx[i + 2] != base + 2 || i + 6 > cmd.ElemCount ||
            idx[i + 3] != base || idx[i + 4] != base + 2 || idx[i + 5] != base + 3) {
          continue;
        }
        // Indices count from the command's own vertex offset, so leaving it out would read another
        // command's vertices in a large list.
        const ImDrawVert* v = list->VtxBuffer.Data + cmd.VtxOffset + base;
        if (!corners.contains({v[0].uv.x, v[0].uv.y})) continue;
        // Vertex 0 is the top left corner and vertex 2 the bottom right. A glyph scrolled wholly
        // out of its clip rectangle ends with min not below max and is dropped, as it has no
        // pixels on screen.
        const ImVec2 min(std::max(v[0].pos.x, cmd.ClipRect.x),
                         std::max(v[0].pos.y, cmd.ClipRect.y));
        const ImVec2 max(std::min(v[2].pos.x, cmd.ClipRect.z),
                         std::min(v[2].pos.y, cmd.ClipRect.w));
        if (min.x < max.x && min.y < max.y) glyphs.push_back({min, max, v[0].col, list});
        // Skips the quad's second triangle; with the loop's own step that makes six indices.
        i += 3;
      }
    }
  }
  return glyphs;
}

// Makes every glyph of the draw data transparent, so that a second picture
// shows only what lies behind the text.
void hide_glyphs(ImDrawData& data, const ImFontAtlas& atlas) {
  for (int l = 0; l < data.CmdListsCount; ++l) {
    for (ImDrawVert& v : data.CmdLists[l]->VtxBuffer) {
      // Plain fills take their texture position from the atlas's white pixel, so vertices with
      // that position keep their alpha. The others lose just their alpha bits. This has to run
      // after glyphs_of, which would otherwise read transparent colours and report ratios of 1.
      if (v.uv.x != atlas.TexUvWhitePixel.x || v.uv.y != atlas.TexUvWhitePixel.y) {
        v.col &= ~IM_COL32_A_MASK;
      }
    }
  }
}

// The rectangles of the floating dialogs: text of the page under them is
// hidden, not shown on their background.
struct Cover {
  ImRect rect;
  const ImDrawList* list;
};
std::vector<Cover> dialog_covers() {
  std::vector<Cover> covers;
  // ImGui keeps windows from earlier frames in this list, hence the test for Active. Popups count
  // as covers too. The main window is left out by name, since it is the page being covered.
  for (ImGuiWindow* window : GImGui->Windows) {
    if (window->Active && !(window->Flags & ImGuiWindowFlags_ChildWindow) &&
        std::string_view(window->Name) != "Orbilane") {
      covers.push_back({window->Rect(), window->DrawList});
    }
  }
  return covers;
}

// The colour the pixels behind a run's glyph boxes mostly share: the paper it
// is printed on. A hairline or a mark's stroke crossing a box is not its
// paper; a run over two fills is judged by the larger.
using PaperCounts = std::map<std::uint32_t, int>;

void count_paper(const Glyph& glyph, const PixelBuffer& behind, PaperCounts& counts) {
  // Takes in each pixel the box touches: 10.3 to 14.6 covers columns 10 to 14. Negative edges are
  // raised to 0 before the cast, because converting a negative float to an unsigned type is
  // undefined, and the far edges stop at the picture's size.
  const auto x0 = static_cast<std::uint32_t>(std::max(0.0f, std::floor(glyph.min.x)));
  const auto y0 = static_cast<std::uint32_t>(std::max(0.0f, std::floor(glyph.min.y)));
  const auto x1 = std::min(behind.width, static_cast<std::uint32_t>(std::ceil(glyph.max.x)));
  const auto y1 = std::min(behind.height, static_cast<std::uint32_t>(std::ceil(glyph.max.y)));
  for (std::uint32_t y = y0; y < y1; ++y) {
    for (std::uint32_t x = x0; x < x1; ++x) ++counts[testing::rgb_at(behind, x, y)];
  }
}

struct Reading {
  // Far above 21, the highest ratio there can be, so the first real reading replaces it.
  double ratio = 1e9;
  std::string text;
  std::string scene;
};

struct SceneResult {
  Reading lowest;
  std::vector<Reading> below;  // under 4.5:1
};

// The index of the run that drew `glyph`, or the number of runs.
std::size_t run_of(const testing::DrawnFrame& drawn, const Glyph& glyph) {
  // Matches on colour as well as place, so that overlapping texts in different colours stay apart.
  // The centre may lie one unit outside the run's box to allow for rounding, and the first run
  // that fits wins.
  const ImVec2 centre((glyph.min.x + glyph.max.x) / 2, (glyph.min.y + glyph.max.y) / 2);
  const auto& runs = drawn.texts();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const testing::TextRun& r = runs[i];
    if (r.colour == glyph.colour && centre.x >= r.min.x - 1 && centre.x <= r.max.x + 1 &&
        centre.y >= r.min.y - 1 && centre.y <= r.max.y + 1) {
      return i;
    }
  }
  return runs.size();
}

// Pools the background pixels of all the glyphs in a run before judging it, so one letter crossed
// by a line does not decide the result. Each run then gives one reading, its ink against its
// commonest background colour.
SceneResult measure(const testing::DrawnFrame& drawn, const std::vector<Glyph>& glyphs,
                    const std::vector<Cover>& covers, const PixelBuffer& behind,
                    const std::string& scene) {
  const std::size_t run_count = drawn.texts().size();
  // One entry per run, and one for glyphs no run claims.
  std::vector<PaperCounts> papers(run_count + 1);
  std::vector<ImU32> inks(run_count + 1, 0);
  for (const Glyph& glyph : glyphs) {
    const ImVec2 centre((glyph.min.x + glyph.max.x) / 2, (glyph.min.y + glyph.max.y) / 2);
    const bool covered = std::any_of(covers.begin(), covers.end(), [&](const Cover& cover) {
      // A dialog's rectangle also contains the dialog's own text, so glyphs from the same draw
      // list are not counted as covered by it.
      return cover.list != glyph.list && cover.rect.Contains(centre);
    });
    if (covered) continue;
    const std::size_t run = run_of(drawn, glyph);
    count_paper(glyph, behind, papers[run]);
    // Overwriting is harmless for a claimed glyph, because run_of accepts just those with the
    // run's own colour.
    inks[run] = glyph.colour;
  }
  SceneResult result;
  for (std::size_t run = 0; run <= run_count; ++run) {
    // A run that is wholly covered or clipped has counted no pixels. Skipping it also keeps
    // max_element from returning end(), which is dereferenced below.
    if (papers[run].empty()) continue;
    // On a tie the lower colour value wins, as the map is sorted and max_element returns the first
    // of equals. The outcome is therefore the same on each run of the test.
    const auto paper =
        std::max_element(papers[run].begin(), papers[run].end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    // The key is taken apart as 0xRRGGBB; 0x64748B gives 100, 116 and 139.
    const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(paper->first >> 16),
                                 static_cast<std::uint8_t>(paper->first >> 8),
                                 static_cast<std::uint8_t>(paper->first)};
    const Reading reading{contrast(inks[run], rgb),
                          run < run_count ? drawn.texts()[run].text : "(unclaimed glyphs)", scene};
    if (reading.ratio < result.lowest.ratio) result.lowest = reading;
    // Exactly 4.5 passes.
    if (reading.ratio < 4.5) result.below.push_back(reading);
  }
  return result;
}

struct Scene {
  std::string name;
  std::function<void(AppState&)> set_up;
  // What the user does once the page is drawn, if anything.
  std::function<void(HeadlessGui&)> act = [](HeadlessGui&) {};
};

UpdateInfo offered_release() {
  return {.version = "1.0.3",
          .published_at = "2026-12-01",
          .notes = "Faster start and a calmer ticker.",
          .macos_url = {},
          .windows_setup_url = {},
          .windows_portable_url = {}};
}

// The name becomes part of the picture's file name, so two scenes with the same name would
// overwrite each other's picture.
std::vector<Scene> scenes() {
  const auto day = [](DetailsMode mode, ChartStyle style) {
    // Captures by value, because the returned function is called long after day() has returned.
    return [mode, style](AppState& s) {
      s.details_mode = mode;
      s.chart_style = style;
    };
  };
  return {
      {"day_hora",
       [](AppState& s) {
         set_status_message(s, "Copied current ticker string to clipboard");
         // Opens the entry after the current hora, so the page is measured with expanded details
         // as well.
         s.expanded_horas[s.today_position->hora_index + 1] = true;
       }},
      {"day_chart_north", day(DetailsMode::day_chart, ChartStyle::north)},
      {"day_chart_south", day(DetailsMode::day_chart, ChartStyle::south)},
      {"day_chart_east", day(DetailsMode::day_chart, ChartStyle::east)},
      {"day_chart_west", day(DetailsMode::day_chart, ChartStyle::wheel)},
      {"positions", day(DetailsMode::positions, ChartStyle::south)},
      {"month_calendar", [](AppState& s) { s.calendar_open = true; }},
      {"window_menu", [](AppState& s) { s.open_window_menu = true; }},
      {"location_list", [](AppState&) {},
       [](HeadlessGui& gui) {
         // A failed ASSERT leaves just this lambda. The test is marked as failed but still draws
         // and measures the scene.
         ASSERT_TRUE(gui.click("New York, NY"));
         // The click takes effect in the frames that follow, so they must be drawn before the
         // picture is taken.
         gui.frame(2);
       }},
      {"location_search_without_match", [](AppState&) {},
       [](HeadlessGui& gui) {
         ASSERT_TRUE(gui.click("New York, NY"));
         gui.frame(2);
         gui.type("zzqx");
         gui.frame(2);
       }},
      {"settings_drop_down", [](AppState& s) { s.page = Page::settings; },
       [](HeadlessGui& gui) {
         ASSERT_TRUE(gui.click("Full"));
         gui.frame(2);
       }},
      {"polar_night",
       [](AppState& s) {
         // This far north the sun stays below the horizon all through 20 December, which makes it
         // a day without sunrise or sunset.
         s.settings.latitude = 78.2;
         s.settings.longitude = 15.6;
         s.settings.timezone = "Arctic/Longyearbyen";
         select_date(s, CivilDate{2026, 12, 20});
       }},
      {"settings",
       [](AppState& s) {
         s.page = Page::settings;
         set_status_message(s, "Settings saved and applied");
       }},
      {"about_idle", [](AppState& s) { s.page = Page::about; }},
      {"about_available",
       [](AppState& s) {
         s.page = Page::about;
         s.update_view = {UpdateState::Available{offered_release()}};
         // Marks the offered version as already shown, so that the page can be measured without
         // the offer dialog over it. The update_offer_dialog scene leaves this unset.
         s.update_reminded_version = "1.0.3";
       }},
      {"about_failed",
       [](AppState& s) {
         s.page = Page::about;
         s.update_view = {UpdateState::Failed{"Could not reach the update server"}};
       }},
      {"about_up_to_date",
       [](AppState& s) {
         s.page = Page::about;
         s.update_view = {UpdateState::UpToDate{"1.0.2"}};
       }},
      {"update_offer_dialog",
       [](AppState& s) { s.update_view = {UpdateState::Available{offered_release()}}; }},
      {"installing_dialog",
       [](AppState& s) { s.update_view = {UpdateState::Downloading{"1.0.3"}}; }},
  };
}

// The lowest ratio in each scheme, with every text under 4.5:1 named; the
// pictures are kept as contrast_<scheme>_<scene>.png to look at.
TEST(ThemeContrast, EveryTextReadsAtLeast4Point5To1InBothSchemes) {
  ui::use_window_fonts(testing::shared_window_fonts());
  for (const Theme theme : {Theme::light, Theme::dark}) {
    const std::string scheme = theme == Theme::light ? "light" : "dark";
    Reading lowest;
    for (const Scene& scene : scenes()) {
      // The fixture, state and window are built anew for each scene, so an open popup or status
      // message cannot carry over. The drawing function holds a reference to state, which must
      // therefore be declared before gui and outlive it.
      AppFixture fixture(START);
      AppSettings settings = default_settings();
      settings.theme = theme;
      AppState state = fixture.make(settings);
      scene.set_up(state);
      HeadlessGui gui(
          [&] {
            ui::draw_details_window(state);
            ui::draw_update_dialogs(state);
          },
          {.theme = theme});
      auto made = testing::OffscreenGl::create(gui);
      // The message is evaluated just on failure, when the variant does hold the error text;
      // std::get would throw otherwise.
      ASSERT_TRUE(std::holds_alternative<std::unique_ptr<testing::OffscreenGl>>(made))
          << std::get<std::string>(made);
      auto& gl = *std::get<std::unique_ptr<testing::OffscreenGl>>(made);
      // ImGui sizes some windows from what they held in the frame before, so the layout needs a
      // few frames to settle.
      gui.frame(4);
      scene.act(gui);
      const PixelBuffer picture = gl.render(0x000000);
      ASSERT_FALSE(testing::write_png(picture, "contrast_" + scheme + "_" + scene.name + ".png"));
      // Read before hide_glyphs, since run_of compares these colours with those of the glyphs.
      const testing::DrawnFrame drawn = gui.drawn();
      // GetDrawData, GetIO and GImGui all work on the current context, so this window's context
      // has to be the current one.
      ImGui::SetCurrentContext(gui.context());
      ImDrawData& data = *ImGui::GetDrawData();
      const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
      const std::vector<Glyph> glyphs = glyphs_of(data, atlas);
      const std::vector<Cover> covers = dialog_covers();
      // An empty or failed page would have no text to fall short and would pass, so a minimum
      // number of glyphs is required.
      ASSERT_GT(glyphs.size(), 20u) << scene.name;
      hide_glyphs(data, atlas);
      // Draws the same draw data again with no new frame in between. A new frame would rebuild the
      // vertices and bring the text back.
      const PixelBuffer behind = gl.render(0x000000);
      const SceneResult result = measure(drawn, glyphs, covers, behind, scene.name);
      for (const Reading& low : result.below) {
        // Does not end the test, so one run lists the failing texts of all scenes in both schemes.
        ADD_FAILURE() << scheme << " " << scene.name << ": \"" << low.text << "\" at " << low.ratio
                      << ":1";
      }
      if (result.lowest.ratio < lowest.ratio) lowest = result.lowest;
    }
    std::cout << "Lowest contrast, " << scheme << ": " << lowest.ratio << ":1 (\"" << lowest.text
              << "\" in " << lowest.scene << ")\n";
    ::testing::Test::RecordProperty("lowest_contrast_" + scheme, std::to_string(lowest.ratio));
  }
}

}  // namespace
}  // namespace orbilane
