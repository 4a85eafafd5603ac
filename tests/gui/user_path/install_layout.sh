#!/bin/sh
# Installs the build into a temporary prefix and checks the layout that the
# installed programs rely on: the programs linked into bin/, and beside the
# real programs (where they look, through the link) the databases with the
# six example materials, the example climate location, the plug-ins and the
# shared grid library the programs load, with its Designer plug-in. Then the installed
# console solver runs the one-dimensional example for one day from there.
# Arguments: cmake program, build folder.
set -e
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > "$prefix/install.log"
for program in Morvena5 Kurvex morvena_solver; do
  test -L "$prefix/bin/$program" || { echo "bin/$program is no link" >&2; exit 1; }
  test -x "$prefix/bin/$program" || { echo "bin/$program does not lead to a program" >&2; exit 1; }
done
folder=$(dirname "$(readlink -f "$prefix/bin/Morvena5")")
for db in DB_material_data DB_climate_data DB_salt_data DB_VOC_data DB_foils_data; do
  test -d "$folder/$db" || { echo "$db missing in $folder" >&2; exit 1; }
done
materials=$(ls "$folder/DB_material_data"/*.m6 | wc -l)
test "$materials" -eq 6 || { echo "$materials materials in $folder/DB_material_data, not 6" >&2; exit 1; }
test -f "$folder/DB_climate_data/Synthetic_Temperate/outdoor_temperature.ccd" || { echo "no climate location" >&2; exit 1; }
test -f "$folder/DB_VOC_data/voc_data.vdb" || { echo "no pollutant database" >&2; exit 1; }
for plugin in libResultconv.so libProjconv.so libNetreq.so; do
  test -f "$folder/$plugin" || { echo "$plugin missing in $folder" >&2; exit 1; }
done
# the shared grid library: in the build's program folder and beside the
# installed programs, which load it from there (through the links too)
test -f "$build/bin/libXRGrids.so" || { echo "libXRGrids.so missing in $build/bin" >&2; exit 1; }
test -f "$folder/libXRGrids.so" || { echo "libXRGrids.so missing in $folder" >&2; exit 1; }
for program in Morvena5 Kurvex; do
  for path in "$folder/$program" "$prefix/bin/$program"; do
    found=$(ldd "$path" | sed -n 's/^[[:space:]]*libXRGrids\.so => \([^ ]*\) .*/\1/p')
    test -n "$found" || { echo "$path is not linked to libXRGrids.so" >&2; exit 1; }
    test "$(readlink -f "$found")" = "$(readlink -f "$folder/libXRGrids.so")" \
      || { echo "$path loads libXRGrids.so from '$found', not from $folder" >&2; exit 1; }
  done
done
# the grid's Designer plug-in in the folder's "designer" folder, loading the
# grid library beside the programs
plugin="$folder/designer/libXRGridsDesigner.so"
test -f "$plugin" || { echo "libXRGridsDesigner.so missing in $folder/designer" >&2; exit 1; }
found=$(ldd "$plugin" | sed -n 's/^[[:space:]]*libXRGrids\.so => \([^ ]*\) .*/\1/p')
test "$(readlink -f "$found")" = "$(readlink -f "$folder/libXRGrids.so")" \
  || { echo "$plugin loads libXRGrids.so from '$found', not from $folder" >&2; exit 1; }
# the installed solver on a copy of the installed example
cp -r "$folder/examples" "$prefix/run"
project="$prefix/run/projects/BrickWall_InteriorInsulation.qpj"
sed -i -E "s/^([[:space:]]*DURATION[[:space:]]*=[[:space:]]*).*/\11 d/" "$project"
"$prefix/bin/morvena_solver" -x -v0 "$project" > "$prefix/solver.log" 2>&1 || { cat "$prefix/solver.log" >&2; exit 1; }
test -s "$prefix/run/projects/BrickWall_InteriorInsulation.results/temperature.out" || { echo "the installed solver wrote no results" >&2; exit 1; }
echo "installed layout in $folder checked"
