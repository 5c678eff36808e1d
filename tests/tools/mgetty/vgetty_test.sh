#!/usr/bin/env bash
# Debian's mgetty-voice `vgetty`, an independent answering machine used as a black box, takes a call
# from modemsim of each type: the line rings with caller ID, vgetty answers after the configured rings,
# plays its greeting (an RMD file made with pvftormd), beeps, records the caller's voice until the caller
# hangs up, and hangs up itself. Its message must hold the caller's voice, its log the caller's number,
# and the simulator must answer none of its commands with ERROR except what tools/modemsim/README.md
# lists as not simulated.
#
# vgetty reads /etc/mgetty and writes its log, lock file, utmp and messages under /var: everything runs
# in a private mount namespace (voice_namespace.sh). Exit 77 (skipped, with the reason) where that
# cannot run.
#   vgetty_test.sh MODEMSIM
set -uo pipefail
modemsim=${1:?usage: vgetty_test.sh MODEMSIM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=voice_namespace.sh
source "$here/voice_namespace.sh"
PATH=$PATH:/usr/sbin
require_voice_namespace vgetty pvftormd wavtopvf rmdtopvf pvftowav sox

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What runs inside the namespace: one call for each family.
cat >"$work/inside.sh" <<'INSIDE'
mkdir -p /var/spool/voice/incoming /var/spool/voice/messages
# vgetty counts the caller ID lines after the first RING as a ring of their own: with 3 it answers
# after the second RING.
printf 'part generic\nvoice_log_level 9\nrec_max_len 20\nprogram vgetty\nrings 3\nanswer_mode voice\n' \
  >/etc/mgetty/voice.conf
echo greeting.rmd >/var/spool/voice/messages/Index
number=5551234

# family: modemsim type, what vgetty must say it detected, the RMD type and compression of its greeting,
# the last command of its initialisation, its hang-up command, and the ERROR answers the README allows.
run_family() {
  local type=$1 detected=$2 rmd_type=$3 rmd_compression=$4 ready=$5 hang_up=$6
  local allowed=("${@:7}")
  local dir=$work/$type greeting=/var/spool/voice/messages/greeting.rmd
  mkdir -p "$dir"
  # A US Robotics modem reports caller ID only once AT#CID=1 switched it on, which vgetty does not
  # send: its owner adds it to mgetty's initialisation.
  if [[ $type == usr ]]; then
    printf 'init-chat "" ATQ0V1H0 OK AT#CID=1 OK\n' >/etc/mgetty/mgetty.config
  else
    rm -f /etc/mgetty/mgetty.config
  fi
  rm -f /var/spool/voice/incoming/*
  pvftormd "$rmd_type" "$rmd_compression" "$work/greeting.pvf" "$greeting" || { fail "$type: pvftormd"; return; }
  # The call comes once vgetty waits for it (it drops what arrives while it clears the line after its
  # initialisation); the caller talks into the recording and hangs up (the busy tone: after silence,
  # vgetty in voice-only mode leaves the line to DTR, which a pseudo-terminal does not carry); a last
  # ring shows that vgetty put the line back on hook.
  cat >"$dir/script" <<SCRIPT
timeout 30000
voice $work/voice.wav
expect $ready
wait 2000
ring
callerid DATE=1219 TIME=0030 NMBR=$number NAME=JOHN DOE
wait 1000
ring
expect VRX
wait 2500
busy
expect $hang_up
ring
SCRIPT
  local last_step
  last_step=$(wc -l <"$dir/script")
  start_modemsim "$dir" --type "$type" --script "$dir/script" || return
  local tty=${device#/dev/}
  timeout 90 vgetty -x 9 "$tty" >"$dir/vgetty.out" 2>&1 &
  local vgetty=$!
  wait_for_line "$dir/sim.log" "^# script line $last_step: ring|^# script line .*: no command" 60 ||
    fail "$type: the call did not end within 60 s"
  # vgetty ends after a call (init would start it again); it gets a few seconds to close the message.
  local deadline=$((SECONDS + 10))
  while kill -0 "$vgetty" 2>/dev/null && [[ $SECONDS -lt $deadline ]]; do sleep 0.1; done
  kill "$vgetty" 2>/dev/null
  wait "$vgetty" 2>/dev/null
  stop_modemsim
  local log=$dir/vgetty.log
  cp "/var/log/mgetty/vg_${tty//\//-}.log" "$log" 2>/dev/null || : >"$log"

  grep -q "$detected detected" "$log" || fail "$type: vgetty did not detect '$detected'"
  grep -q "^# script line $last_step: ring" "$dir/sim.log" ||
    fail "$type: the call did not go through: $(grep -E '^# script line .*: no command' "$dir/sim.log")"
  ! grep -q '^# ring: not sent' "$dir/sim.log" ||
    fail "$type: vgetty answered before the configured rings or left the line off hook"
  local greeting_data=$(($(stat -c %s "$greeting") - 32))
  grep -q "^# play end: $greeting_data data bytes, ended by DLE ETX" "$dir/sim.log" ||
    fail "$type: the greeting ($greeting_data bytes) was not played to its end: $(grep '^# play' "$dir/sim.log")"
  grep -qF 'VTS=[933,' "$dir/sim.log" || fail "$type: vgetty did not beep"
  grep -q "caller=$number" "$log" || fail "$type: vgetty's log does not name the caller $number"
  check_errors "$type: vgetty" "$dir/sim.log" "${allowed[@]}"

  # The message is named after the caller and holds the caller's 700 Hz voice.
  local message
  message=$(ls /var/spool/voice/incoming/*"$number"*.rmd 2>/dev/null | head -1)
  if [[ -z $message ]]; then
    fail "$type: no message from $number in /var/spool/voice/incoming: $(ls /var/spool/voice/incoming)"
    return
  fi
  rmdtopvf "$message" "$dir/message.pvf" && pvftowav "$dir/message.pvf" "$dir/message.wav" ||
    { fail "$type: the message $message cannot be read"; return; }
  local levels frequency
  levels=$(sox "$dir/message.wav" -n trim 0 1 stat 2>&1)
  frequency=$(awk '/^Rough +frequency/ {print $3}' <<<"$levels")
  [[ ${frequency:-0} -ge 600 && $frequency -le 800 ]] ||
    fail "$type: the message does not hold the caller's 700 Hz voice: $levels"
}

make_sound "$work/greeting.wav" 1.5 440 && wavtopvf "$work/greeting.wav" "$work/greeting.pvf" &&
  make_sound "$work/voice.wav" 2 700 || { echo "FAIL: cannot make the test sounds"; exit 1; }
fax_class_2=("AT+FCLASS=2.0" "AT+FCLASS=2")
run_family is101 "V253 modem" V253modem 8 "AT+VDR" "AT+VLS=0" "${fax_class_2[@]}" "AT+VSM=?"
run_family v253 "V253 modem" V253modem 8 "AT+VDR" "AT+VLS=0" "${fax_class_2[@]}"
run_family usr "US Robotics" US_Robotics 1 "#CLS=0" "#VLS=0H" "${fax_class_2[@]}"
[[ $failures -eq 0 ]] && echo "vgetty answered a call on every simulator type"
exit $((failures > 0))
INSIDE

run_in_voice_namespace "$work/inside.sh"
