#!/bin/sh
# Test: a manual page formats without a warning from man and groff, and
# holds the sections a reader looks for.
#   batch/check_man_page.sh PAGE.1
set -u
page=$1
[ -s "$page" ] || { echo "$page missing: build the target tivro_man_pages (needs help2man)"; exit 1; }
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 > /dev/null)
[ -z "$warnings" ] || { echo "man --warnings on $page:"; echo "$warnings"; exit 1; }
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2> /dev/null)
for section in NAME SYNOPSIS DESCRIPTION; do
  printf '%s\n' "$text" | grep -q "^$section" || { echo "$page has no $section section"; exit 1; }
done
printf '%s\n' "$text" | grep -q -- '--version' || { echo "$page does not name --version"; exit 1; }
