/*
 * Splits one Hora into equal parts in time order and gives each its lord, walking the chosen
 * seven-planet cycle from the Hora's own lord.
 */
#include "hora/sub_hora.h"

#include "hora/equal_parts.h"

namespace orbilane {

const PlanetSequence& sub_hora_sequence(SubHoraOrder order) {
  return order == SubHoraOrder::chaldean ? CHALDEAN_ORDER : WEEKDAY_ORDER;
}

std::vector<SubHora> build_sub_horas(UtcDateTime start, UtcDateTime end, Planet lord,
                                     std::uint64_t count, SubHoraOrder order) {
  const std::uint64_t n = count == 0 ? 1 : count;
  const std::int64_t length = difference_seconds(end, start);
  const PlanetSequence& sequence = sub_hora_sequence(order);
  const std::size_t first = position_in(sequence, lord);
  const auto boundary = [&](std::uint64_t k) {
    return add_seconds(start, part_boundary_seconds(k, length, n));
  };
  std::vector<SubHora> sub_horas;
  sub_horas.reserve(n);
  for (std::uint64_t k = 1; k <= n; ++k) {
    // The outer edges come straight from start and end, so the parts fill the Hora exactly. Lords
    // wrap round: with first = 5, part 3 gets index (2 + 5) % 7 = 0.
    sub_horas.push_back(SubHora{
        k,
        k == 1 ? start : boundary(k - 1),
        k == n ? end : boundary(k),
        sequence[(k - 1 + first) % sequence.size()],
    });
  }
  return sub_horas;
}

}  // namespace orbilane
