#!/usr/bin/env bash
# `make run` builds what it runs: the console solver and what the solver needs, none of the
# test programs (`make test` builds those). Arguments: the source folder and a configured
# build folder. Reads the commands `make -n run` would give and asks the build tool what the
# targets named there would build.
set -u
src=$1
build=$2
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

plan=$(make -s -n -C "$src" run BUILD_DIR="$build" JOBS=3 2>&1)
builds=$(printf '%s\n' "$plan" | grep -E 'cmake --build')
[ -n "$builds" ] || fail "make run builds nothing: $plan"
targets=()
while IFS= read -r line; do
  [ -n "$line" ] || continue
  case "$line" in
    *--target*) ;;
    *) fail "make run builds every target: $line" ;;
  esac
  # the names after --target, up to the next option
  read -r -a words <<<"$line"
  taking=0
  for w in "${words[@]}"; do
    case "$w" in
      --target) taking=1 ;;
      -*) taking=0 ;;
      *) [ $taking -eq 1 ] && targets+=("$w") ;;
    esac
  done
done <<<"$builds"
printf '%s\n' "$plan" | grep -q 'morvena_solver -x' || fail "make run does not run the console solver"

if [ ${#targets[@]} -gt 0 ]; then
  all=$(ninja -C "$build" -t commands "${targets[@]}" 2>/dev/null)
  printf '%s\n' "$all" | grep -q -- '-o bin/morvena_solver\|-o .*/bin/morvena_solver' \
    || fail "the targets ${targets[*]} do not link the console solver"
  tests=$(printf '%s\n' "$all" | grep -c -- '-o tests/' || true)
  [ "$tests" -eq 0 ] || fail "the targets ${targets[*]} build $tests steps of the test programs"
fi

[ $failures -eq 0 ] && echo "make run builds the console solver and what it needs"
exit $((failures > 0))
