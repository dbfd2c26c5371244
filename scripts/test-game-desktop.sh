#!/usr/bin/env bash
# The game in a desktop window under its own Xvfb screen, as a player sees
# it: starts it on the starter layout, waits for the first frame, drags
# with the mouse (one finger) and checks the camera moved by the drag's
# own figures (pixels x frame time x 0.75 at the starting zoom), turns the
# wheel (a pinch) and checks the view came closer, hides the window and
# closes the game and checks each saved, and saves screenshots
# (the X screen, and the game's own last frame of a short second run).
#   bash scripts/test-game-desktop.sh [GAME_BINARY] [SHOT_DIR]
# Exits 77 (skipped) where Xvfb or xdotool is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/dev/app/quillspark}"
SHOTS="$(realpath -m "${2:-build/test-shots}")"
mkdir -p "$SHOTS"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/deps.sh desktop)"; exit 77; }
done
[[ -x "$GAME" ]] || { echo "no game binary at $GAME"; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 +extension GLX -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
# The GL driver and D-Bus that SDL loads leave allocations no module owns;
# our own code's leaks are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Every frame counts as 1/60 s, so the camera's move is exact however fast
# the frames come.
DT=0.016666668
"$GAME" --data-dir "$work/data" --window 1280x720 --fixed-dt $DT --layout tests/data/layouts/starter.json \
  >"$work/out.log" 2>&1 &
game=$!
pids+=($game)

last_status() { grep '^status:' "$work/out.log" | tail -n1; }
camera() { last_status | sed -n 's/.*camera=\([^ ]*\).*/\1/p' | tr ',' ' '; }
wait_for() {
  local what="$1" condition="$2"
  for _ in $(seq 200); do eval "$condition" && return 0; sleep 0.05; done
  echo "FAIL $what (last: $(last_status))"; tail -n 5 "$work/out.log"; exit 1
}
wait_for "first frame" "grep -q '^status:' $work/out.log"
echo "ok   first frame"

read -r x0 y0 s0 < <(camera)
xdotool mousemove 640 300 mousedown 1
sleep 0.2
for i in $(seq 1 10); do xdotool mousemove $((640 - 10 * i)) 300; sleep 0.03; done
sleep 0.2
xdotool mouseup 1
sleep 0.3
read -r x1 y1 s1 < <(camera)
python3 - "$x0" "$x1" "$y0" "$y1" "$DT" <<'PY' || exit 1
import sys
x0, x1, y0, y1, dt = map(float, sys.argv[1:])
want = 100 * dt * 0.75  # 100 pixels to the left at view size 20: the camera goes right
if abs((x1 - x0) - want) > 0.01 or abs(y1 - y0) > 0.01:
    sys.exit(f"FAIL the drag moved the camera by {x1 - x0:.4f},{y1 - y0:.4f}; wanted {want:.4f},0")
print(f"ok   a 100-pixel drag moved the camera {x1 - x0:.4f} tiles")
PY

xdotool mousemove 640 360 click 4 click 4
sleep 0.5
read -r _ _ s2 < <(camera)
python3 -c "import sys; sys.exit(0 if float('$s2') < float('$s1') else 'FAIL the wheel did not zoom in ($s1 -> $s2)')" || exit 1
echo "ok   the wheel zooms in ($s1 -> $s2)"

import -window root "$SHOTS/game-desktop-screen.png"

# The starter layout is put down at start and would next be saved by the
# autosave a minute later: hiding the window saves it at once, and so does
# closing the game.
tiles() { "$GAME" save dump "$work/data/saveFile.Quillspark" 2>/dev/null | python3 -c '
import json, sys
print(sum(len(f["buildingData"]["tiles"]) for _, f in json.load(sys.stdin)["factories"]))' 2>/dev/null || echo 0; }
[[ $(tiles) == 0 ]] || { echo "FAIL the layout was saved before the window went away"; exit 1; }
window=$(xdotool search --sync --name '^Quillspark$' | head -n1)
xdotool windowunmap "$window"
wait_for "a save when the window is hidden" '[[ $(tiles) -gt 0 ]]'
echo "ok   hiding the window saves at once ($(tiles) tiles)"
before=$(stat -c %Y.%s "$work/data/saveFile.Quillspark"; ls "$work/data")
xdotool windowmap "$window"
sleep 0.3
kill "$game"
wait "$game" 2>/dev/null || true
after=$(stat -c %Y.%s "$work/data/saveFile.Quillspark"; ls "$work/data")
[[ -e "$work/data/saveFile.Quillspark.2" && "$before" != "$after" ]] || { echo "FAIL closing the game did not save"; exit 1; }
echo "ok   closing the game saves"

# The game's own last frame, read back from GL, on the phone's shape.
"$GAME" --data-dir "$work/data2" --window 390x844 --frames 20 --layout tests/data/layouts/starter.json \
  --screenshot "$SHOTS/game-desktop-phone.png" >"$work/out2.log" 2>&1 || { tail -n 20 "$work/out2.log"; exit 1; }
size=$(identify -format %wx%h "$SHOTS/game-desktop-phone.png")
[[ $size == 390x844 ]] || { echo "FAIL the game's screenshot is $size, not 390x844"; exit 1; }
echo "ok   screenshots in $SHOTS"
