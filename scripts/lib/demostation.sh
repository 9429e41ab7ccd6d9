# Sourced by the scripts that run Quorin against the local demo station (scripts/ and bench/).

# start_demo_station BUILD_DIR LOG [STATION_OPTION...]: starts the station on a free port with its output in
# LOG, and once it listens sets station (its pid) and station_root (its address, http://127.0.0.1:PORT).
# It takes a second or so to make its media.
start_demo_station() {
  local dir=$1 log=$2
  "$dir/tools/demo-station/demo-station" "${@:3}" >"$log" 2>&1 &
  station=$!
  station_root=""
  for _ in $(seq 100); do
    station_root=$(sed -n 's/^demo-station listening on \(http:\/\/127\.0\.0\.1:[0-9]*\)$/\1/p' "$log")
    [ -n "$station_root" ] && return 0
    kill -0 "$station" 2>/dev/null || { echo "the demo station did not start" >&2; return 1; }
    sleep 0.1
  done
  echo "the demo station did not report its port" >&2
  return 1
}

# stop_demo_station: stops the station start_demo_station started, if any.
stop_demo_station() {
  [ -n "${station:-}" ] || return 0
  kill "$station" 2>/dev/null || true
  wait "$station" 2>/dev/null || true
}

# run_on_station QUORIN: runs Quorin against the station and gives back its exit status. TERM, HUP and INT
# sent to the script are passed on, so Quorin closes normally before the caller's EXIT trap stops the
# station, and never runs on against a station that is gone.
run_on_station() {
  QUORIN_API_ROOT=$station_root QUORIN_ALBUM_SITE=$station_root "$1" &
  local quorin=$! status=0 signal
  for signal in TERM HUP INT; do
    # shellcheck disable=SC2064 # expanded now on purpose: each trap names its signal and this Quorin
    trap "kill -$signal $quorin 2>/dev/null" "$signal"
  done
  # A signal ends the wait early, while Quorin is still closing; only the wait that reaps it ends the loop.
  while :; do
    wait "$quorin" && status=0 || status=$?
    kill -0 "$quorin" 2>/dev/null || break
  done
  return "$status"
}
