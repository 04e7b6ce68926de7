#!/bin/sh
# Runs test binaries with a temporary folder of their own and fails when they leave anything in
# it: every fixture removes what it creates, also what a death test's dying child made.
# Usage: temp_leftovers_test.sh BINARY FILTER [BINARY FILTER]...
set -u
status=0
while [ $# -ge 2 ]; do
  binary=$1 filter=$2
  shift 2
  tmp=$(mktemp -d)
  if ! TMPDIR=$tmp "$binary" --gtest_filter="$filter" >"$tmp.log" 2>&1; then
    echo "$(basename "$binary") --gtest_filter=$filter failed:"
    cat "$tmp.log"
    status=1
  fi
  left=$(ls -A "$tmp")
  if [ -n "$left" ]; then
    echo "$(basename "$binary") --gtest_filter=$filter left behind in the temporary folder:"
    echo "$left"
    status=1
  fi
  rm -rf "$tmp" "$tmp.log"
done
exit $status
