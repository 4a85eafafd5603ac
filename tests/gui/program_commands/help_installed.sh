#!/bin/sh
# Installs the build into a temporary prefix and runs the help test program
# from the installed program folder (beside the installed programs, where the
# plug-ins and the help folders are looked for).
# Arguments: cmake program, build folder, test program, xvfb-run.
set -e
cmake=$1
build=$2
program=$3
xvfb=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > "$prefix/install.log"
folder=$(dirname "$(readlink -f "$prefix/bin/Morvena5")")
cp "$program" "$folder/"
MORVENA_TEST_PROGRAM_FOLDER="$folder" QT_QPA_PLATFORM=xcb \
  "$xvfb" -a -s "-screen 0 1920x1080x24" "$folder/$(basename "$program")"
