// Cutting a span of whole seconds into equal parts, as the Horas of a day and
// the Sub-Horas of a Hora are cut.
#pragma once

#include <cmath>
#include <cstdint>

namespace orbilane {

// Whole seconds from the span's start to the k-th of n boundaries:
// floor(k x length / n) in double precision. Every boundary is measured from
// the start, never from the previous boundary, so rounding does not pile up
// along the span and two neighbouring parts share their boundary exactly.
inline std::int64_t part_boundary_seconds(std::uint64_t k, std::int64_t length_seconds,
                                          std::uint64_t n) {
  return static_cast<std::int64_t>(std::floor(
      static_cast<double>(k) * static_cast<double>(length_seconds) / static_cast<double>(n)));
}

}  // namespace orbilane
