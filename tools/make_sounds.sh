#!/usr/bin/env bash
# Regenerates the committed sounds under assets/audio: the examiner's voices from
# tools/voice_lines.tsv with espeak-ng, and the tones and engine sounds with sox. The game
# only plays the results, so neither program is needed to run it.
#
#   tools/make_sounds.sh [voices|sfx|engines|all]     (default: all)
#
# `engines` builds and runs tools/make_engine_sounds.cpp (in build/release, configured with
# the release preset if need be), which synthesises the super cars' sixteen engine loops each
# from a model of the engine, and encodes them under assets/audio/engine.
# Everything is mono at 22050 Hz, Ogg Vorbis but for the engine loop. sox runs with its
# fixed random seed, so the same inputs give the same files.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${JIAKAO_SOUND_OUT:-$(dirname "$here")/assets/audio}
table="$here/voice_lines.tsv"
RATE=22050
QUALITY=3
# espeak-ng's Mandarin. The plain "cmn" voice of espeak-ng 1.51 reads the Pinyin of its own
# dictionary as English words; this variant of it reads it as Mandarin.
VOICE=${JIAKAO_VOICE:-cmn-latn-pinyin}
SPEED=175   # words per minute

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

need() {
    command -v "$1" >/dev/null || {
        echo "make_sounds: $1 is not installed (./x deps installs it)" >&2
        exit 1
    }
}

