#!/usr/bin/env bash
# How often each of Quorin's threads wakes (voluntary and forced context switches a second), over some
# seconds of idling with the window shown and nothing playing, and then of playing a song from the demo
# station with the desktop lyrics hidden, under a private Xvfb. A wake-up that does no work costs a
# laptop's processor its deep sleep, and it adds up over a day on the desktop.
#
# Usage: bench/startup/wakeups.sh [BUILD_DIR] [SECONDS]   (defaults: build, 10); $QUORIN names another binary.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
seconds=${2:-10}
quorin=${QUORIN:-$build/src/app/quorin}
source bench/support/benchsupport.sh
start_bench xdotool
start_demo_station "$build" "$work/station.log"
export QT_QPA_PLATFORM=xcb QUORIN_API_ROOT=$station_root QUORIN_ALBUM_SITE=$station_root XDG_CONFIG_HOME=$work

# switches PID: "thread-name count" for each thread, the counts of threads of one name added up.
switches() {
  for task in /proc/"$1"/task/*; do
    echo "$(tr ' ' _ <"$task/comm") $(awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}' "$task/status")"
  done | awk '{n[$1] += $2} END {for (t in n) print t, n[t]}' | sort
}
# per_second PID: each thread's wake-ups a second over $seconds.
per_second() {
  local before after
  before=$(switches "$1")
  sleep "$seconds"
  after=$(switches "$1")
  join <(echo "$before") <(echo "$after") | awk -v s="$seconds" '{printf "  %-18s %6.1f/s\n", $1, ($3 - $2) / s}'
}

"$quorin" >/dev/null 2>&1 &
pid=$!
window=$(quorin_window)
sleep 5 # the start-up's own work (the player's library loads after the first frame) is done
echo "idle, window shown, nothing playing (${seconds}s):"
per_second "$pid"
click "$window" 378 171 # 下一曲: the first song starts
sleep 5
echo "playing, desktop lyrics hidden (${seconds}s):"
per_second "$pid"
kill "$pid"; wait "$pid" 2>/dev/null || true
