#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and scene tests under the dev and asan presets,
# the fuzzers, the desktop window smoke test and the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

status=0
run() {
  echo "== $*"
  if ! "$@"; then
    echo "FAILED: $*"
    status=1
  fi
}

cmake --preset dev >/dev/null
cmake --build --preset dev -j"$jobs"
run ctest --preset dev

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run ctest --preset asan

# The play command's build (optimised, where the compiler's flow warnings differ).
echo "== release build"
cmake --preset release >/dev/null
run cmake --build --preset release -j"$jobs"

[ -f .ci/fuzz ] && run bash .ci/fuzz
[ -f .ci/web-test ] && run bash .ci/web-test

if [ $status -ne 0 ]; then
  echo "Some tests failed."
else
  echo "All tests passed."
fi
exit $status
