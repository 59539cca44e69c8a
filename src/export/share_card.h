// The 960 x 500 share card: the day's Panchang and the active Hora and
// Sub-Hora, drawn into a pixel buffer for the clipboard or a PNG file.
#pragma once

#include <string_view>

#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "hora/hora_day.h"
#include "icon/font_set.h"
#include "icon/pixel_buffer.h"
#include "panchang/panchang_day.h"

namespace orbilane {

inline constexpr std::uint32_t SHARE_CARD_WIDTH = 960;
inline constexpr std::uint32_t SHARE_CARD_HEIGHT = 500;

struct ShareCardInputs {
  const HoraDay& day;
  const PanchangDay& panchang;
  UtcDateTime now;  // picks the active Hora and Sub-Hora
  std::string_view location_name;
  ClockFormat clock_format;
};

// Every pixel of the result is opaque. Texts that do not fit run off the
// card; nothing is wrapped or shortened.
PixelBuffer render_share_card(const ShareCardInputs& inputs, const FontSet& fonts);
PixelBuffer render_share_card(const ShareCardInputs& inputs);

}  // namespace orbilane
