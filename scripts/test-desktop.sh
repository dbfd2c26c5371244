#!/usr/bin/env bash
# The desktop test: starts the render demo in its own Xvfb screen, waits
# for the first frame, drags with the mouse (one finger), taps the button,
# turns the wheel (a pinch), resizes the window, and checks what the demo
# reports; saves one screenshot of the whole X screen and the demo's own
# (its last frame, read back from GL).
#   bash scripts/test-desktop.sh [DEMO_BINARY] [SHOT_DIR]
# Exits 77 (skipped) where Xvfb or xdotool is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
DEMO="${1:-build/dev/platform/demo/qs_render_demo}"
SHOTS="$(realpath -m "${2:-build/test-shots}")"
mkdir -p "$SHOTS"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/deps.sh desktop)"; exit 77; }
done
[[ -x "$DEMO" ]] || { echo "no demo binary at $DEMO"; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 +extension GLX -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

# Under the sanitizers, leak checking is off for this one program: the GL
# driver and D-Bus, which SDL loads and unloads, leave allocations that
# cannot be traced to a module. Our own code's leaks are the unit tests'.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$DEMO" --seconds 8 --screenshot "$SHOTS/desktop-demo.png" >"$work/out.log" 2>&1 &
demo=$!
pids+=($demo)

last_status() { grep '^status:' "$work/out.log" | tail -n1; }
field() { last_status | sed -n "s/.* $1=\([^ ]*\).*/\1/p"; }
wait_for() {  # wait_for DESCRIPTION 'CONDITION': evaluates it every 50 ms for up to 5 s
  local what="$1" condition="$2"
  for _ in $(seq 100); do eval "$condition" && return 0; sleep 0.05; done
  echo "FAIL $what (last: $(last_status))"; tail -n 5 "$work/out.log" "$work/xvfb.log"; exit 1
}
settle() { local f; f=$(field frames); wait_for "frames advance" "(( \$(field frames) > $f + 5 ))"; }

wait_for "first frame" "grep -q '^status:' $work/out.log"
settle
echo "ok   first frame"

# The window is 1280 x 720 points at 1 pixel per point; 24 units high.
read -r x0 _ < <(field camera | tr ',' ' ')
xdotool mousemove 640 360 mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove $((640 - 10 * i)) $((360 - 5 * i)); sleep 0.02; done
xdotool mouseup 1
settle
read -r x1 y1 _ < <(field camera | tr ',' ' ')
python3 - "$x0" "$x1" "$y1" <<'PY' || exit 1
import sys
x0, x1, y1 = map(float, sys.argv[1:])
want = 100 * 24 / 720
if abs((x1 - x0) - want) > 0.05 or abs((31.5 - 50 * 24 / 720) - y1) > 0.05:
    sys.exit(f"FAIL drag moved the camera to {x1:.3f},{y1:.3f} (wanted x {x0 + want:.3f})")
print("ok   a drag moves the camera against the mouse")
PY

xdotool mousemove 91 678 click 1
wait_for "the button opens the panel" '[[ $(field panel) == open ]]'
echo "ok   a click presses the button"

size0=$(field camera | cut -d, -f3)
xdotool mousemove 640 360 click 4
wait_for "the wheel zooms in" "python3 -c \"import sys; sys.exit(float('\$(field camera | cut -d, -f3)') >= $size0)\""
echo "ok   the wheel zooms in"

sleep 0.5
import -window root "$SHOTS/desktop-screen.png"

# A window made tall and narrow: the last frame (the demo's screenshot)
# must fill it.
xdotool search --name "render demo" windowsize 600 800
wait "$demo" || { echo "FAIL the demo exited with $?"; tail -n 20 "$work/out.log"; exit 1; }
[[ -s "$SHOTS/desktop-demo.png" ]] || { echo "FAIL no screenshot from the demo"; exit 1; }
size=$(identify -format %wx%h "$SHOTS/desktop-demo.png")
[[ $size == 600x800 ]] || { echo "FAIL the frame after resizing is $size, not 600x800"; exit 1; }
echo "ok   the frame follows a resized window"
echo "ok   screenshots in $SHOTS"
