// A chart drawn without a window: the same layout in a pixel buffer.
#pragma once

#include "chart/chart_view.h"
#include "icon/font_set.h"
#include "icon/pixel_buffer.h"

namespace orbilane {

// The chart at the size the details window gives it by default, one pixel
// per point, on the white of the window's frame.
PixelBuffer render_chart_image(const ChartInputs& inputs, const FontSet& fonts);

}  // namespace orbilane
