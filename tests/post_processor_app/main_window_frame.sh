#!/bin/sh
# Kurvex started as a user starts it, with fresh settings, on an X server
# whose window manager draws frames (run it through scripts/with-openbox):
# the main window "Kurvex for Morvena Outputs" stands with its frame (title
# bar and borders included) at the top of the screen, centred by the frame's
# width, as measured from outside (xwininfo, and xprop for the frame extents).
#   main_window_frame.sh KURVEX WORK [FILE]
# Exit code 0 when the frame stands there, 1 when not, 77 (skipped) without
# xwininfo or xprop.
set -u
kurvex=$1
work=$2
shift 2
for tool in xwininfo xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed"
        exit 77
    fi
done
title="Kurvex for Morvena Outputs"
rm -rf "$work"
mkdir -p "$work/home/.config"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "$kurvex" "$@" >"$work/kurvex.log" 2>&1 &
pid=$!

# "X Y W H" of the window's client area, and with "frame" of its frame:
# the client area grown by the frame extents the window manager announces
geometry() {
    extents=$(timeout 10 xprop -name "$title" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    timeout 10 xwininfo -name "$title" 2>/dev/null | awk -v extents="$extents" -v frame="${1:-}" '
        /Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 }
        /^ *Width:/ { w = $2 }
        /^ *Height:/ { h = $2 }
        END {
            if (w == "")
                exit
            if (frame != "") {
                # left, right, top, bottom; none announced yet: not framed
                if (split(extents, e, " ") != 4)
                    exit
                x -= e[1]; y -= e[3]; w += e[1] + e[2]; h += e[3] + e[4]
            }
            print x, y, w, h
        }'
}
screen_width=$(timeout 10 xwininfo -root | awk '/^ *Width:/ { print $2 }')

# wait until the window is mapped and framed, then let it settle
echo "Kurvex started (process $pid); waiting for its framed main window"
frame=""
deadline=$(( $(date +%s) + 40 ))
while [ "$(date +%s)" -lt "$deadline" ]; do
    frame=$(geometry frame)
    client=$(geometry)
    if [ -n "$frame" ] && [ "$frame" != "$client" ]; then
        break
    fi
    sleep 0.1
done
sleep 1.5
frame=$(geometry frame)
client=$(geometry)
kill "$pid" 2>/dev/null
sleep 0.5
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ -z "$frame" ] || [ "$frame" = "$client" ]; then
    echo "no framed window \"$title\" (frame '$frame', client '$client'); Kurvex wrote:"
    cat "$work/kurvex.log"
    exit 1
fi
set -- $frame
x=$1 y=$2 w=$3
echo "screen width $screen_width; frame $frame; client area $client"
expected_x=$(( (screen_width - w) / 2 ))
if [ "$y" -ne 0 ] || [ "$x" -ne "$expected_x" ]; then
    echo "the main window's frame stands at $x, $y instead of $expected_x, 0 (top of the screen, centred)"
    exit 1
fi
echo "the main window's frame stands at the top of the screen, centred"
exit 0
