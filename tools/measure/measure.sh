#!/bin/sh
# Builds the game in Release (by default in build/play, the folder ./scripts/play uses) and
# runs velmora_measure under a virtual display (Xvfb with GLX, so SDL picks OpenGL as it does
# on a player's desktop; Mesa draws it on the CPU here), which prints the longest frames, idle
# CPU use, frame rates, allocations per still frame and peak memory on the default renderer
# and on SDL's software renderer, and fails when a figure passes its budget.
# Usage: tools/measure/measure.sh [build-folder] [--runs N]   (default build/play, 5 runs)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/play"
case "${1:-}" in -*|"") ;; *) build=$1; shift ;; esac

missing=""
for package in xvfb libgl1-mesa-dri libglx-mesa0; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
    echo "Installing$missing (the virtual display and its OpenGL)..."
    if [ "$(id -u)" = 0 ]; then apt-get install -y $missing; else sudo apt-get install -y $missing; fi
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 4 --target velmora_measure

# The first free display number from :91 up.
display=91
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 +extension GLX -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
for _ in 1 2 3 4 5 6 7 8 9 10; do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.5
done

# The renderer SDL picks is left to SDL, as the game leaves it.
unset SDL_RENDER_DRIVER
DISPLAY=":$display" SDL_VIDEODRIVER=x11 "$build/velmora_measure" "$@"
