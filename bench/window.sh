#!/usr/bin/env bash
# Whole-program figures of the window program, as a user runs it: morva2 in a
# virtual X display of its own (1920x1080, so the window opens at 1312x992, and
# once full screen: the picture 1393x1045, sharp by 2 then smoothly), idle in the
# menu for 10 s, then 10 s of smooth scrolling through "Latest Scene News 1993" with
# Down held. For each phase: the share of one core used by the program
# and by the X server (CPU time from /proc, all threads); then the program's peak
# resident memory, its most threads, and its own frame statistics (MORVA_STATS=1).
# All of it once on a quiet machine and once with every core kept busy by a CPU
# hog at normal priority. Each phase starts once the window shows the scripted
# runner's shot of that moment (in the full-screen visit the window gets there,
# then Alt+Enter makes it full screen for the phase).
#   bench/window.sh [BUILD-DIR]     (default: build)
# MORVA_WINDOW_PATH=surface|renderer picks the picture path as for the program.
#
#   bench/window.sh --compare OTHER-BUILD-DIR [BUILD-DIR [ROUNDS]]
# runs in one X server, ROUNDS times (default 3) in turn, 10 s of the same scrolling:
# OTHER-BUILD-DIR's program (its run/ folder with morva2, morva2-script and
# MORVA002.DAT, each build in a folder with its own data and shots) and this one
# at --scale 1 and in the default window
# (1312x992), this one full screen, and the floor (bench/platform/window_floor: a
# plain SDL program sending as many whole-width rows a frame at 59.94 Hz) at
# 1312x992 and full screen; then the median of each, program and X server.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
other=""
if [ "${1:-}" = "--compare" ]; then
    other=$(cd "$2" && pwd)
    shift 2
fi
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-3}
program=$build/run/morva2
# shellcheck source=tests/support/window_test.sh
# One time limit for everything it waits for: about two and a half minutes a round.
limit=300
[ -n "$other" ] && limit=$((120 + 180 * rounds))
. "$root/tests/support/window_test.sh" bench/window.sh "$limit"
need xdotool xwininfo import convert identify compare
[ -x "$program" ] || fail "no $program (build first)"

# CPU time of a process, all its threads, in nanoseconds.
cpu_ns() {
    local total=0 ns
    for stat in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$stat" 2>/dev/null && total=$((total + ns))
    done
    echo "$total"
}

# The percentage of one core that a CPU time difference makes over the seconds.
share() { # BEFORE-NS AFTER-NS SECONDS
    awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN { printf "%.2f", (b - a) / (s * 1e9) * 100 }'
}

# Samples the program's thread count twice a second for SECONDS; the most in threads.
threads=0
watch_for() {
    local until=$((SECONDS + $1)) t
    while [ "$SECONDS" -lt "$until" ]; do
        t=$(awk '/^Threads:/ {print $2}' /proc/"$app"/status)
        [ "${t:-0}" -gt "$threads" ] && threads=$t
        sleep 0.5
    done
}

# Esc (the first may only stop the scroll) back to the menu, then X ends the program.
leave() {
    xdotool key Escape 2>/dev/null
    sleep 0.5
    xdotool key x 2>/dev/null
    sleep 0.5
    program_ended
}

start_virtual_display_of 1920x1080
prepare_program "$program"
export MORVA_STATS=1
cd "$work" || exit 1
cp "$build/run/MORVA002.DAT" .
runner_shots "$build/run/morva2-script" 'type n
idle
shot menu.png
key Right
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Down
key Enter
idle
shot article.png
key Esc
idle
key x
'

window_is() { # WxH
    [ "$(xwininfo -id "$win" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')" = "$1" ]
}

# With full screen on (the visit's second argument), Alt+Enter switches between the
# window and full screen, and this waits until the window has its new size.
switch_to() { # window|full
    [ "$fullscreen" -eq 1 ] || return 0
    xdotool key alt+Return
    if [ "$1" = full ]; then
        wait_until "full screen" window_is 1920x1080
    else
        wait_until "the window again" window_is 1312x992
    fi
}

# From the menu, opens "Latest Scene News 1993" (full screen in a visit that has it)
# and holds Down for 10 s; sets seconds, and app_share and x_share: the program's and
# the X server's share of one core meanwhile.
scroll_for_10s() {
    local a0 x0 a1 x1 start
    xdotool key --delay 120 Right Down Down Down Down Down Down Down Down Return
    wait_for_shot "${shots:-$work}/article.png"
    switch_to full
    a0=$(cpu_ns "$app") x0=$(cpu_ns "$xvfb") start=$SECONDS
    xdotool keydown Down
    watch_for 10
    xdotool keyup Down
    a1=$(cpu_ns "$app") x1=$(cpu_ns "$xvfb") seconds=$((SECONDS - start))
    app_share=$(share "$a0" "$a1" "$seconds") x_share=$(share "$x0" "$x1" "$seconds")
}

