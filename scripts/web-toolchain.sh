#!/usr/bin/env bash
# Prepares the web toolchain: emscripten from Debian, and the C libraries
# the game needs compiled to wasm. emscripten's own ports want to download
# at build time, which these machines cannot, so zlib is built once from
# Debian's source package and kept in a cache folder. Header-only libraries
# (nlohmann-json, stb) are copied next to it so the wasm build never looks
# into the host's /usr/include.
#
# Prints nothing but errors when everything is already in place. The cache
# folder is $QS_WASM_DEPS, else $HOME/.cache/quillspark-wasm.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh core web

export NODE_PATH=/usr/share/nodejs
DEPS="${QS_WASM_DEPS:-$HOME/.cache/quillspark-wasm}"
STAMP="$DEPS/.ready-1"
# Header-only libraries from the host's Debian packages, copied on every
# run (it takes no time) so that a header added to the list reaches a
# folder prepared before.
mkdir -p "$DEPS/include/stb"
if ! diff -rq /usr/include/nlohmann "$DEPS/include/nlohmann" >/dev/null 2>&1; then
  rm -rf "$DEPS/include/nlohmann"
  cp -r /usr/include/nlohmann "$DEPS/include/nlohmann"
fi
for h in stb_image.h stb_image_write.h stb_truetype.h stb_rect_pack.h; do
  cmp -s "/usr/include/stb/$h" "$DEPS/include/stb/$h" || cp "/usr/include/stb/$h" "$DEPS/include/stb/"
done
[[ -f "$STAMP" ]] && { echo "$DEPS"; exit 0; }

mkdir -p "$DEPS/include" "$DEPS/lib" "$DEPS/cmake"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Debian's sources through a private apt configuration: the machine's own
# package sources with source lines instead of binary ones, so nothing in
# /etc/apt changes. "-t bookworm" keeps apt away from the security suite,
# whose zlib source files are not served.
mkdir -p "$work/apt/parts" "$work/apt/lists/partial"
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$f" ]] && sed 's/^Types: deb$/Types: deb-src/' "$f" > "$work/apt/parts/$(basename "$f")"
done
if [[ -f /etc/apt/sources.list ]]; then  # the one-line format of older installs
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$work/apt/parts/sources.list"
fi
APT_OPTS=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/parts"
          -o "Dir::State::Lists=$work/apt/lists" -o APT::Sandbox::User=root)
apt-get "${APT_OPTS[@]}" update -qq
(cd "$work" && apt-get "${APT_OPTS[@]}" source --download-only -t bookworm zlib -qq)
(cd "$work" && tar xf zlib_*.orig.tar.*)
src=$(find "$work" -maxdepth 1 -type d -name 'zlib-*' | head -n1)

# zlib: its C files compiled one by one and archived. Its configure script
# would only switch on <unistd.h> in zconf.h (so that z_off_t is off_t);
# the same edit is made here, and the edited header is the one installed.
sed -i 's|^#ifdef HAVE_UNISTD_H .*|#if 1|' "$src/zconf.h"
mkdir -p "$work/zobj"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -c "$src/$c.c" -o "$work/zobj/$c.o"
done
rm -f "$DEPS/lib/libz.a"
emar rcs "$DEPS/lib/libz.a" "$work"/zobj/*.o
cp "$src/zlib.h" "$src/zconf.h" "$DEPS/include/"


# A package config so that find_package(nlohmann_json) resolves to the copy.
cat > "$DEPS/cmake/nlohmann_jsonConfig.cmake" <<CMAKE
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$DEPS/include")
endif()
set(nlohmann_json_FOUND TRUE)
CMAKE
cat > "$DEPS/cmake/nlohmann_jsonConfigVersion.cmake" <<'CMAKE'
set(PACKAGE_VERSION "3.11.2")
set(PACKAGE_VERSION_COMPATIBLE TRUE)
CMAKE

touch "$STAMP"
echo "$DEPS"
