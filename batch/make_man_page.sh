#!/bin/sh
# Builds the manual page of one program from its --help and --version with
# help2man (Debian package help2man); the page's NAME line is the sentence
# under the usage lines of --help.
#
#   batch/make_man_page.sh PROGRAM OUTPUT.1
set -eu
program=$1
output=$2
summary=$("$program" --help | sed -e '/^Usage:/d' -e '/^  or:/d' -e '/^$/d' | head -n 1 | sed -e 's/\.$//')
first=$(printf '%s' "$summary" | cut -c1 | tr 'A-Z' 'a-z')
help2man --no-info --section=1 --source=TIVRO --manual="TIVRO manual" \
  --name="$first$(printf '%s' "$summary" | cut -c2-)" --output="$output.tmp" "$program"
mv "$output.tmp" "$output"
