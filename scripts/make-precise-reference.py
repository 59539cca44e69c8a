#!/usr/bin/env python3
"""Writes the reference table that the precise calculation is measured
against, from Debian's swetest (apt-get install swetest swe-basic-data).

    scripts/make-precise-reference.py > tests/data/precise_reference.tsv

For every place and date below it asks swetest for:
  - sunrise and sunset under the four horizon definitions (upper limb or disc
    centre, with or without refraction): the first rising after the local
    mean midnight that opens the date, and the setting after it;
  - the first moonrise after the sunrise (upper limb, refraction) and the
    moonset after that;
  - the ends of the Tithi, the Karana, the Nakshatra and the Yoga current at
    that sunrise: the sidereal (Lahiri) Sun and Moon every minute for 31 hours,
    the crossing of the next boundary interpolated between two minutes;
  - the sidereal longitudes of the Sun, the Moon, the five planets, the mean
    node and the ascendant at 12:00 UT.
Times are UT (UT1, as swetest -ut reads it) in Unix seconds with a tenth;
angles in degrees.
"""
import math
import subprocess
import sys

# name, year, month, day, latitude, longitude (east positive)
CASES = [
    ("New Delhi", 2026, 3, 5, 28.6139, 77.209),
    ("New Delhi", 1950, 1, 14, 28.6139, 77.209),
    ("New Delhi", 2050, 8, 23, 28.6139, 77.209),
    ("Chennai", 2000, 4, 13, 13.0827, 80.2707),
    ("Kolkata", 2025, 7, 4, 22.5726, 88.3639),
    ("Mumbai", 1975, 10, 31, 19.076, 72.8777),
    ("New York", 2026, 12, 16, 40.7128, -74.006),
    ("New York, spring forward", 2026, 3, 8, 40.7128, -74.006),
    ("New York, fall back", 2026, 11, 1, 40.7128, -74.006),
    ("New York", 1988, 6, 21, 40.7128, -74.006),
    ("London, spring forward", 2026, 3, 29, 51.5074, -0.1278),
    ("London", 2025, 7, 4, 51.5074, -0.1278),
    ("London", 2041, 12, 21, 51.5074, -0.1278),
    ("Sydney, spring forward", 2026, 10, 4, -33.8688, 151.2093),
    ("Sydney", 2026, 12, 16, -33.8688, 151.2093),
    ("Sydney", 1962, 2, 5, -33.8688, 151.2093),
    ("65 N", 2026, 1, 10, 65.0, 25.47),
    ("65 N", 2026, 5, 20, 65.0, 25.47),
    ("65 N", 2026, 9, 23, 65.0, 25.47),
    ("Anchorage", 2033, 3, 20, 61.2181, -149.9003),
    ("Sao Paulo", 2019, 11, 3, -23.5505, -46.6333),
    ("Auckland", 2044, 6, 7, -36.8485, 174.7633),
]