# One visit: PHASE-NAME [full]. Prints a block of figures.
visit() {
    local a0 x0 a1 x1 seconds start peak app_share x_share
    fullscreen=0
    [ "${2:-}" = full ] && fullscreen=1
    echo "== $1: load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
    threads=0
    rm -rf "$XDG_CONFIG_HOME" # each visit opens the window as if for the first time
    start_program n "$program"
    find_window
    wait_for_shot "$work/menu.png"
    switch_to full
    a0=$(cpu_ns "$app") x0=$(cpu_ns "$xvfb") start=$SECONDS
    watch_for 10
    a1=$(cpu_ns "$app") x1=$(cpu_ns "$xvfb") seconds=$((SECONDS - start))
    echo "idle in the menu, $seconds s: morva2 $(share "$a0" "$a1" "$seconds") %, X server $(share "$x0" "$x1" "$seconds") % of one core"
    switch_to window
    wait_for_shot "$work/menu.png"
    scroll_for_10s
    echo "scrolling, $seconds s: morva2 $app_share %, X server $x_share % of one core"
    peak=$(awk '/^VmHWM:/ {print $2}' /proc/"$app"/status)
    echo "peak resident memory $((peak / 1024)) MB, at most $threads threads"
    wait_until "the program to end after Esc and X" leave
    expect_exit 0
    grep "^morva2: mode" "$work/err" || fail "no frame statistics"
    grep -v "^morva2: mode" "$work/err" || : # the program's other lines, if any
}

# The compared runs: 10 s of scrolling, figures appended to $work/figures as
# "LABEL PROGRAM-% X-%". PROGRAM-DIR LABEL [full | --scale N]. Each build runs
# in a folder with its own data file and its own runner's shots ($work/other for
# the other build), as their pictures may differ.
scroll_visit() {
    local dir=$1 label=$2 seconds app_share x_share shots=$work
    shift 2
    [ "$dir" = "$other" ] && shots=$work/other
    fullscreen=0
    [ "${1:-}" = full ] && fullscreen=1 && shift
    rm -rf "$XDG_CONFIG_HOME"
    cd "$shots" || exit 1
    start_program n "$dir/run/morva2" "$@"
    find_window
    wait_for_shot "$shots/menu.png"
    scroll_for_10s
    echo "$label $app_share $x_share" | tee -a "$work/figures"
    wait_until "the program to end after Esc and X" leave
    expect_exit 0
    cd "$work" || exit 1
}

floor_window_open() { xdotool search --name "^window floor\$" >/dev/null 2>&1; }

# The floor for 10 s: LABEL ROWS (--size WxH | --fullscreen).
floor_visit() {
    local label=$1 rows=$2 a0 x0 a1 x1 seconds start floor
    shift 2
    "$build/bench/platform/window_floor" --rows "$rows" "$@" >"$work/floor.out" 2>&1 &
    floor=$!
    wait_until "the floor's window" floor_window_open
    sleep 1 # its first frames
    a0=$(cpu_ns "$floor") x0=$(cpu_ns "$xvfb") start=$SECONDS
    sleep 10
    a1=$(cpu_ns "$floor") x1=$(cpu_ns "$xvfb") seconds=$((SECONDS - start))
    kill "$floor"
    wait "$floor" 2>/dev/null
    echo "$label $(share "$a0" "$a1" "$seconds") $(share "$x0" "$x1" "$seconds")" | tee -a "$work/figures"
}

if [ -n "$other" ]; then
    for file in morva2 morva2-script MORVA002.DAT; do
        [ -e "$other/run/$file" ] || fail "no $other/run/$file (build it first)"
    done
    mkdir -p "$work/other"
    cp "$other/run/MORVA002.DAT" "$work/other/"
    (cd "$work/other" && "$other/run/morva2-script" --shots "$work/other" "$work/runner.script" \
        >"$work/other/runner.out" 2>&1) ||
        fail "the other build's runner failed: $(cat "$work/other/runner.out")"
    [ -x "$build/bench/platform/window_floor" ] || fail "no window_floor in $build (build the benchmarks)"
    echo "== load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores; label program-% X-server-%"
    # While scrolling, 457 of the picture's 480 rows change a step: at 1312x992 (the
    # picture 1280x960) that is 914 rows of the window, full screen (1393x1045) 995.
    for round in $(seq "$rounds"); do
        echo "-- round $round"
        scroll_visit "$other" other-1x --scale 1
        scroll_visit "$build" this-1x --scale 1
        scroll_visit "$other" other-1312x992
        scroll_visit "$build" this-1312x992
        floor_visit floor-1312x992 914 --size 1312x992
        scroll_visit "$build" this-full full
        floor_visit floor-full 995 --fullscreen
    done
    echo "== medians of $rounds (load average now $(cut -d' ' -f1-3 /proc/loadavg))"
    awk '{ p[$1] = p[$1] " " $2; x[$1] = x[$1] " " $3; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
        function median(list,   v, k, i, j, t) {
            k = split(list, v, " ")
            for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
            return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
        }
        END { for (i = 1; i <= n; i++) printf "%-16s program %5.2f %%  X server %5.2f %%\n", order[i], median(p[order[i]]), median(x[order[i]]) }' "$work/figures"
    exit 0
fi

visit "quiet machine"
visit "quiet machine, full screen" full
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    end_with $!
done
visit "every core busy ($(nproc) CPU hogs)"
