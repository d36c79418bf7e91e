#!/bin/sh
# Builds the game in Release and runs velmora_measure under a virtual display (Xvfb), which
# prints idle CPU use, the menu's frame rate, allocations per still frame and the longest
# frames. Usage: tools/measure/measure.sh [build-folder]   (default build/release)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build/release"}

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Installing Xvfb (the virtual display)..."
    if [ "$(id -u)" = 0 ]; then apt-get install -y xvfb; else sudo apt-get install -y xvfb; fi
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 4 --target velmora_measure

# The first free display number from :91 up.
display=91
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
for _ in 1 2 3 4 5 6 7 8 9 10; do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.5
done

DISPLAY=":$display" SDL_VIDEODRIVER=x11 "$build/velmora_measure"
