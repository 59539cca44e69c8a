#!/usr/bin/env bash
# How long the print modes take to start and end, against /bin/true: the
# median wall time of RUNS whole processes each, in ROUNDS rounds taken in
# turn so that a busy moment of the machine touches all of them alike.
#   scripts/measure-startup.sh [BINARY] [RUNS] [ROUNDS]
set -euo pipefail
binary=$(realpath "${1:-build/orbilane}")
runs=${2:-300}
rounds=${3:-3}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home "$binary" --version >/dev/null  # writes the settings file once

HOME=$home python3 - "$binary" "$runs" "$rounds" <<'PY'
import statistics, subprocess, sys, time
binary, runs, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
commands = {"/bin/true": ["/bin/true"], "--version": [binary, "--version"],
            "--print-now": [binary, "--print-now"], "--print-positions": [binary, "--print-positions"]}
def median_ms(command):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return 1000 * statistics.median(times)
for _ in range(rounds):
    medians = {name: median_ms(command) for name, command in commands.items()}
    base = medians["/bin/true"]
    print("  ".join(f"{name} {ms:.2f} ms ({ms / base:.2f}x)" for name, ms in medians.items()))
PY
