# shellcheck shell=bash
# What the benchmark scripts share, sourced from the checkout's root: their
# Release build, a timed run and the figures taken from many runs.

build="build-bench"
# shellcheck disable=SC2034 # for the scripts that source this
data=${KELVANE_BENCH_DATA:-$build/data}

# Builds the targets named in a Release build of its own, build-bench/.
build_bench() {
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELVANE_BUILD_TESTS=OFF \
    -DKELVANE_BUILD_BENCHMARKS=ON -DKELVANE_BUILD_GUI=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target "$@" >/dev/null
}

# Runs a command with its output file removed first; prints microseconds. The
# removal is not timed: every timed run writes a new file. Neither is the sync
# after it: each run starts with nothing left for the kernel to write back, so
# that no run is held up by the pages of the one before. The clock is the shell's
# own, read without starting a process, so the time is the command's alone.
timed() {
  local output=$1
  shift
  rm -f "$output"
  sync
  local start=${EPOCHREALTIME//[!0-9]/}
  "$@"
  local end=${EPOCHREALTIME//[!0-9]/}
  echo $((end - start))
}

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The machine's speed drifts between rounds: of two lists of times taken in the
# same rounds, the ratio is taken within each round, between runs made one after
# the other.
paired_ratios() {
  paste -d' ' <(echo "$1" | tr ' ' '\n' | grep .) <(echo "$2" | tr ' ' '\n' | grep .) |
    awk '{ printf "%s ", $1 / $2 }'
}

# As timed, but prints the run's wall and CPU (user + system) seconds, both from
# the shell's own accounting of the command. A command that fails ends the script
# with what it said.
timed_cpu() {
  local output=$1
  shift
  rm -f "$output"
  sync
  local TIMEFORMAT='%3R %3U %3S' report
  if ! report=$({ time "$@" >/dev/null 2>"$build/timed-cpu.err"; } 2>&1); then
    cat "$build/timed-cpu.err" >&2
    return 1
  fi
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' <<<"$report"
}

# min-max of a list of numbers, with as many decimals as asked.
span() { tr ' ' '\n' | grep . | sort -g | awk -v d="$1" 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.*f-%.*f", d, lo, d, hi }'; }
