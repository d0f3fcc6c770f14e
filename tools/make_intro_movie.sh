#!/usr/bin/env bash
# Remakes the title movie assets/video/intro.ogv: builds tools/make_intro_movie.cpp (FreeType,
# libtheora, libogg; ./x deps installs them) and runs it. The same program makes the same file.
#
#   tools/make_intro_movie.sh [OUT.ogv]
#
# It also makes the decoder's fuzz seeds in fuzz/corpus/movie_open: the same scene at 32 x 32,
# 6 pictures, after the fuzz target's first byte (0: checksums as they are, 1: made right).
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
seeds=$(dirname "$here")/fuzz/corpus/movie_open
mkdir -p "$seeds"
"$tmp/make_intro_movie" "$tmp/tiny.ogv" 32 32 6
{ printf '\0'; cat "$tmp/tiny.ogv"; } >"$seeds/tiny_checked"
{ printf '\1'; cat "$tmp/tiny.ogv"; } >"$seeds/tiny_fixed"
