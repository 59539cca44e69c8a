#!/usr/bin/env bash
# How long a year of calendar events takes, whole process: the median wall
# time and the median CPU time (user plus system, which a busy machine
# disturbs less) of RUNS runs of `--ics` over 365 days into a file, with
# /bin/true beside it for the machine's cost of starting a process. The
# target is at most 200 ms.
#   scripts/measure-ics.sh [BINARY] [RUNS]
set -euo pipefail
binary=$(realpath "${1:-build/orbilane}")
runs=${2:-21}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CONFIG_HOME=$home/config "$binary" --version >/dev/null  # the default settings

HOME=$home XDG_CONFIG_HOME=$home/config python3 - "$binary" "$runs" "$home/year.ics" <<'PY'
import os, statistics, subprocess, sys, time
binary, runs, output = sys.argv[1], int(sys.argv[2]), sys.argv[3]
commands = {
    "/bin/true": ["/bin/true"],
    "--ics (a year)": [binary, "--ics", "2026-01-01", "2026-12-31", "--output", output],
    "--ics (a year, horas)": [binary, "--ics", "2026-01-01", "2026-12-31", "--ics-events", "horas",
                              "--output", output],
}
for name, command in commands.items():
    wall, cpu = [], []
    for _ in range(runs):
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        wall.append(time.perf_counter() - start)
        cpu.append(usage.ru_utime + usage.ru_stime)
        if status != 0:
            sys.exit(f"{name}: status {status}")
    print(f"{name}: wall {1000 * statistics.median(wall):.1f} ms, "
          f"cpu {1000 * statistics.median(cpu):.1f} ms (median of {runs})")
print(f"events: {open(output).read().count('BEGIN:VEVENT')}, bytes: {os.path.getsize(output)}")
PY
