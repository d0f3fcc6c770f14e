#!/usr/bin/env bash
# Regenerates the committed models under assets/models: every tools/models/<name>.py (but the
# shared kit.py) runs in Blender without a window and writes its .glb files there. The game
# only loads the results, so Blender is needed only to remake them.
#
#   tools/make_models.sh [name ...]     (default: every script)
#
# Blender 3.4 from Debian with its numpy (`./x deps --tools` installs both). The scripts use
# no random numbers without a fixed seed and Blender's exporter writes no dates, so the same
# scripts give the same files.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${JIAKAO_MODEL_OUT:-$(dirname "$here")/assets/models}
command -v blender >/dev/null || {
    echo "make_models: blender is not installed (./x deps --tools installs it)" >&2
    exit 1
}
mkdir -p "$out"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$here"/models/*.py; do
        n=$(basename "$f" .py)
        [ "$n" = kit ] || names+=("$n")
    done
fi
for n in "${names[@]}"; do
    script="$here/models/$n.py"
    [ -f "$script" ] || { echo "make_models: no tools/models/$n.py" >&2; exit 1; }
    echo "make_models: $n"
    blender -b --factory-startup --python-exit-code 1 --python "$script" -- "$out" \
        >"$out/.blender-$n.log" 2>&1 || { cat "$out/.blender-$n.log" >&2; exit 1; }
    rm -f "$out/.blender-$n.log"
done
