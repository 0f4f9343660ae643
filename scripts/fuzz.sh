#!/usr/bin/env bash
# Runs every libFuzzer target of the sanitizer build in turn.
#   scripts/fuzz.sh [seconds]     (60 seconds per target when not given)
# A target is an executable named *_fuzz under the build folder (build-asan,
# or $RGM_FUZZ_BUILD). Its starting corpus is:
#   - seeds/<name without _fuzz>/ or fuzz/seeds/<name without _fuzz>/ in the
#     source folder matching the target's build folder, when there is one;
#   - what <target>_seeds, built beside it, writes into the folder it is given,
#     when there is such a program;
# and <name without _fuzz>.dict (or fuzz/<name>.dict) there is its
# dictionary; <name without _fuzz>.options (or fuzz/<name>.options) holds
# more libFuzzer flags for it (lines starting with # are comments). What a target finds stays outside the tree, in
# <build>/fuzz-findings/<target>/: its growing corpus (corpus/), the
# generated seeds (seeds/), the inputs that crashed, leaked or timed out
# (crash-*, leak-*, timeout-*, oom-*), and the log of the last run (log).
# Prints runs, runs per second (of the clock, and of the CPU time the target
# had, which tells more on a loaded machine), coverage (libFuzzer's cov and ft) and
# findings per target; fails when a target finds something or cannot run.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
build=${RGM_FUZZ_BUILD:-build-asan}
timeout=${RGM_FUZZ_TIMEOUT:-10}
# RGM_FUZZ_SEED and RGM_FUZZ_RUNS (optional): libFuzzer's -seed and -runs.
# RGM_FUZZ_ONLY (optional): an extended regular expression; only the targets
# whose name matches it run (RGM_FUZZ_ONLY='^(catalogue|backup)_fuzz$').
only=${RGM_FUZZ_ONLY:-}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: scripts/fuzz.sh [seconds per target]" >&2
  exit 2
fi
if [[ ! -d $build ]]; then
  echo "fuzz.sh: no build folder $build (build it as ./test does)" >&2
  exit 2
fi
build=$(cd "$build" && pwd)
findings_root=$build/fuzz-findings
mkdir -p "$findings_root"

mapfile -t targets < <(find "$build" -path "$findings_root" -prune -o -type f -name '*_fuzz' \
  -perm -u+x -print | sort)
if [[ -n $only ]]; then
  mapfile -t targets < <(printf '%s\n' "${targets[@]}" |
    while read -r t; do [[ $(basename "$t") =~ $only ]] && echo "$t"; done)
fi
if ((${#targets[@]} == 0)); then
  echo "fuzz.sh: no fuzz target (*_fuzz${only:+ matching $only}) under $build" >&2
  exit 2
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The user and system time of the children of this shell, in seconds, from
# the output of `times` in file $1.
children_cpu() {
  awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] }
    print total
  }' "$1"
}

failed=0
report=()
for exe in "${targets[@]}"; do
  name=$(basename "$exe")
  base=${name%_fuzz}
  rel=$(dirname "${exe#"$build"/}")
  src=$root/$rel
  out=$findings_root/$name
  mkdir -p "$out/corpus"

  dirs=("$out/corpus")
  for d in "$src/seeds/$base" "$src/fuzz/seeds/$base"; do
    [[ -d $d ]] && dirs+=("$d")
  done
  if [[ -x $exe"_seeds" ]]; then
    rm -rf "$out/seeds"
    if ! "$exe"_seeds "$out/seeds" >"$out/seeds.log" 2>&1; then
      echo "fuzz.sh: $name: the seed generator failed:" >&2
      cat "$out/seeds.log" >&2
      failed=1
      report+=("$(printf '%-20s seed generator failed' "$name")")
      continue
    fi
    dirs+=("$out/seeds")
  fi
  options=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048
    -print_final_stats=1 -artifact_prefix="$out/")
  # A fixed seed and a number of runs make a run repeatable (./test uses them,
  # so that what it finds is found again on any machine).
  [[ -n ${RGM_FUZZ_SEED:-} ]] && options+=(-seed="$RGM_FUZZ_SEED")
  [[ -n ${RGM_FUZZ_RUNS:-} ]] && options+=(-runs="$RGM_FUZZ_RUNS")
  for d in "$src/$base.dict" "$src/fuzz/$base.dict"; do
    [[ -f $d ]] && options+=(-dict="$d")
  done
  for d in "$src/$base.options" "$src/fuzz/$base.options"; do
    if [[ -f $d ]]; then
      extra=()
      read -r -d '' -a extra < <(grep -v '^#' "$d") || true
      options+=("${extra[@]}")
    fi
  done

  before=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o \
    -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "== $name: $seconds s (corpus: ${dirs[*]#"$root"/})"
  # On a shared machine the wall clock says little: the CPU time the target
  # had gives its runs per second of one core.
  times >"$out/cpu-before"
  "$exe" "${options[@]}" "${dirs[@]}" >"$out/log" 2>&1
  rc=$?
  times >"$out/cpu-after"
  after=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o \
    -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  found=$((after - before))

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$out/log" | tail -1)
  corpus=$(find "$out/corpus" -type f -printf '%s\n' |
    awk '{ n++; bytes += $1 } END { printf "%d (%d KB)", n, bytes / 1024 }')
  cpu=$(awk -v a="$(children_cpu "$out/cpu-before")" -v b="$(children_cpu "$out/cpu-after")" \
    'BEGIN { printf "%.1f", b - a }')
  per_cpu=$(awk -v n="${runs:-0}" -v c="$cpu" 'BEGIN { if (c > 0) printf "%d", n / c; else print "?" }')
  if ((rc != 0 || found > 0)); then
    failed=1
    ((found == 0)) && found=1
    echo "fuzz.sh: $name found a fault (exit $rc); the end of its log ($out/log):" >&2
    grep -v '^#[0-9]' "$out/log" | tail -40 >&2
  fi
  report+=("$(printf '%-20s %9s runs %7s runs/s %7s runs/CPU-s (%5s s)  %-22s corpus %-12s findings %s' \
    "$name" "${runs:-?}" "${speed:-?}" "$per_cpu" "$cpu" "${cov:-cov: ? ft: ?}" "$corpus" "$found")")
done

echo
echo "Fuzzing, $seconds s per target (findings in ${findings_root#"$root"/}/):"
printf '  %s\n' "${report[@]}"
exit "$failed"
