// The locations offered by the header bar's location box.
#pragma once

#include <array>
#include <string_view>

#include "app/app_state.h"

namespace orbilane {

// The views own no text: they must point at storage that outlives the row, as the string literals
// below do.
struct LocationPreset {
  std::string_view name;
  std::string_view zone;
  // Degrees, north positive: Sydney's -33.8688 lies south of the equator.
  double latitude;
  // Degrees, east positive: New York is -74.006. Latitude and longitude are both doubles, so a row
  // with them swapped still compiles.
  double longitude;
};

// An empty search lists the presets in this order, and matches of equal rank keep it. Adding a row
// means raising the 22: surplus rows fail to compile, while too few leave empty entries at the
// end.
inline constexpr std::array<LocationPreset, 22> LOCATION_PRESETS{{
    {"New York, NY", "America/New_York", 40.7128, -74.006},
    {"Dallas, TX", "America/Chicago", 32.7767, -96.797},
    {"Chicago, IL", "America/Chicago", 41.8781, -87.6298},
    {"San Francisco, CA", "America/Los_Angeles", 37.7749, -122.4194},
    {"San Jose, CA", "America/Los_Angeles", 37.3382, -121.8863},
    {"Los Angeles, CA", "America/Los_Angeles", 34.0522, -118.2437},
    {"Seattle, WA", "America/Los_Angeles", 47.6062, -122.3321},
    {"Atlanta, GA", "America/New_York", 33.749, -84.388},
    {"Houston, TX", "America/Chicago", 29.7604, -95.3698},
    {"Toronto, Canada", "America/Toronto", 43.6532, -79.3832},
    {"London, UK", "Europe/London", 51.5074, -0.1278},
    {"Dubai, UAE", "Asia/Dubai", 25.2048, 55.2708},
    {"Hyderabad, India", "Asia/Kolkata", 17.385, 78.4867},
    {"Mumbai, India", "Asia/Kolkata", 19.076, 72.8777},
    {"Bengaluru, India", "Asia/Kolkata", 12.9716, 77.5946},
    {"Chennai, India", "Asia/Kolkata", 13.0827, 80.2707},
    {"New Delhi, India", "Asia/Kolkata", 28.6139, 77.209},
    {"Kolkata, India", "Asia/Kolkata", 22.5726, 88.3639},
    {"Tirupati, India", "Asia/Kolkata", 13.6288, 79.4192},
    {"Singapore", "Asia/Singapore", 1.3521, 103.8198},
    {"Tokyo, Japan", "Asia/Tokyo", 35.6762, 139.6503},
    {"Sydney, Australia", "Australia/Sydney", -33.8688, 151.2093},
}};

// Moves the settings to the preset, saves them and recomputes the days.
void choose_location(AppState& state, const LocationPreset& preset);

}  // namespace orbilane
