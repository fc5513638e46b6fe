#!/usr/bin/env bash
# Runs one command on a virtual X screen of its own, for the tests that need
# a real window.
#
#   tests/run_with_xvfb.sh COMMAND [ARG...]
#
# Why not `xvfb-run -a`: it chooses a display number by looking for a free
# lock file and only then starts the server, so two tests started together
# (CTest -j, or several test runs at once) can pick the same number; the
# second server fails, and its test talks to the first server with the wrong
# authority cookie (XOpenDisplay returns NULL).  Xvfb's own -displayfd takes
# the number atomically (it creates the lock itself, trying the next number
# when one is taken) and writes it only once the server accepts connections,
# so the command never starts before its screen is ready.
#
# -noreset: an X server resets itself when its last client disconnects, and
# refuses connections while it does.  Each sub-test of a window test opens
# and closes its own connection, so without it the next sub-test's
# XOpenDisplay could meet a server in the middle of its reset (seen as
# "display != nullptr" failing in a different sub-test each time, more often
# on a loaded machine).
#
# XVFB_SCREEN overrides the screen geometry (default 1280x1024x24).
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "run_with_xvfb: Xvfb is not installed (package xvfb)" >&2; exit 2; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/tivro-xvfb.XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mkfifo "$dir/ready"
# Local connections only; no TCP port to collide on.  Access control stays
# with the server's defaults for local clients (no cookie to mismatch).
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${XVFB_SCREEN:-1280x1024x24}" \
  3>"$dir/ready" 2>"$dir/xvfb.log" &
server=$!

number=""
# The read returns when Xvfb writes its number, or with nothing when it
# dies first (end of file on the pipe); 30 s covers a heavily loaded machine.
read -r -t 30 number <"$dir/ready"
if ! [[ "$number" =~ ^[0-9]+$ ]]; then
  echo "run_with_xvfb: the virtual X server did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$number"
unset WAYLAND_DISPLAY XAUTHORITY
"$@"
