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

skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in vm pvftormd wavtopvf sox unshare; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs mgetty-voice, mgetty-pvftools, sox)"
done
[[ $(id -u) -eq 0 ]] || skip "a private mount namespace for /etc/mgetty/voice.conf needs root"
unshare --mount --propagation private true 2>/dev/null || skip "this machine gives no private mount namespace"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What runs inside the namespace: one family at a time.
cat >"$work/inside.sh" <<'INSIDE'
set -uo pipefail
modemsim=$1 work=$2
for dir in /etc/mgetty /var/log/mgetty /var/lock /var/spool/voice; do
  mkdir -p "$dir" && mount -t tmpfs tmpfs "$dir" || { echo "FAIL: cannot mount a private $dir"; exit 1; }
done
printf 'part generic\nvoice_log_level 9\nport_timeout 10\nrec_max_len 300\n' >/etc/mgetty/voice.conf

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# family: modemsim type, what vm must say it detected, the RMD type and compression of its play file,
# the device command vm sends before it waits, and the ERROR answers the README allows.
run_family() {
  local type=$1 detected=$2 rmd_type=$3 rmd_compression=$4 wait_after=$5 allowed=$6
  local dir=$work/$type
  mkdir -p "$dir"
  pvftormd "$rmd_type" "$rmd_compression" "$work/tone.pvf" "$dir/tone.rmd" || { fail "$type: pvftormd"; return; }
  # Only vm wait gets a line that does something: a digit once vm has chosen its device.
  printf 'timeout 60000\nexpect %s\nwait 500\ndtmf 5\n' "$wait_after" >"$dir/script"
  local step
  for step in "beep" "play $dir/tone.rmd" "record $dir/message.rmd -L 2" "wait -P 20"; do
    : >"$dir/sim.log"
    rm -f "$dir/sim.out"
    local script=()
    [[ $step == wait* ]] && script=(--script "$dir/script")
    "$modemsim" --type "$type" --log "$dir/sim.log" "${script[@]}" >"$dir/sim.out" 2>&1 &
    local sim=$!
    local waited=0
    while [[ ! -s $dir/sim.out && $waited -lt 100 ]]; do sleep 0.05; waited=$((waited + 1)); done
    local device
    device=$(head -1 "$dir/sim.out")
    rm -f /var/log/mgetty/vm.log
    # shellcheck disable=SC2086
    timeout 90 vm $step -l "${device#/dev/}" -x 9 >"$dir/vm.out" 2>&1
    local status=$?
    kill "$sim" 2>/dev/null
    wait "$sim" 2>/dev/null
    cp /var/log/mgetty/vm.log "$dir/vm.log" 2>/dev/null
    [[ $status -eq 0 ]] || fail "$type: vm $step exited with $status: $(tail -3 "$dir/vm.out")"
    grep -q "$detected detected" "$dir/vm.log" || fail "$type: vm $step did not detect '$detected'"
    local error
    while IFS= read -r error; do
      [[ -n $allowed && $error == "# error: $allowed" ]] || fail "$type: vm $step got ERROR for ${error#\# error: }"
    done < <(grep '^# error: ' "$dir/sim.log")
    case $step in
      play*) grep -q '^# play end: ' "$dir/sim.log" || fail "$type: the played file did not reach its end" ;;
      record*) [[ $(stat -c %s "$dir/message.rmd" 2>/dev/null || echo 0) -gt 1000 ]] || fail "$type: no recording" ;;
      wait*) grep -qx 5 "$dir/vm.out" || fail "$type: vm wait did not print the digit 5: $(cat "$dir/vm.out")" ;;
    esac
  done
}

sox -n -r 8000 -c 1 -b 16 -e signed-integer "$work/tone.wav" synth 1 sine 440 && wavtopvf "$work/tone.wav" "$work/tone.pvf" ||
  { echo "FAIL: cannot make the test sound"; exit 1; }
run_family is101 "V253 modem" V253modem 8 "AT+VLS=1" "AT+VSM=?"
run_family v253 "V253 modem" V253modem 8 "AT+VLS=1" ""
run_family usr "US Robotics" US_Robotics 1 "AT#VLS=0" ""
[[ $failures -eq 0 ]] && echo "vm drove every simulator type"
exit $((failures > 0))
INSIDE

unshare --mount --propagation private bash "$work/inside.sh" "$modemsim" "$work"
