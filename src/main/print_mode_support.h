// What the print modes share: the present instant, the day a mode builds, and
// how a text or a polar-day failure leaves the process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astronomy/civil_date.h"
#include "astronomy/engine_config.h"
#include "astronomy/sun_times.h"
#include "astronomy/utc_date_time.h"
#include "hora/hora_day.h"
#include "icon/pixel_buffer.h"
#include "main/print_modes.h"

namespace orbilane {

// The instant the mode took at its start, as the engines take it.
UtcDateTime present_instant(const PrintContext& context);

// The date operand when there is one, otherwise the Vedic date of the present
// instant.
CivilDate day_to_build(const PrintContext& context, const EngineConfig& config,
                       std::optional<CivilDate> date);

// The uncalibrated day that holds `now`: the Vedic date of the instant, or
// its neighbour where that date's day does not cover it.
HoraDayResult present_hora_day(UtcDateTime now, const EngineConfig& config);

// Writes the text and one line feed to standard output; status 0.
int print_text(const PrintContext& context, std::string_view text);

// Writes `image` to `path` as a PNG file, whole or not at all ("-" is
// standard output); status 0, or on failure "Failed to write {path}:
// {reason}" on standard error and 1.
int write_image(const PrintContext& context, const std::string& path, const PixelBuffer& image);

// Writes "Failed to write {path}: {reason}" on standard error, the path
// escaped as an argument is (it came from the command line); status 1.
int report_write_failure(const PrintContext& context, std::string_view path,
                         std::string_view reason);

// Writes the error's message and one line feed to standard error, nothing to
// standard output; status 1.
int report_polar_day(const PrintContext& context, const PolarDayError& error);

}  // namespace orbilane
