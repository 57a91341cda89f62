# shellcheck shell=bash
# The command-line programs a timing script measures, from a Release build. Sourced.

# release_tools ROOT BUILD
# Configures BUILD as a Release tree without tests and benchmarks and builds
# daltoctl and dalto-sim there, unless both are built already.
release_tools() {
  local root=$1 build=$2
  if [ ! -x "$build/bin/daltoctl" ] || [ ! -x "$build/bin/dalto-sim" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DDALTO_BUILD_TESTS=OFF -DDALTO_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" --target daltoctl dalto-sim
  fi
}
