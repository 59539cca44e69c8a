/*
 * Paints a chart into a pixel buffer of the default size, filled white first because draw_chart
 * rounds the corners of its background and leaves them uncovered.
 */
#include "chart/chart_image.h"

#include "icon/raster_painter.h"

namespace orbilane {

PixelBuffer render_chart_image(const ChartInputs& inputs, const FontSet& fonts) {
  constexpr auto width = static_cast<std::uint32_t>(DEFAULT_CHART_WIDTH);
  constexpr auto height = static_cast<std::uint32_t>(DEFAULT_CHART_HEIGHT);
  PixelBuffer image(width, height);
  fill_rect(image, 0, 0, width, height, 0xFFFFFF);
  RasterPainter painter(image, fonts);
  draw_chart(painter, {0.0f, 0.0f, DEFAULT_CHART_WIDTH, DEFAULT_CHART_HEIGHT}, inputs);
  return image;
}

}  // namespace orbilane
