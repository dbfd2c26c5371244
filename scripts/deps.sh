#!/usr/bin/env bash
# Installs what a build needs, by group, only when it is missing, so that a
# second run is quick. Groups: core (build, unit tests and benchmarks), desktop (window,
# GL ES, Xvfb screenshots), web (emscripten, Chromium, playwright-core),
# mono (the reference serializer), fuzz (clang with libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A GROUP_PACKAGES=(
  [core]="build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev nlohmann-json3-dev zlib1g-dev libdeflate-dev libstb-dev fonts-dejavu-core python3"
  [desktop]="libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libglx-mesa0 libstb-dev fonts-dejavu-core xvfb xauth xdotool imagemagick"
  [web]="emscripten chromium nodejs npm python3 fonttools libstb-dev fonts-dejavu-core nlohmann-json3-dev zopfli"
  [mono]="mono-mcs mono-runtime"
  [fuzz]="clang libclang-rt-14-dev"
)

# A package whose command is already there from another source (a node
# build that bundles npm, say) counts as present.
declare -A COMMAND_OF=([npm]=npm [nodejs]=node)

missing=()
for group in "${@:-core}"; do
  [[ -n "${GROUP_PACKAGES[$group]+x}" ]] || { echo "deps.sh: unknown group '$group'" >&2; exit 2; }
  for pkg in ${GROUP_PACKAGES[$group]}; do
    if [[ -n "${COMMAND_OF[$pkg]+x}" ]] && command -v "${COMMAND_OF[$pkg]}" >/dev/null; then continue; fi
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
