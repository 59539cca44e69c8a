// The equal sub-divisions of one Hora and their lords.
#pragma once

#include <cstdint>
#include <vector>

#include "astronomy/utc_date_time.h"
#include "core/app_settings.h"
#include "hora/planet.h"

namespace orbilane {

struct SubHora {
  std::uint64_t number = 1;  // 1..n within its Hora
  UtcDateTime start;
  UtcDateTime end;  // the next one's start; the last ends exactly at the Hora's end
  Planet lord = Planet::sun;

  bool operator==(const SubHora&) const = default;
};

// The sequence a Sub-Hora order follows, starting from the Hora's own lord.
const PlanetSequence& sub_hora_sequence(SubHoraOrder order);

// The `count` Sub-Horas of the Hora [start, end) ruled by `lord`, in time
// order (a count of 0 is taken as 1). Boundaries fall floor(k x length / n)
// whole seconds after the start, so neighbours share them exactly.
std::vector<SubHora> build_sub_horas(UtcDateTime start, UtcDateTime end, Planet lord,
                                     std::uint64_t count, SubHoraOrder order);

}  // namespace orbilane
