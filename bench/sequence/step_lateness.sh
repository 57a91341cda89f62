#!/usr/bin/env bash
# How late each step of a sequence reaches the supply: `daltoctl run` of 1,000
# steps of 50 ms against dalto-sim on TCP loopback, RUNS runs (default 3). The
# simulator's traffic log stamps each line as it arrives; a step's lateness is
# the arrival of its first command minus its scheduled time, the schedule
# anchored at the first step's send (daltoctl reports that step's own lateness,
# late_ms, which is added back). Prints per run the median and 99th percentile,
# the mean of the first and of the last 100 steps (drift), daltoctl's CPU time
# and the load average.
#   bench/sequence/step_lateness.sh [build-dir]   (default build-release, a
#                                                 Release build made here when missing)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/lib/simulator.sh
source "$root/scripts/lib/simulator.sh"
# shellcheck source=bench/support/release_tools.sh
source "$root/bench/support/release_tools.sh"
build=${1:-$root/build-release}
runs=${RUNS:-3}
steps=1000

release_tools "$root" "$build"

work=$(mktemp -d)
clean_up_on_exit "$work"

{
  echo "voltage,current,dwell,ramp,output"
  for i in $(seq 0 $((steps - 1))); do echo "$((i % 10)),1,0.05,0,on"; done
} >"$work/steps.csv"

echo "step lateness, daltoctl run of $steps steps of 50 ms against dalto-sim on TCP loopback"
echo "($(nproc) CPUs, load average before the runs: $(cut -d' ' -f1-3 /proc/loadavg))"
for run in $(seq "$runs"); do
  start_simulator "$work" "$build/bin/dalto-sim" --tcp 127.0.0.1:0 --log "$work/sim.log"
  /usr/bin/time -f '%U %S' -o "$work/cpu" \
    "$build/bin/daltoctl" --bus tcp --address 127.0.0.1 --port "$sim_port" run "$work/steps.csv" --json \
    >"$work/steps.json" 2>"$work/run.err"
  stop_processes "$sim_pid"
  python3 - "$work/sim.log" "$work/steps.json" "$work/cpu" "$run" <<'PY'
import json, re, statistics, sys
log, steps_json, cpu_file, run = sys.argv[1:5]
arrivals = [float(m.group(1)) for line in open(log)
            if (m := re.match(r'\s*([0-9.]+) \S+ <- VOLT ', line))]
steps = [json.loads(line) for line in open(steps_json)]
first_late = steps[0]['late_ms'] / 1000
late = [(a - arrivals[0]) + first_late - s['time'] for a, s in zip(arrivals, steps)]
late_ms = sorted(x * 1000 for x in late)
p99 = late_ms[int(round(0.99 * (len(late_ms) - 1)))]
user, system = (float(x) for x in open(cpu_file).read().split()[-2:])
wall = steps[-1]['time'] + 0.05
print(f"run {run}: {len(late)} steps  median {statistics.median(late_ms):.2f} ms  p99 {p99:.2f} ms  "
      f"max {late_ms[-1]:.2f} ms  first 100 {1000 * statistics.mean(late[:100]):.2f} ms  "
      f"last 100 {1000 * statistics.mean(late[-100:]):.2f} ms  "
      f"CPU {user + system:.2f} s ({100 * (user + system) / wall:.1f} % of {wall:.0f} s)")
PY
done
echo "load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
