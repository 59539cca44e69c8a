#include "ui/palette.h"

#include <algorithm>
#include <array>

namespace orbilane::ui {
namespace {

struct PaletteEntry {
  Rgb written;  // as the views write it
  Rgb light;
  Rgb dark;
};

// Texts keep at least 4.5:1 against every background they are drawn on, in
// both schemes. Where a written colour fell short in the light look (some
// planet colours as text on the schedule's striped rows, the muted grey on
// the charts' pale panels, an amber, a red and a light grey) its light entry
// is the same hue darkened just enough.
constexpr auto PALETTE = std::to_array<PaletteEntry>({
    // Backgrounds: the window, frames, rows, tabs, boxes and panels.
    {0xF9FAFB, 0xF9FAFB, 0x12151B},
    {0xFFFFFF, 0xFFFFFF, 0x1A1E26},
    {0xF5F6F8, 0xF5F6F8, 0x20252E},
    {0xEDF5FF, 0xEDF5FF, 0x1A2C47},
    {0xF8FAFC, 0xF8FAFC, 0x1F242D},
    {0xF3F6FA, 0xF3F6FA, 0x232934},
    {0xF1F3F5, 0xF1F3F5, 0x2A303B},
    {0xE5E7EB, 0xE5E7EB, 0x3A414E},
    {0xE6F4EA, 0xE6F4EA, 0x163222},
    {0xECFDF5, 0xECFDF5, 0x0F2D23},
    {0xFEF3C7, 0xFEF3C7, 0x3A2C0C},
    {0xF5F3FF, 0xF5F3FF, 0x2B2345},
    {0xDBEAFE, 0xDBEAFE, 0x1E3658},
    {0xEFF6FF, 0xEFF6FF, 0x1B2638},
    // Strokes, rules and grid lines.
    {0xE2E8F0, 0xE2E8F0, 0x343A46},
    {0xCBD5E1, 0xCBD5E1, 0x475060},
    {0xBAC8D8, 0xBAC8D8, 0x4A5568},
    {0xB9C2CE, 0xB9C2CE, 0x586274},
    {0xEBF0F6, 0xEBF0F6, 0x2C323D},
    {0xF1F5F9, 0xF1F5F9, 0x2C323D},
    {0x93C5FD, 0x93C5FD, 0x3B6FB6},
    // Inks: near-black, navy and greys.
    {0x111827, 0x111827, 0xE5E7EB},
    {0x0F172A, 0x0F172A, 0xF1F5F9},
    {0x1E293B, 0x1E293B, 0xE2E8F0},
    {0x1F2937, 0x1F2937, 0xE5E7EB},
    {0x172B63, 0x172B63, 0xA5B8F0},
    {0x1E3A8A, 0x1E3A8A, 0xA8BEF5},
    {0x4B5563, 0x4B5563, 0xAAB3C0},
    {0x475569, 0x475569, 0xA9B4C4},
    {0x374151, 0x374151, 0xC0C8D3},
    {0x334155, 0x334155, 0xBAC4D2},
    {0x64748B, 0x5B6B80, 0x9AA6B8},
    {0x6B7280, 0x6B7280, 0x9CA3AF},
    {0x94A3B8, 0x617592, 0x9AA6B8},
    // Blues.
    {0x0047B3, 0x0047B3, 0x7DB3FF},
    {0x0052CC, 0x0052CC, 0x7DB3FF},
    {0x0066EE, 0x0066EE, 0x6AAFFF},
    {0x0066CC, 0x0066CC, 0x6AB0FF},
    {0x026AE1, 0x026AE1, 0x6CB2FF},
    {0x1D4ED8, 0x1D4ED8, 0x8FB0FF},
    {0x0369A1, 0x0369A1, 0x4DB8F5},
    // Greens.
    {0x10893E, 0x0F7E39, 0x3FCF74},
    {0x15803D, 0x15803D, 0x4ACF7A},
    {0x107C32, 0x107C32, 0x4ACF7A},
    {0x0C782D, 0x0C782D, 0x4ACF7A},
    {0x065F46, 0x065F46, 0x6EE7B7},
    // Reds, ambers and violet.
    {0xD7191C, 0xD7191C, 0xFF8585},
    {0x731919, 0x731919, 0xF0A0A0},
    {0xB91C1C, 0xB91C1C, 0xF58A8A},
    {0xFF0000, 0xEB0000, 0xFF7B7B},
    {0xD97706, 0xAF6005, 0xF5A524},
    {0x92400E, 0x92400E, 0xF5B342},
    {0x7C3AED, 0x7C3AED, 0xBBA0FA},
    // The planets, in Planet order (the Sun's red is the retrograde red as
    // well).
    {0xDC2626, 0xD52222, 0xF58A8A},
    {0x2563EB, 0x2563EB, 0x8AABF5},
    {0xD9381E, 0xCE351C, 0xF08A75},
    {0x16A34A, 0x117F3A, 0x4FCF7E},
    {0xE07216, 0xAB5711, 0xF5A05A},
    {0xD61F69, 0xD61F69, 0xF585B5},
    {0x155EEF, 0x155EEF, 0x85A8F8},
});

// The table in the order of the written colours, for a binary search: a
// frame looks up a colour a few thousand times.
constexpr auto SORTED_PALETTE = [] {
  auto sorted = PALETTE;
  std::sort(sorted.begin(), sorted.end(),
            [](const PaletteEntry& a, const PaletteEntry& b) { return a.written < b.written; });
  return sorted;
}();
static_assert(std::adjacent_find(SORTED_PALETTE.begin(), SORTED_PALETTE.end(),
                                 [](const PaletteEntry& a, const PaletteEntry& b) {
                                   return a.written == b.written;
                                 }) == SORTED_PALETTE.end(),
              "every written colour has one entry");

}  // namespace

Rgb palette_colour(Rgb rgb, ColourScheme scheme) {
  const auto entry =
      std::lower_bound(SORTED_PALETTE.begin(), SORTED_PALETTE.end(), rgb,
                       [](const PaletteEntry& e, Rgb written) { return e.written < written; });
  if (entry == SORTED_PALETTE.end() || entry->written != rgb) return rgb;
  return scheme == ColourScheme::dark ? entry->dark : entry->light;
}

}  // namespace orbilane::ui
