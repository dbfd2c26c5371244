#!/usr/bin/env bash
# The game in a desktop window under its own Xvfb screen, as a player sees
# it: starts it on the starter layout, waits for the first frame, checks
# the view fits the window (a phone's tiles across its height), drags with
# the mouse (one finger) and checks the map followed the pointer (the world
# moved by exactly what 100 points span at the current zoom), turns the
# wheel (a pinch) and checks the view came closer about the pointer,
# exports the save from the options menu into the data folder, resizes the
# window upright and checks the fit again, hides the window and closes the
# game and checks each saved, and saves screenshots (the X screen, and the
# game's own last frame of short runs at a phone's size held upright and
# sideways).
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

# A new game opens on the welcome menu; its "I'll explore on my own"
# (WelcomeMenu.json: Box 300 x 364 in the middle, the button 300 to 352
# down in it) closes it, as a player would. The window shows 480 points
# down its 720 pixels.
wait_for "the welcome menu" "last_status | grep -q ' welcome=1'"
xdotool mousemove 640 $(( (240 - 182 + 326) * 3 / 2 )) click 1
wait_for "the welcome menu closed" "last_status | grep -q ' welcome=0 tutorialMenu=0'"
sleep 1  # its fade ends
echo "ok   the welcome menu greets a new game and closes"

# The camera's size is half the view's height in tiles; a phone held
# upright (390 x 844 points) at the starting zoom shows 2 x 20 x 390 / 844
# tiles across, and so does the window across its shorter side.
PHONE_TILES=$(python3 -c 'print(2 * 20 * 390 / 844)')
fits() {  # SIZE W H: the shorter side shows the phone's tiles
  python3 - "$@" "$PHONE_TILES" <<'PY'
import sys
size, w, h, want = map(float, sys.argv[1:])
got = 2 * size * min(w, h) / h
if abs(got - want) > 0.01:
    sys.exit(f"FAIL a {w:.0f}x{h:.0f} window shows {got:.3f} tiles across its shorter side; wanted {want:.3f}")
print(f"ok   a {w:.0f}x{h:.0f} window shows {got:.3f} tiles across its shorter side, as a phone does")
PY
}

read -r x0 y0 s0 < <(camera)
fits "$s0" 1280 720 || exit 1
xdotool mousemove 640 300 mousedown 1
sleep 0.2
for i in $(seq 1 10); do xdotool mousemove $((640 - 10 * i)) 300; sleep 0.03; done
sleep 0.2
xdotool mouseup 1
sleep 0.3
read -r x1 y1 s1 < <(camera)
python3 - "$x0" "$x1" "$y0" "$y1" "$s0" <<'PY' || exit 1
import sys
x0, x1, y0, y1, size = map(float, sys.argv[1:])
# 100 points to the left: the world goes with the pointer, the camera right
# by what 100 of the window's 720 points span.
want = 100 * 2 * size / 720
if abs((x1 - x0) - want) > 0.01 or abs(y1 - y0) > 0.01:
    sys.exit(f"FAIL the drag moved the camera by {x1 - x0:.4f},{y1 - y0:.4f}; wanted {want:.4f},0")
print(f"ok   a 100-point drag moved the camera {x1 - x0:.4f} tiles, what 100 points span")
PY

# The wheel off the centre: the point under the pointer stays there.
xdotool mousemove 900 250 click 4 click 4
sleep 0.5
read -r x2 y2 s2 < <(camera)
python3 - "$x1" "$y1" "$s1" "$x2" "$y2" "$s2" <<'PY' || exit 1
import sys
x1, y1, s1, x2, y2, s2 = map(float, sys.argv[1:])
under = lambda x, y, s: (x + (900 - 640) * 2 * s / 720, y - (250 - 360) * 2 * s / 720)
before, after = under(x1, y1, s1), under(x2, y2, s2)
if not s2 < s1:
    sys.exit(f"FAIL the wheel did not zoom in ({s1} -> {s2})")
