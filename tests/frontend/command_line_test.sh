#!/bin/sh
# The app's command line: help and version exit 0, a bad option is one line on stderr that
# names it (exit 2), and without a display the app still plays its headless demo.
# Usage: command_line_test.sh TRIDRIVE [window]   (window: the build has the frontend)
app=$1
window=${2:-}
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# expect CODE NEEDLE ARGS...: exit CODE, and NEEDLE in the output (stdout and stderr).
expect() {
  code=$1 needle=$2
  shift 2
  out=$("$app" "$@" 2>"$dir/err")
  got=$?
  all="$out$(cat "$dir/err")"
  if [ "$got" -ne "$code" ]; then
    echo "FAIL: tridrive $*: exit $got, expected $code"; echo "$all"; fail=1
  elif ! printf '%s' "$all" | grep -q -F -- "$needle"; then
    echo "FAIL: tridrive $*: no \"$needle\" in:"; echo "$all"; fail=1
  fi
}
# bad NEEDLE ARGS...: exit 2 with exactly one line on stderr, naming NEEDLE.
bad() {
  needle=$1
  shift
  expect 2 "$needle" "$@"
  if [ "$(wc -l <"$dir/err")" -ne 1 ]; then echo "FAIL: tridrive $*: not one line:"; cat "$dir/err"; fail=1; fi
}

expect 0 "--bench-frames" --help
expect 0 "sweep" --help
expect 0 "--shard" sweep --help
expect 0 "tridrive 1.0" --version
# The manual page the build installs, written from these options; --help does not list its option.
expect 0 ".SH OPTIONS" --manpage
expect 0 ".SS sweep" --manpage
if "$app" --help | grep -q -F -e "--manpage"; then echo "FAIL: tridrive --help lists --manpage"; fail=1; fi
bad "--bogus" --bogus
bad "--seed" --seed many
bad "--script" --headless --script
bad "--headless" --window --headless
bad "--bench-frames" --bench-frames 0
bad "--bench-scene" --bench-scene Level1
bad "--shard" sweep --scene Marcury --shard 3/2
bad "--races" sweep --scene Marcury --races 0
bad "--ship" sweep --scene Marcury --ship Ship-9
bad "--scene" sweep
bad "Venus" sweep --scene Marcury Venus
bad "cannot read the script" --headless --script "$dir/missing.scn" --data-dir "$dir/data"
# The window's input verbs are refused headless, by line, before anything runs.
for line in 'tap #SpaceButton' 'type "Ace"' 'key F1' 'drag #SpaceButton 10 0' 'window minimise' 'tap-screen 10 10' \
  'tap-object #Car1Body'; do
  printf 'scene Launcher\n%s\n' "$line" >"$dir/window_only.scn"
  bad "window_only.scn:2: " --headless --script "$dir/window_only.scn" --data-dir "$dir/data"
done
# ... while the model's forms of type and key stay.
printf 'scene Launcher\nkey F1 down\nkey F1 up\ntype #NoSuchField "x"\n' >"$dir/model_keys.scn"
expect 1 "NoSuchField" --headless --script "$dir/model_keys.scn" --data-dir "$dir/data"
expect 0 "check-layout" --help
expect 0 "--scene" check-layout --help
bad "NoSuchScene" check-layout --scene NoSuchScene
expect 0 "Marcury" --list-scenes
expect 0 "Launcher" --list-scenes
# No display: the headless demo, in a throwaway store.
DISPLAY= WAYLAND_DISPLAY= expect 0 "Hover race on Marcury" --seed 2
if [ "$window" = window ]; then
  # Asked for a window where there is no display: said so, exit 1.
  DISPLAY= WAYLAND_DISPLAY= expect 1 "cannot open a window" --window --data-dir "$dir/data"
else
  expect 2 "this build has no window" --window --data-dir "$dir/data"
fi
exit $fail
