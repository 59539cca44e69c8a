#!/usr/bin/env python3
"""Runs two builds of the program over the same random settings and instants
and reports every output that differs by a byte.

    scripts/compare-outputs.py BEFORE AFTER [CASES] [SEED]

BEFORE and AFTER are two `orbilane` programs (say, one built from main and
one from a branch). Each case writes a random settings.toml (place, zone,
Hora system, Sub-Hora count and order, sunrise definition and offset, clock
format, ticker shape), freezes the clock at a random instant with faketime and
runs every print mode, the chart and the share card with both programs;
standard output, standard error, the exit status and the image files must be
the same. EXTRA_ARGS (an environment variable) is added to every run of
AFTER only, and EXTRA_SETTINGS (a line of TOML) to the settings of both.
Exit status 0 when all cases agree.
"""
import os
import random
import subprocess
import sys
import tempfile

ZONES = [
    "America/New_York", "Asia/Kolkata", "Europe/London", "Australia/Sydney",
    "Asia/Kathmandu", "America/Sao_Paulo", "Pacific/Auckland", "Atlantic/Reykjavik",
    "Europe/Helsinki", "America/Anchorage", "UTC", "Not/AZone",
]
WORDS = {
    "hora_system": ["proportional", "equal60_min"],
    "sub_hora_order": ["weekday", "chaldean"],
    "sunrise_definition": ["upper_limb_refraction", "disc_center_refraction",
                           "upper_limb_geometric", "disc_center_geometric"],
    "display_mode": ["full", "compact", "minimal"],
    "planet_labels": ["glyphs", "short_names"],
    "clock_format": ["hour12", "hour24"],
}


def random_settings(rng):
    lines = [
        'location_name = "Case"',
        f"latitude = {rng.uniform(-70.0, 70.0)!r}",
        f"longitude = {rng.uniform(-180.0, 180.0)!r}",
        f'timezone = "{rng.choice(ZONES)}"',
        f"sub_horas_per_hora = {rng.randint(0, 14)}",
        f"sunrise_offset_minutes = {rng.choice([0.0, -5.0, 2.5, rng.uniform(-6, 6)])!r}",
        f"display_all_sub_lord_times = {rng.choice(['true', 'false'])}",
        f"highlight_active_sub_hora = {rng.choice(['true', 'false'])}",
    ]
    lines += [f'{key} = "{rng.choice(words)}"' for key, words in WORDS.items()]
    extra = os.environ.get("EXTRA_SETTINGS")
    if extra:
        lines.append(extra)
    return "\n".join(lines) + "\n"


def random_instant(rng):
    year = rng.randint(1950, 2050)
    return (f"{year}-{rng.randint(1, 12):02}-{rng.randint(1, 28):02} "
            f"{rng.randint(0, 23):02}:{rng.randint(0, 59):02}:{rng.randint(0, 59):02}")


FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def run(program, args, home, instant, extra):
    # A frozen clock: with a running one, two runs could read instants a
    # second apart and rightly differ (the ascendant moves an arc-minute in
    # four seconds). The library is preloaded directly: the faketime wrapper
    # sometimes fails on a semaphore left by an earlier run.
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"), TZ="UTC",
               LD_PRELOAD=FAKETIME_LIBRARY, FAKETIME=instant)
    done = subprocess.run([program, *args, *extra], env=env, capture_output=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    before, after = sys.argv[1], sys.argv[2]
    cases = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 2026)
    extra = os.environ.get("EXTRA_ARGS", "").split()
    differences = 0
    runs = 0
    for case in range(cases):
        settings = random_settings(rng)
        instant = random_instant(rng)
        date = f"{rng.randint(1950, 2050)}-{rng.randint(1, 12):02}-{rng.randint(1, 28):02}"
        style = rng.choice(["north", "south", "east", "west"])
        modes = [["--print-now"], ["--print-date", date], ["--social-post"],
                 ["--pine-script", date], ["--pine-script"], ["--print-panchang", date],
                 ["--print-panchang"], ["--print-positions", date], ["--print-positions"],
                 ["--share-card", "-"], ["--chart", style, "-", date]]
        outputs = {}
        for name, program, more in (("before", before, []), ("after", after, extra)):
            with tempfile.TemporaryDirectory() as home:
                os.makedirs(os.path.join(home, "config", "orbilane"))
                with open(os.path.join(home, "config", "orbilane", "settings.toml"), "w") as f:
                    f.write(settings)
                outputs[name] = [run(program, args, home, instant, more) for args in modes]
        for args, got_before, got_after in zip(modes, outputs["before"], outputs["after"]):
            runs += 1
            if got_before != got_after:
                differences += 1
                print(f"case {case} at {instant}: {' '.join(args)} differs: status "
                      f"{got_before[0]} and {got_after[0]}, standard error {got_before[2][:200]!r} "
                      f"and {got_after[2][:200]!r}", file=sys.stderr)
                print(settings, file=sys.stderr)
    print(f"{cases} cases, {runs} runs, {differences} differ")
    return 0 if differences == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