if max(abs(before[0] - after[0]), abs(before[1] - after[1])) > 0.01:
    sys.exit(f"FAIL the point under the pointer moved from {before} to {after}")
print(f"ok   the wheel zooms in about the pointer ({s1} -> {s2})")
PY

import -window root "$SHOTS/game-desktop-screen.png"

# The options menu's save-file row shows the data folder's Quillspark.save,
# and Export save writes the game there. OptionsMenu.json: the menu's rows
# (58 down from its top, 64 down, rows 52 high 6 apart) dragged up to their
# end stand the save row, the ninth, at 392 points down and the path row
# under it; Export save is the save row's left half. The list panel's X is
# 8 in from the right of its 300 x 320 box in the middle, the menu's 8 in
# from the window's right in its 52-point header. The Options button is
# the last of the HUD's seven 56-point buttons.
xdotool mousemove 892 666 click 1
wait_for "the options menu" "last_status | grep -q ' options=open'"
sleep 0.5
xdotool mousemove 640 600 mousedown 1
for y in $(seq 560 -40 200); do xdotool mousemove 640 "$y"; sleep 0.03; done
xdotool mouseup 1
sleep 0.5
import -window root "$SHOTS/game-desktop-save-row.png"
xdotool mousemove 329 588 click 1
wait_for "the export's answer" "last_status | grep -q ' optionsList=export'"
"$GAME" save dump "$work/data/Quillspark.save" >/dev/null || { echo "FAIL the export is no save"; exit 1; }
xdotool mousemove 820 159 click 1
wait_for "the list panel closed" "last_status | grep -q ' optionsList=none'"
xdotool mousemove 1234 135 click 1
wait_for "the options menu closed" "last_status | grep -q ' options=closed'"
sleep 0.5
echo "ok   Export save writes the game to the data folder's Quillspark.save, the path its row shows"

# Resized upright, the window keeps the zoom across its shorter side.
read -r _ _ s3 < <(camera)
window=$(xdotool search --pid "$game" | head -n1)
xdotool windowsize "$window" 500 700
wait_for "the resize" "[[ \$(camera | cut -d' ' -f3) != $s3 ]]"
read -r _ _ s4 < <(camera)
python3 - "$s3" "$s4" <<'PY' || exit 1
import sys
s3, s4 = map(float, sys.argv[1:])
# Sideways the camera's size is the half height of the shorter side; upright
# it grows by the window's height over its width.
want = s3 * 700 / 500
if abs(s4 - want) > 0.01:
    sys.exit(f"FAIL after the resize to 500x700 the size is {s4}; wanted {want:.3f}")
print(f"ok   resized to 500x700 the view keeps its tiles across ({s3} -> {s4})")
PY
sleep 0.3
import -window root "$SHOTS/game-desktop-resized.png"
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

# The game's own last frame, read back from GL, on a phone's shape held
# upright and sideways.
for shape in phone:390x844 phone-landscape:844x390; do
  name=${shape%%:*} want=${shape#*:}
  "$GAME" --data-dir "$work/data-$name" --window "$want" --frames 60 --layout tests/data/layouts/starter.json \
    --screenshot "$SHOTS/game-desktop-$name.png" >"$work/out-$name.log" 2>&1 || { tail -n 20 "$work/out-$name.log"; exit 1; }
  size=$(identify -format %wx%h "$SHOTS/game-desktop-$name.png")
  [[ $size == "$want" ]] || { echo "FAIL the game's screenshot is $size, not $want"; exit 1; }
  read -r _ _ s < <(grep '^status:' "$work/out-$name.log" | tail -n1 | sed -n 's/.*camera=\([^ ]*\).*/\1/p' | tr ',' ' ')
  fits "$s" "${want%x*}" "${want#*x}" || exit 1
done
echo "ok   screenshots in $SHOTS"
