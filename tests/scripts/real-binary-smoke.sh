#!/usr/bin/env bash
# The program as a user starts it: scripts/run under a virtual display with a fresh configuration
# (no instrument, so no automatic receive and no device search are asked for), until its main window
# shows; then the window's close button, as a window manager sends it. The program must quit on its
# own with status 0.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/lib/common.sh"

# The build that scripts/run makes, done first under the user's own home (its compiler cache); the
# start below then finds nothing to build.
mkdir -p "$root/build"
tonvarium_build "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTONVARIUM_BUILD_TESTS=OFF -DTONVARIUM_BUILD_BENCH=OFF >/dev/null

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
config="$home/.config/ZARN quillotan Tonvarium"
mkdir -p "$config"
cat >"$config/PreferencesData.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PreferencesData>
  <AutoReceive Value="0"/>
  <MidiPortAutoScan Value="0"/>
</PreferencesData>
XML

if ! HOME="$home" XDG_CONFIG_HOME="$home/.config" xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" \
    /usr/bin/python3 "$root/tests/scripts/run_and_close_window.py" "quillotan Tonvarium" 60 "$root/scripts/run" >"$home/run.log" 2>&1; then
    cat "$home/run.log" >&2
    echo "real binary: the main window did not show, or the program did not quit cleanly on its close button" >&2
    exit 1
fi
grep "^main window:" "$home/run.log"
echo "real binary: window shown and closed"
