#!/usr/bin/env bash
# wine_run_tests.sh WRAPPER: what the Windows tests' wrapper shows and returns, with a stand-in
# for wine that acts as a program given by its first argument does.
set -euo pipefail
wrapper=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/wine" <<'WINE'
#!/usr/bin/env bash
case $1 in
passes) echo "PASS   : a test"; echo "0024:err:ntdll:something Wine said" >&2; exit 0 ;;
fails) echo "FAIL!  : a test"; echo "0024:err:module:import_dll Library missing" >&2; exit 3 ;;
silent) echo "wine: could not load kernel32.dll" >&2; exit 1 ;;
unmapped) echo "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2; exit 1 ;;
layout) cat /proc/self/personality ;;
hangs) echo "0030:err:sync:wait stuck" >&2; exec sleep 600 ;;
quiet) echo "Start testing"; sleep 6; echo "PASS   : a slow test" ;;
lingers) echo "********* Finished testing of Lingers *********"; exec sleep 600 ;;
esac
WINE
chmod +x "$work/bin/wine"
export PATH=$work/bin:$PATH WINEPREFIX=$work/prefix

failures=0
# case | the wrapper's deadline | status | lines the output must hold (; between them) | a line it
# must not hold. Short deadlines only where the wrapper is to stop the program, or where a silence
# in mid-run outlasts it; the rest have time to start on any machine.
while IFS='|' read -r program deadline status must must_not; do
    actual=0
    output=$(WINE_RUN_DEADLINE=$deadline "$wrapper" "$program" 2>&1) || actual=$?
    problem=""
    [[ $actual == "$status" ]] || problem="status $actual, not $status"
    IFS=';' read -ra lines <<<"$must"
    for line in "${lines[@]}"; do
        grep -qF -- "$line" <<<"$output" || problem+=" no line '$line'"
    done
    if [[ -n $must_not ]] && grep -qF -- "$must_not" <<<"$output"; then
        problem+=" a line '$must_not'"
    fi
    if [[ -n $problem ]]; then
        echo "FAIL $program:$problem; the output was:"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "ok $program"
    fi
done <<'CASES'
passes|60|0|PASS   : a test|Wine said
fails|60|3|FAIL!  : a test;Wine's own messages while fails ran:;Library missing;fails ended with status 3|did not start
silent|60|1|could not load kernel32.dll;silent did not start: it printed nothing and ended with status 1|
hangs|2|1|hangs printed nothing in 2 s;sleep 600;stuck|
unmapped|60|1|Wine's own messages while unmapped ran:;unmapped did not start: it printed nothing and ended with status 1|
layout|60|0|00040000|
quiet|5|0|PASS   : a slow test|wine_run
lingers|2|1|lingers had not ended 2 s after its last line;sleep 600|
CASES
# The stopped programs leave nothing running.
if pgrep -f "sleep 600" >/dev/null && pgrep -f "sleep 600" | xargs -r -I{} cat /proc/{}/environ 2>/dev/null | tr '\0' '\n' | grep -qFx "WINEPREFIX=$WINEPREFIX"; then
    echo "FAIL: a stopped program still runs"
    failures=$((failures + 1))
fi
exit $((failures > 0))
