#!/usr/bin/env bash
# Remakes the overlay's background music assets/audio/music/bgm_calm.ogg: builds
# tools/make_music.cpp, which synthesises a seamless loop, and encodes it with sox (as the
# voices are, tools/make_sounds.sh). The same program makes the same file.
#
#   tools/make_music.sh [OUT.ogg]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$(dirname "$here")/assets/audio/music/bgm_calm.ogg}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

command -v sox >/dev/null || {
    echo "make_music: sox is not installed (./x deps installs it)" >&2
    exit 1
}
mkdir -p "$(dirname "$out")"
c++ -std=c++20 -O2 -Wall -Wextra -o "$tmp/make_music" "$here/make_music.cpp"
"$tmp/make_music" "$tmp/loop.wav"
sox -R -V1 "$tmp/loop.wav" -C 3 "$out"
echo "music: $(soxi -D "$out") s, $(stat -c %s "$out") bytes in $out"
