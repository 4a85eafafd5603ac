#!/bin/sh
# Runs the user-path build of Morvena5 on a copy of one example project whose
# simulated period is cut to the given duration, with fresh settings and data
# folders, under a virtual X server of 1920 x 1080. The program itself checks
# what the user would see and ends with 0 only when all of it was there.
# Arguments: program, examples folder, project file name, duration ("2 d").
set -e
program=$1
examples=$2
project=$3
duration=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$examples" "$work/examples"
file="$work/examples/projects/$project"
sed -i -E "s/^([[:space:]]*DURATION[[:space:]]*=[[:space:]]*).*/\1$duration/" "$file"
grep -q "DURATION *= $duration\$" "$file" || { echo "cannot set the duration of $project" >&2; exit 1; }
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "$file"
