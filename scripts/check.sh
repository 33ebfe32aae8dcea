#!/usr/bin/env bash
# The deeper check that CI runs after the tests, in build-check/:
#  1. the whole test suite built with clang and AddressSanitizer + UndefinedBehaviorSanitizer,
#     any report fatal (leaks of system libraries only in scripts/leak_suppressions.txt);
#  2. each fuzz target of fuzz/ for FUZZ_SECONDS seconds (default 60) from its seeds in
#     fuzz/corpus/<target>/; an input that breaks it is kept in build-check/fuzz-runs/<target>/;
#  3. clang-tidy (.clang-tidy) over the project's own sources, any warning fatal.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
build=build-check
fuzz_seconds=${FUZZ_SECONDS:-60}

source scripts/packages.sh
install_missing "${build_packages[@]}" "${test_packages[@]}" "${check_packages[@]}"

stage() {
    echo "== check: $1 (${SECONDS} s in)"
}

# Also for the tools that the build itself runs.
export ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/leak_suppressions.txt:print_suppressions=0

stage "sanitizer build"
# Without the hardening flags: fortified libc calls would go past the sanitizers' checks.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DMORDWICK_HARDENING=OFF -DMORDWICK_FUZZ=ON -DMORDWICK_BENCH=OFF >/dev/null
if ! cmake --build "$build" --parallel "$(nproc)" >"$build/build.log" 2>&1; then
    grep -m 10 -A 10 'error' "$build/build.log" >&2 || tail -n 40 "$build/build.log" >&2
    echo "check: the build failed (all of it in $build/build.log)" >&2
    exit 1
fi

stage "test suite under the sanitizers"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)")

stage "fuzzing, ${fuzz_seconds} s per target"
for fuzzer in "$build"/fuzz/*_fuzzer; do
    target=$(basename "$fuzzer" _fuzzer)
    run=$build/fuzz-runs/$target
    rm -rf "$run"
    mkdir -p "$run/corpus"
    # New inputs go to the first folder; the seeds in the repository stay as they are.
    if ! "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$run/" \
        "$run/corpus" "fuzz/corpus/$target" >"$run/log" 2>&1; then
        tail -n 40 "$run/log"
        echo "check: fuzz target $target failed; the input that did it: $(find "$run" -maxdepth 1 -type f -name '*-*')" >&2
        echo "check: run it again with: $fuzzer <that input>" >&2
        exit 1
    fi
    echo "$target: $(grep -o 'number_of_executed_units: [0-9]*' "$run/log" | grep -o '[0-9]*') inputs"
done

stage "clang-tidy"
# The project's own sources only: not the code that Qt's moc and rcc generate into build folders.
if ! run-clang-tidy -p "$build" -quiet "^$root/(?!build)" >"$build/clang-tidy.log" 2>&1; then
    sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -v -e '^clang-tidy-14 ' -e ' generated\.$' >&2 || true
    echo "check: clang-tidy found the above" >&2
    exit 1
fi

stage "passed"
