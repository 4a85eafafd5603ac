#!/bin/sh
# Runs Morvena5 with one example project under a virtual X server of
# 1920 x 1080, with a fresh settings folder and a copy of the examples, and
# checks that it pictured its windows into the screenshot folder and ended
# with 0, and, with the picture program given, that no picture is blank.
# Arguments: program, examples folder, project file name, folder of the
# pictures [, picture program].
set -e
program=$1
examples=$2
project=$3
pictures=$4
checker=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$examples" "$work/examples"
stem=${project%.qpj}
windows="MorMainForm ConstructionForm MaterialsForm ConditionsForm OutputsForm AssignmentsForm"
# Only this program run's own pictures are removed first: other tests write
# pictures of the same project into the same folder at the same time.
for window in $windows ConsoleForm screen; do
  rm -f "$pictures/${stem}_${window}.png"
done
rm -f "$pictures/${stem}"_dialog*.png
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1920x1080x24" \
  "$program" --no-splash "--screenshot=$pictures" "$work/examples/projects/$project"
for window in $windows; do
  test -s "$pictures/${stem}_${window}.png" || { echo "missing picture of $window" >&2; exit 1; }
done
if [ -n "$checker" ]; then
  files=""
  for window in $windows; do
    files="$files $pictures/${stem}_${window}.png"
  done
  # shellcheck disable=SC2086
  "$checker" check_pictures 8 $files
fi
echo "pictures of $project in $pictures"
