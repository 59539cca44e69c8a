// The fixed vocabularies of the Panchang: signs, Tithis, Nakshatras, Yogas,
// Karanas and the weekday numbers of the daily periods, each indexed by the
// integer the engine computes from an angle or a weekday.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "hora/planet.h"

namespace orbilane {

// Width of one Nakshatra and of one Yoga: 360 / 27 as the nearest double above,
// written out so that every boundary is the same product wherever it is taken.
inline constexpr double NAKSHATRA_SPAN_DEG = 13.333333333333334;
inline constexpr double YOGA_SPAN_DEG = NAKSHATRA_SPAN_DEG;
inline constexpr double SIGN_SPAN_DEG = 30.0;
inline constexpr double TITHI_SPAN_DEG = 12.0;
inline constexpr double KARANA_SPAN_DEG = 6.0;

inline constexpr std::size_t SIGN_COUNT = 12;
inline constexpr std::size_t TITHI_COUNT = 30;
inline constexpr std::size_t NAKSHATRA_COUNT = 27;
inline constexpr std::size_t YOGA_COUNT = 27;
inline constexpr std::size_t KARANA_COUNT = 60;

inline constexpr std::array<std::string_view, SIGN_COUNT> SIGN_NAMES{
    "Mesha", "Vrishabha", "Mithuna", "Karka",  "Simha",  "Kanya",
    "Tula",  "Vrischika", "Dhanu",   "Makara", "Kumbha", "Meena"};

// The waxing and the waning fortnight share their first fourteen names; no
// fortnight prefix is written.
inline constexpr std::array<std::string_view, TITHI_COUNT> TITHI_NAMES{
    "Prathama",   "Dwitiya",     "Tritiya",  "Chaturthi",  "Panchami",    "Shashthi",
    "Saptami",    "Ashtami",     "Navami",   "Dashami",    "Ekadashi",    "Dwadashi",
    "Trayodashi", "Chaturdashi", "Purnima",  "Prathama",   "Dwitiya",     "Tritiya",
    "Chaturthi",  "Panchami",    "Shashthi", "Saptami",    "Ashtami",     "Navami",
    "Dashami",    "Ekadashi",    "Dwadashi", "Trayodashi", "Chaturdashi", "Amavasya"};

// Lord of Tithi q = index mod 15 (Purnima and Amavasya share q = 14).
inline constexpr std::array<Planet, 15> TITHI_LORDS{
    Planet::sun,     Planet::moon,  Planet::mercury, Planet::venus,   Planet::saturn,
    Planet::jupiter, Planet::mars,  Planet::mars,    Planet::sun,     Planet::moon,
    Planet::mercury, Planet::venus, Planet::saturn,  Planet::jupiter, Planet::mars};

constexpr Planet tithi_lord(std::size_t tithi_index) {
  return TITHI_LORDS[tithi_index % TITHI_LORDS.size()];
}

struct Nakshatra {
  std::string_view name;
  // Ketu's and Rahu's mansions are ruled by Mars here: Planet holds only the
  // seven Hora lords.
  Planet lord;
  // Start of Varjyam, in sixtieths of the Nakshatra's duration.
  double varjyam_ghatikas;
};

inline constexpr std::array<Nakshatra, NAKSHATRA_COUNT> NAKSHATRAS{{
    {"Ashwini", Planet::mars, 50},
    {"Bharani", Planet::venus, 24},
    {"Krittika", Planet::sun, 30},
    {"Rohini", Planet::moon, 39.25},
    {"Mrigashira", Planet::mars, 14},
    {"Ardra", Planet::mars, 21},
    {"Punarvasu", Planet::jupiter, 30},
    {"Pushya", Planet::saturn, 20},
    {"Ashlesha", Planet::mercury, 32},
    {"Magha", Planet::mars, 30},
    {"Purva Phalguni", Planet::venus, 20},
    {"Uttara Phalguni", Planet::sun, 18},
    {"Hasta", Planet::moon, 21},
    {"Chitra", Planet::mars, 20},
    {"Swati", Planet::mars, 14},
    {"Vishakha", Planet::jupiter, 14},
    {"Anuradha", Planet::saturn, 10},
    {"Jyeshtha", Planet::mercury, 14},
    {"Moola", Planet::mars, 20},
    {"Purva Ashadha", Planet::venus, 24},
    {"Uttara Ashadha", Planet::sun, 20},
    {"Shravana", Planet::moon, 10},
    {"Dhanishta", Planet::mars, 10},
    {"Shatabhisha", Planet::mars, 18},
    {"Purva Bhadrapada", Planet::jupiter, 16},
    {"Uttara Bhadrapada", Planet::saturn, 24},
    {"Revati", Planet::mercury, 30},
}};

// Varjyam lasts 4.45 of the Nakshatra's 60 ghatikas.
inline constexpr double VARJYAM_LENGTH_FACTOR = 0.07416666666666667;

inline constexpr std::array<std::string_view, YOGA_COUNT> YOGA_NAMES{
    "Vishkumbha", "Priti",  "Ayushman",  "Saubhagya", "Shobhana", "Atiganda", "Sukarma",
    "Dhriti",     "Shoola", "Ganda",     "Vriddhi",   "Dhruva",   "Vyaghata", "Harshana",
    "Vajra",      "Siddhi", "Vyatipata", "Variyan",   "Parigha",  "Shiva",    "Siddha",
    "Sadhya",     "Subha",  "Shukla",    "Brahma",    "Indra",    "Vaidhriti"};

// The seven movable Karanas fill half-Tithis 1 to 56 in turn; the four fixed
// ones sit at 0 and 57 to 59.
inline constexpr std::array<std::string_view, 7> MOVABLE_KARANA_NAMES{
    "Bava", "Balava", "Kaulava", "Taitila", "Gara", "Vanija", "Vishti"};

constexpr std::string_view karana_name(std::size_t karana_index) {
  const std::size_t k = karana_index % KARANA_COUNT;
  if (k == 0) return "Kimstughna";
  if (k == 57) return "Shakuni";
  if (k == 58) return "Chatushpada";
  if (k == 59) return "Naga";
  return MOVABLE_KARANA_NAMES[(k - 1) % MOVABLE_KARANA_NAMES.size()];
}

// Which part of the day each period takes, by weekday (Monday = 0). Rahu Kalam,
// Yamaganda and Gulikai Kalam number one of the eight equal parts of daylight
// (1 starts at sunrise); Dur Muhurtam numbers one of the fifteen muhurtas.
struct WeekdayPeriods {
  int rahu_kalam_part;
  int yamaganda_part;
  int gulikai_kalam_part;
  int dur_muhurtam_muhurta;
};

inline constexpr std::array<WeekdayPeriods, 7> WEEKDAY_PERIODS{{
    {2, 4, 6, 9},   // Monday
    {7, 3, 5, 4},   // Tuesday
    {5, 2, 4, 14},  // Wednesday
    {6, 1, 3, 6},   // Thursday
    {4, 7, 2, 4},   // Friday
    {3, 6, 1, 1},   // Saturday
    {8, 5, 7, 14},  // Sunday
}};

}  // namespace orbilane
