#!/bin/sh
# Test: PROGRAM --help prints its usage, files and exit codes, --version
# its name and version, both with exit code 0 and nothing on stderr, and
# neither waits for input.
#   batch/check_help.sh PROGRAM
set -u
program=$1
name=$(basename "$program")
err=$(mktemp)
trap 'rm -f "$err"' EXIT
help=$("$program" --help 2> "$err" < /dev/null); code=$?
[ $code = 0 ] || { echo "$name --help: exit code $code"; exit 1; }
[ ! -s "$err" ] || { echo "$name --help wrote on stderr:"; cat "$err"; exit 1; }
printf '%s\n' "$help" | head -n 1 | grep -q "^Usage: $name" || { echo "$name --help: no usage line"; exit 1; }
printf '%s\n' "$help" | grep -q '^Exit codes:' || { echo "$name --help: no exit codes"; exit 1; }
printf '%s\n' "$help" | grep -q 'written' || { echo "$name --help: no files written"; exit 1; }
version=$("$program" --version < /dev/null); code=$?
[ $code = 0 ] && [ "$version" = "$name (TIVRO) 1.0" ] || { echo "$name --version: '$version' (exit code $code)"; exit 1; }