HORIZONS = [[], ["-disccenter"], ["-norefrac"], ["-disccenter", "-norefrac"]]
BODIES = ["sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "mean_node"]
UNIX_EPOCH_JD = 2440587.5
TITHI, KARANA, NAKSHATRA = 12.0, 6.0, 360.0 / 27


def swetest(*args):
    done = subprocess.run(["swetest", *args, "-head"], capture_output=True, text=True, check=True)
    return done.stdout


def julian_day(year, month, day):
    if month <= 2:
        year, month = year - 1, month + 12
    a = year // 100
    b = 2 - a + a // 4
    return math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day + b - 1524.5


def unix_of(date_text, time_text):
    d, m, y = (int(x) for x in date_text.split("."))
    h, mi, s = time_text.split(":")
    days = julian_day(y, m, d) - UNIX_EPOCH_JD
    return days * 86400 + int(h) * 3600 + int(mi) * 60 + float(s)


def rise_and_set(start_jd, body, lat, lon, flags):
    """The first rising after start_jd and the setting after it."""
    out = swetest(f"-bj{start_jd!r}", "-ut", "-rise", f"-p{body}", f"-geopos{lon},{lat},0",
                  "-n3", *flags)
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 6 and parts[0] == "rise" and parts[1] != "-" and parts[3] == "set":
            if parts[4] == "-":
                return unix_of(parts[1], parts[2]), None
            return unix_of(parts[1], parts[2]), unix_of(parts[4], parts[5])
    return None, None


def norm(x):
    return x % 360.0


def crossing(times, values, boundary):
    """First time after times[0] at which the growing angle reaches boundary."""
    start = values[0]
    target = norm(boundary - start)
    previous = 0.0
    for k in range(1, len(times)):
        advance = norm(values[k] - start)
        if target <= advance < target + 45.0:
            fraction = (target - previous) / (advance - previous)
            return times[k - 1] + fraction * (times[k] - times[k - 1])
        previous = advance
    return None


def limb_ends(sunrise_unix):
    start_jd = sunrise_unix / 86400 + UNIX_EPOCH_JD
    minutes = 31 * 60
    out = swetest(f"-bj{start_jd!r}", "-ut", "-p01", "-sid1", "-fPl", f"-n{minutes}", "-s1m")
    lines = [line.split() for line in out.splitlines() if line.strip()]
    sun = [float(p[-1]) for p in lines if p[0] == "Sun"]
    moon = [float(p[-1]) for p in lines if p[0] == "Moon"]
    times = [sunrise_unix + 60.0 * k for k in range(len(sun))]
    elongation = [norm(m - s) for s, m in zip(sun, moon)]
    yoga = [norm(s + m) for s, m in zip(sun, moon)]
    tithi = math.floor(elongation[0] / TITHI)
    karana = math.floor(elongation[0] / KARANA)
    nakshatra = math.floor(moon[0] / NAKSHATRA)
    yoga_index = math.floor(yoga[0] / NAKSHATRA)
    return {
        "tithi_end": crossing(times, elongation, (tithi + 1) * TITHI),
        "karana_end": crossing(times, elongation, (karana + 1) * KARANA),
        "nakshatra_end": crossing(times, moon, (nakshatra + 1) * NAKSHATRA),
        "yoga_end": crossing(times, yoga, (yoga_index + 1) * NAKSHATRA),
    }


def positions(year, month, day, lat, lon):
    date = f"-b{day}.{month}.{year}"
    out = swetest(date, "-ut12:00", "-p0123456m", "-sid1", "-fPl")
    values = [float(line.split()[-1]) for line in out.splitlines() if line.strip()]
    houses = swetest(date, "-ut12:00", f"-house{lon},{lat},E", "-sid1", "-fPl")
    ascendant = next(float(line.split()[-1]) for line in houses.splitlines()
                     if line.startswith("Ascendant"))
    # -p0123456m lists Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, mean node.
    return dict(zip(BODIES, values)) | {"ascendant": ascendant}


def main():
    versions = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Version}, ", "swetest",
                               "swe-basic-data"], capture_output=True, text=True).stdout
    print(f"# Reference values from Debian's {versions.rstrip(', ')}:")
    print("# written by scripts/make-precise-reference.py; see that script for the commands.")
    print("# case\tdate\tlatitude\tlongitude\tquantity\treference (Unix seconds UT, or degrees)")
    for name, year, month, day, lat, lon in CASES:
        row = f"{name}\t{year:04}-{month:02}-{day:02}\t{lat}\t{lon}"
        local_midnight = julian_day(year, month, day) - lon / 360.0
        sunrise0 = None
        for definition, flags in enumerate(HORIZONS):
            rise, set_ = rise_and_set(local_midnight, 0, lat, lon, flags)
            if rise is None or set_ is None:
                print(f"{name} {year}-{month}-{day}: no sunrise or sunset", file=sys.stderr)
                break
            if definition == 0:
                sunrise0 = rise
            print(f"{row}\tsunrise_{definition}\t{rise:.1f}")
            print(f"{row}\tsunset_{definition}\t{set_:.1f}")
        if sunrise0 is None:
            continue
        rounded = round(sunrise0)
        moonrise, moonset = rise_and_set(rounded / 86400 + UNIX_EPOCH_JD, 1, lat, lon, [])
        if moonrise is not None and moonset is not None and moonrise - rounded < 2 * 86400:
            print(f"{row}\tmoonrise\t{moonrise:.1f}")
            print(f"{row}\tmoonset\t{moonset:.1f}")
        for quantity, when in limb_ends(rounded).items():
            if when is not None:
                print(f"{row}\t{quantity}\t{when:.1f}")
        for body, longitude in positions(year, month, day, lat, lon).items():
            print(f"{row}\t{body}\t{longitude:.7f}")


if __name__ == "__main__":
    main()