sx() { sox -R -V1 "$@"; }
# A silent-input synth at the clip rate: gen FILE SECONDS SYNTH-ARGS... [effects]
gen() {
    local file=$1 seconds=$2
    shift 2
    sx -n -r $RATE -c 1 -b 16 "$file" synth "$seconds" "$@"
}
# Mixes files at their own levels (sox -m would scale each down).
mix() {
    local dest=$1 args=()
    shift
    for f in "$@"; do args+=(-v 1 "$f"); done
    sx -m "${args[@]}" "$dest"
}
encode() { sx "$1" -r $RATE -c 1 -C $QUALITY "$2"; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

voices() {
    need espeak-ng
    mkdir -p "$out/voice"
    rm -f "$out/voice"/*.ogg  # the folder holds exactly what the table lists
    local n=0 name line
    while IFS=$'\t' read -r name line || [ -n "$name" ]; do
        [[ -z "$name" || "$name" == \#* ]] && continue
        if ! [[ "$name" =~ ^voice_[a-z0-9_]+$ && -n "$line" ]]; then
            echo "make_sounds: $table: bad row \"$name\" (want voice_name<TAB>words)" >&2
            exit 1
        fi
        espeak-ng -v "$VOICE" -s $SPEED -p 45 -w "$tmp/raw.wav" -- "$line"
        # Trim the engine's own silences, keep a short breath at both ends, level it.
        sx "$tmp/raw.wav" "$tmp/voice.wav" silence 1 0.01 0.3% reverse silence 1 0.01 0.3% \
            reverse highpass 100 pad 0.05 0.2 norm -1
        encode "$tmp/voice.wav" "$out/voice/$name.ogg"
        n=$((n + 1))
    done <"$table"
    echo "voices: $n clips in $out/voice"
}

# A switch being pressed: a short bright snap.
switch_click() {
    gen "$tmp/a.wav" 0.035 whitenoise highpass 1500 fade l 0 0.035 0.033
    gen "$tmp/b.wav" 0.035 sine 2400 fade l 0 0.035 0.03 vol 0.5
    mix "$tmp/c.wav" "$tmp/a.wav" "$tmp/b.wav"
    sx "$tmp/c.wav" "$1" norm -3
}

# The examiner's acknowledgement beep.
beep() { gen "$1" 0.3 sine 1000 fade h 0.005 0.3 0.02 norm -4; }

# Two bell strokes, high then low, after each part of the check.
bell() {  # file hz seconds
    local f=$2
    gen "$tmp/p1.wav" "$3" sine "$f" fade l 0.003 "$3" "$3"
    gen "$tmp/p2.wav" "$3" sine "$(calc "$f * 2.76")" fade l 0.002 "$3" 0.6 vol 0.35
    gen "$tmp/p3.wav" "$3" sine "$(calc "$f * 2")" fade l 0.002 "$3" 0.9 vol 0.3
    mix "$1" "$tmp/p1.wav" "$tmp/p2.wav" "$tmp/p3.wav"
}
chime() {
    bell "$tmp/ding.wav" 659.25 1.0
    bell "$tmp/dong0.wav" 523.25 1.2
    sx "$tmp/dong0.wav" "$tmp/dong.wav" pad 0.55
    sx "$tmp/ding.wav" "$tmp/ding_l.wav" pad 0 0.75
    mix "$tmp/c.wav" "$tmp/ding_l.wav" "$tmp/dong.wav"
    sx "$tmp/c.wav" "$1" norm -3
}

# A buzzer stroke: two detuned squares, softened.
buzz() {  # file hz seconds
    gen "$tmp/z1.wav" "$3" square "$2" vol 0.5
    gen "$tmp/z2.wav" "$3" square "$(calc "$2 * 1.06")" vol 0.4
    mix "$tmp/z.wav" "$tmp/z1.wav" "$tmp/z2.wav"
    sx "$tmp/z.wav" "$1" lowpass 2500 fade h 0.01 "$3" 0.04
}
# Points off: two falling strokes.
penalty_tone() {
    buzz "$tmp/s1.wav" 520 0.28
    buzz "$tmp/s2.wav" 390 0.45
    gen "$tmp/gap.wav" 0.1 sine 0 vol 0
    sx "$tmp/s1.wav" "$tmp/gap.wav" "$tmp/s2.wav" "$tmp/c.wav"
    sx "$tmp/c.wav" "$1" norm -4
}
# Disqualified: three low strokes, the last one long.
disqualify_tone() {
    buzz "$tmp/s1.wav" 300 0.3
    buzz "$tmp/s3.wav" 300 0.9
    gen "$tmp/gap.wav" 0.12 sine 0 vol 0
    sx "$tmp/s1.wav" "$tmp/gap.wav" "$tmp/s1.wav" "$tmp/gap.wav" "$tmp/s3.wav" "$tmp/c.wav"
    sx "$tmp/c.wav" "$1" norm -3
}

# The indicator relay, one second a cycle like the lamps: tick on, tock off. Loops.
indicator_tick() {
    local half=0.5 hz name
    for stroke in tick:3200 tock:1900; do
        name=${stroke%%:*} hz=${stroke##*:}
        gen "$tmp/n.wav" 0.012 whitenoise bandpass "$hz" 1.5q fade l 0 0.012 0.011
        gen "$tmp/t.wav" 0.012 sine "$hz" fade l 0 0.012 0.011 vol 0.6
        mix "$tmp/m.wav" "$tmp/n.wav" "$tmp/t.wav"
        sx "$tmp/m.wav" "$tmp/$name.wav" pad 0 1 trim 0 $half
    done
    sx "$tmp/tick.wav" "$tmp/tock.wav" "$tmp/c.wav"
    sx "$tmp/c.wav" "$1" gain -n -6
}

# A car hitting something: thump, crunch and a rattle dying away.
crash() {
    gen "$tmp/thump.wav" 0.35 sine 90:35 fade l 0 0.35 0.33
    gen "$tmp/crunch.wav" 1.2 brownnoise fade l 0 1.2 1.15
    gen "$tmp/glass.wav" 0.7 whitenoise highpass 3000 tremolo 23 80 fade l 0 0.7 0.68 vol 0.4
    sx "$tmp/glass.wav" "$tmp/glass_l.wav" pad 0.06
    mix "$tmp/c.wav" "$tmp/thump.wav" "$tmp/crunch.wav" "$tmp/glass_l.wav"
    sx "$tmp/c.wav" "$1" overdrive 6 lowpass 6000 norm -1
}

# Rubber sliding on asphalt: a wavering narrow whine over hiss.
tyre_squeal() {
    gen "$tmp/w1.wav" 1.0 sine 1180:1060 tremolo 11 40
    gen "$tmp/w2.wav" 1.0 sine 1770:1590 vol 0.3
    gen "$tmp/h.wav" 1.0 whitenoise bandpass 1200 4q vol 0.5
    mix "$tmp/c.wav" "$tmp/w1.wav" "$tmp/w2.wav" "$tmp/h.wav"
    sx "$tmp/c.wav" "$1" fade h 0.06 1.0 0.35 norm -3
}

# An idling four-cylinder: every part repeats a whole number of times a second, so one
# second cut from the middle loops exactly; the noise is cross-faded over the seam.
engine_raw() {  # file seconds
    sx -n -r $RATE -c 4 -b 16 "$tmp/e4.wav" synth "$2" sawtooth 30 square 60 sine 15 brownnoise
    sx "$tmp/e4.wav" "$1" remix 1v0.5,2v0.12,3v0.35,4v0.5 lowpass 700 lowpass 1400 \
        highpass 20 tremolo 15 25
}
engine_loop() {
    local len=$RATE seam=3300  # in samples: exactly one second, cross-faded over 0.15 s
    engine_raw "$tmp/raw.wav" 3.5
    sx "$tmp/raw.wav" "$tmp/s.wav" trim ${len}s $((len + seam))s
    sx "$tmp/s.wav" "$tmp/head.wav" trim 0s ${seam}s fade t ${seam}s
    sx "$tmp/s.wav" "$tmp/tail.wav" trim ${len}s ${seam}s fade t 0 ${seam}s ${seam}s
    sx "$tmp/s.wav" "$tmp/body.wav" trim ${seam}s $((len - seam))s
    mix "$tmp/joint.wav" "$tmp/head.wav" "$tmp/tail.wav"
    sx "$tmp/joint.wav" "$tmp/body.wav" "$tmp/c.wav"
    sx "$tmp/c.wav" "$1" norm -3
}

# The starter turning the engine over until it catches and settles into idle.
engine_crank() {
    gen "$tmp/m1.wav" 1.1 sawtooth 150 tremolo 8 90 lowpass 1200 vol 0.6
    gen "$tmp/m2.wav" 1.1 brownnoise tremolo 8 95 vol 0.7
    mix "$tmp/crank.wav" "$tmp/m1.wav" "$tmp/m2.wav"
    sx "$tmp/crank.wav" "$tmp/crank_f.wav" fade t 0.02 1.1 0.25
    engine_raw "$tmp/idle0.wav" 1.0
    sx "$tmp/idle0.wav" "$tmp/idle.wav" fade t 0.15 1.0 0.3 pad 0.9
    mix "$tmp/c.wav" "$tmp/crank_f.wav" "$tmp/idle.wav"
    sx "$tmp/c.wav" "$1" norm -3
}

sfx() {
    mkdir -p "$out/sfx"
    rm -f "$out/sfx"/*.ogg "$out/sfx"/*.wav
    local n=0
    for s in switch_click beep chime penalty_tone disqualify_tone indicator_tick crash \
        tyre_squeal engine_loop engine_crank; do
        "$s" "$tmp/$s.wav"
        if [ "$s" = engine_loop ]; then
            # Vorbis blurs the first and last samples of a stream, which clicks at a seam
            # heard every second; the loop stays exact as plain 16-bit samples.
            sx "$tmp/$s.wav" -r $RATE -c 1 -b 16 "$out/sfx/$s.wav"
        else
            encode "$tmp/$s.wav" "$out/sfx/$s.ogg"
        fi
        n=$((n + 1))
    done
    echo "sfx: $n clips in $out/sfx"
}

# The super cars' engine loops: one second each, so that they stay small. Vorbis would blur
# the seam of a loop cut from a longer stream; these are whole loops from their first sample,
# and the seam is measured after decoding (tests/game/engine_sound_test).
engines() {
    local root build
    root=$(dirname "$here")
    build=${JIAKAO_BUILD:-$root/build/release}
    [ -f "$build/CMakeCache.txt" ] || (cd "$root" && cmake --preset release >/dev/null)
    cmake --build "$build" --target make_engine_sounds -j4 >/dev/null
    "$build/tools/make_engine_sounds" "$tmp/engine"
    mkdir -p "$out/engine"
    rm -f "$out/engine"/*.ogg
    local n=0 f
    for f in "$tmp/engine"/*.wav; do
        encode "$f" "$out/engine/$(basename "${f%.wav}").ogg"
        n=$((n + 1))
    done
    echo "engines: $n loops in $out/engine"
}

need sox
case "${1:-all}" in
voices) voices ;;
sfx) sfx ;;
engines) engines ;;
all) voices && sfx && engines ;;
*)
    echo "usage: $0 [voices|sfx|engines|all]" >&2
    exit 2
    ;;
esac
du -sh "$out"
