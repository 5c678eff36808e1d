#!/usr/bin/env bash
# Debian's mgetty-voice `vm`, an independent voice client used as a black box, against modemsim of each
# type: it must detect the right family and beep, play an RMD file made with pvftormd, record and wait
# for a scripted DTMF digit, and the simulator must answer none of its commands with ERROR except what
# tools/modemsim/README.md lists as not simulated.
#
# vm reads /etc/mgetty/voice.conf and writes its log and lock files under /var: everything runs in a
# private mount namespace with its own voice.conf and empty folders there, so the machine's files stay
# as they are. Exit 77 (skipped, with the reason) where that cannot run.
#   vm_test.sh MODEMSIM
set -uo pipefail
modemsim=${1:?usage: vm_test.sh MODEMSIM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=voice_namespace.sh
source "$here/voice_namespace.sh"
require_voice_namespace vm pvftormd wavtopvf sox

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What runs inside the namespace: one family at a time.
cat >"$work/inside.sh" <<'INSIDE'
printf 'part generic\nvoice_log_level 9\nport_timeout 10\nrec_max_len 300\n' >/etc/mgetty/voice.conf

# family: modemsim type, what vm must say it detected, the RMD type and compression of its play file,
# the device command vm sends before it waits, and the ERROR answers the README allows.
run_family() {
  local type=$1 detected=$2 rmd_type=$3 rmd_compression=$4 wait_after=$5
  local allowed=("${@:6}")
  local dir=$work/$type
  mkdir -p "$dir"
  pvftormd "$rmd_type" "$rmd_compression" "$work/tone.pvf" "$dir/tone.rmd" || { fail "$type: pvftormd"; return; }
  # Only vm wait gets a line that does something: a digit once vm has chosen its device.
  printf 'timeout 60000\nexpect %s\nwait 500\ndtmf 5\n' "$wait_after" >"$dir/script"
  local step
  for step in "beep" "play $dir/tone.rmd" "record $dir/message.rmd -L 2" "wait -P 20"; do
    local script=()
    [[ $step == wait* ]] && script=(--script "$dir/script")
    start_modemsim "$dir" --type "$type" "${script[@]}" || continue
    rm -f /var/log/mgetty/vm.log
    # shellcheck disable=SC2086
    timeout 90 vm $step -l "${device#/dev/}" -x 9 >"$dir/vm.out" 2>&1
    local status=$?
    stop_modemsim
    cp /var/log/mgetty/vm.log "$dir/vm.log" 2>/dev/null
    [[ $status -eq 0 ]] || fail "$type: vm $step exited with $status: $(tail -3 "$dir/vm.out")"
    grep -q "$detected detected" "$dir/vm.log" || fail "$type: vm $step did not detect '$detected'"
    check_errors "$type: vm $step" "$dir/sim.log" "${allowed[@]}"
    case $step in
      play*) grep -q '^# play end: ' "$dir/sim.log" || fail "$type: the played file did not reach its end" ;;
      record*) [[ $(stat -c %s "$dir/message.rmd" 2>/dev/null || echo 0) -gt 1000 ]] || fail "$type: no recording" ;;
      wait*) grep -qx 5 "$dir/vm.out" || fail "$type: vm wait did not print the digit 5: $(cat "$dir/vm.out")" ;;
    esac
  done
}

make_sound "$work/tone.wav" 1 440 && wavtopvf "$work/tone.wav" "$work/tone.pvf" ||
  { echo "FAIL: cannot make the test sound"; exit 1; }
run_family is101 "V253 modem" V253modem 8 "AT+VLS=1" "AT+VSM=?"
run_family v253 "V253 modem" V253modem 8 "AT+VLS=1"
run_family usr "US Robotics" US_Robotics 1 "AT#VLS=0"
[[ $failures -eq 0 ]] && echo "vm drove every simulator type"
exit $((failures > 0))
INSIDE

run_in_voice_namespace "$work/inside.sh"
