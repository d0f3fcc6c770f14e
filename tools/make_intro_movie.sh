#!/usr/bin/env bash
# Remakes the title movie assets/video/intro.ogv: builds tools/make_intro_movie.cpp (FreeType,
# libtheora, libogg; ./x deps installs them) and runs it. The same program makes the same file.
#
#   tools/make_intro_movie.sh [OUT.ogv]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$(dirname "$here")/assets/video/intro.ogv}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$(dirname "$out")"
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -Wall -Wextra -o "$tmp/make_intro_movie" "$here/make_intro_movie.cpp" \
    $(pkg-config --cflags --libs freetype2 theoraenc ogg)
"$tmp/make_intro_movie" "$out"
