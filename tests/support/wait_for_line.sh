# shellcheck shell=bash
# Sourced by the shell tests: wait_for_line FILE PATTERN SECONDS succeeds once a line of FILE matches the
# extended regex PATTERN, and fails when SECONDS have passed without one.
wait_for_line() {
  local file=$1 pattern=$2 deadline=$((SECONDS + $3))
  until grep -qE -- "$pattern" "$file" 2>/dev/null; do
    [[ $SECONDS -lt $deadline ]] || return 1
    sleep 0.1
  done
}
