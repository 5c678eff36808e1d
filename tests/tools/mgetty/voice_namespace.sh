# shellcheck shell=bash
# What the tests that run Debian's mgetty-voice against modemsim share (sourced, not run).
#
# Its programs read /etc/mgetty and write logs, lock files, utmp and messages under /var: the tests run
# in a private mount namespace with empty folders there, so the machine's files stay as they are.

voice_namespace_file=$(realpath "${BASH_SOURCE[0]}")

skip() {
  echo "SKIP: $*"
  exit 77
}

# require_voice_namespace TOOL...: exits 77 with the reason unless the tools are installed, this is root
# and the machine gives a private mount namespace.
require_voice_namespace() {
  local tool
  for tool in "$@" unshare; do
    command -v "$tool" >/dev/null ||
      skip "$tool is not installed (scripts/install-deps installs mgetty-voice, mgetty-pvftools, sox)"
  done
  [[ $(id -u) -eq 0 ]] || skip "a private mount namespace for /etc/mgetty needs root"
  unshare --mount --propagation private true 2>/dev/null || skip "this machine gives no private mount namespace"
}

# Inside the namespace: an empty tmpfs over each folder the programs use. Links are followed (/var/lock
# is often /run/lock), and /var/run comes first so that a lock folder inside it is mounted over again.
mount_private_voice_folders() {
  local dir real
  for dir in /var/run /var/lock /etc/mgetty /var/log /var/spool/voice; do
    real=$(readlink -f "$dir")
    if ! mkdir -p "$real" || ! mount -t tmpfs tmpfs "$real"; then
      echo "FAIL: cannot mount a private $dir"
      exit 1
    fi
  done
  mkdir -p /var/log/mgetty
}

# run_in_voice_namespace SCRIPT: runs the bash SCRIPT in a private mount namespace, after
# mount_private_voice_folders, with this file sourced and the test's $modemsim and $work set.
# shellcheck disable=SC2154  # modemsim and work come from the test
run_in_voice_namespace() {
  # shellcheck disable=SC2016  # expanded by the shell inside
  unshare --mount --propagation private bash -c \
    'set -uo pipefail; modemsim=$1 work=$2; source "$3"; mount_private_voice_folders; source "$4"' \
    voice-namespace "$modemsim" "$work" "$voice_namespace_file" "$1"
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# shellcheck source=../../support/wait_for_line.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/wait_for_line.sh"

# start_modemsim DIR OPTION...: starts $modemsim with its log in DIR/sim.log; sets sim (its process id)
# and device (its pseudo-terminal), or fails and returns 1.
# shellcheck disable=SC2154,SC2034  # modemsim comes from the test, device goes to it
start_modemsim() {
  local dir=$1
  shift
  : >"$dir/sim.log"
  : >"$dir/sim.out"
  "$modemsim" --log "$dir/sim.log" "$@" >"$dir/sim.out" 2>&1 &
  sim=$!
  device=
  if wait_for_line "$dir/sim.out" '^/dev/' 10; then
    device=$(head -1 "$dir/sim.out")
    return 0
  fi
  fail "modemsim did not start within 10 s: $(cat "$dir/sim.out")"
  stop_modemsim
  return 1
}

stop_modemsim() {
  kill "$sim" 2>/dev/null
  wait "$sim" 2>/dev/null
}

# check_errors WHAT LOG ALLOWED...: a failure for every command line modemsim answered with ERROR, other
# than the ALLOWED ones (what tools/modemsim/README.md lists as not simulated).
check_errors() {
  local what=$1 log=$2
  shift 2
  local error allowed listed
  while IFS= read -r error; do
    error=${error#\# error: }
    listed=
    for allowed in "$@"; do [[ $error == "$allowed" ]] && listed=1; done
    [[ -n $listed ]] || fail "$what got ERROR for $error"
  done < <(grep '^# error: ' "$log")
}

# make_sound WAV SECONDS HZ: a sine tone, 8000 Hz 16-bit mono.
make_sound() {
  sox -n -r 8000 -c 1 -b 16 -e signed-integer "$1" synth "$2" sine "$3"
}
