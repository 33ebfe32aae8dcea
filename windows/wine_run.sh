#!/usr/bin/env bash
# wine_run.sh PROGRAM [ARGUMENT...]: runs a Windows program under Wine, in the Wine folder that
# WINEPREFIX names, with its status; ctest runs every test executable of the Windows build
# through it. The program's output (stdout and stderr, in order) passes through as it comes.
# Wine's own messages (its errors, and what its loader says) are kept aside and shown only when
# the program fails; when it printed nothing at all, the wrapper says so, since a test program
# always does once it has started. A program that prints nothing within WINE_RUN_DEADLINE seconds
# (30 unless set; less than any test's own limit), or that has not ended as long after QtTest's
# last line, is stopped, once the wrapper has shown what each process of the Wine folder was doing.
set -euo pipefail
# Wine hands no QT_ variable to Windows programs (it keeps the host's Qt settings from them),
# only WINEQT_ ones, without that prefix.
for name in $(compgen -e); do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done
# QtTest writes to the debugger's output unless told otherwise when it sees no console window.
export WINEQT_FORCE_STDERR_LOGGING=1 WINEDEBUG=-all,err+all
# Qt's offscreen platform reads fonts from one folder on Windows; the tests take the ones the
# Linux build's tests see.
export WINEQT_QPA_FONTDIR=${WINEQT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}
deadline=${WINE_RUN_DEADLINE:-30}
program=$(basename "$1")

aside=$(mktemp -d)
trap 'rm -rf "$aside"' EXIT
wine_messages=$aside/messages
touch "$wine_messages"
mkfifo "$aside/news"
exec {news}<>"$aside/news"

# What each process of this Wine folder is doing (its threads' states and the kernel calls they
# wait in), leaving out this wrapper's own shells.
show_wine_processes() {
    local pid task
    for pid in $(pgrep -f .); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qFx "WINEPREFIX=$WINEPREFIX" || continue
        [[ $(cat "/proc/$pid/comm" 2>/dev/null) != bash ]] || continue
        echo "  $pid: $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
        for task in /proc/"$pid"/task/*; do
            echo "    thread ${task##*/}: $(cut -d' ' -f3 2>/dev/null <"$task/stat") in $(cat "$task/wchan" 2>/dev/null)"
        done
    done
}

# Passes the program's lines on as they come and keeps Wine's aside: "0024:err:..." from its debug
# channels ("err:..." before the first thread has its number), "wine: ..." and "wine client
# error..." from its loader. Tells on the FIFO when the
# program first prints, when it has printed QtTest's last line, and when its output has ended;
# succeeds when it printed.
filter_output() {
    local line printed=0
    while IFS= read -r line || [[ -n $line ]]; do
        if [[ $line =~ ^([0-9a-f]+:)?(err|fixme|warn|trace): || $line =~ ^wine(\ client\ error[^:]*)?:\  ]]; then
            printf '%s\n' "$line" >>"$wine_messages"
            continue
        fi
        printf '%s\n' "$line"
        ((printed)) || echo printed >&"$news"
        printed=1
        [[ $line != '********* Finished testing of '* ]] || echo finished >&"$news"
    done
    echo ended >&"$news"
    ((printed))
}

{
    "$(dirname "${BASH_SOURCE[0]}")/fixed_layout.sh" wine "$@" 2>&1 &
    echo $! >"$aside/pid"
    status=0
    wait $! || status=$?
    echo "$status" >"$aside/status"
} 2>/dev/null | filter_output &
filter=$!

stopped_for() {
    echo "wine_run: $program $1; the processes of its Wine folder then:"
    show_wine_processes
    if [[ -s $wine_messages ]]; then
        echo "wine_run: Wine's own messages so far:"
        cat "$wine_messages"
    fi
    kill -KILL "$(cat "$aside/pid")" "$filter" 2>/dev/null || true
    wait "$filter" 2>/dev/null || true
    exit 1
}
read -r -t "$deadline" -u "$news" told || stopped_for "printed nothing in $deadline s"
while [[ $told != ended ]]; do
    if [[ $told == finished ]]; then
        read -r -t "$deadline" -u "$news" told || stopped_for "had not ended $deadline s after its last line"
    else
        read -r -u "$news" told
    fi
done
printed=0
wait "$filter" && printed=1
status=$(cat "$aside/status")
if [[ $status != 0 ]]; then
    if [[ -s $wine_messages ]]; then
        echo "wine_run: Wine's own messages while $program ran:"
        cat "$wine_messages"
    fi
    if ((printed)); then
        echo "wine_run: $program ended with status $status"
    else
        echo "wine_run: $program did not start: it printed nothing and ended with status $status"
    fi
fi
exit "$status"
