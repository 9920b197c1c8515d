#!/usr/bin/env bash
# Whole-program figures of the window program, as a user runs it: morva2 in a
# virtual X display of its own (1920x1080, so the window opens at 1312x992, and
# once full screen: the picture 1393x1045, sharp by 2 then smoothly), idle in the
# menu for 10 s, then 10 s of smooth scrolling through "Latest Scene News
# 1993" with Down held. For each phase: the share of one core used by the program
# and by the X server (CPU time from /proc, all threads); then the program's peak
# resident memory, its most threads, and its own frame statistics (MORVA_STATS=1).
# All of it once on a quiet machine and once with every core kept busy by a CPU
# hog at normal priority.
#   bench/window.sh [BUILD-DIR]     (default: build)
# MORVA_WINDOW_PATH=surface|renderer picks the picture path as for the program.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program=$build/run/morva2
title="MORVA issue #2"
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "bench/window.sh: $tool is not installed" >&2; exit 1; }
done
[ -x "$program" ] || { echo "bench/window.sh: no $program (build first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb="" app="" hogs=()
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    for hog in "${hogs[@]}"; do kill "$hog" 2>/dev/null; done
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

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
    awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN { printf "%.2f", (b - a) / (s * 1e7) }'
}

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")" SDL_AUDIODRIVER=dummy MORVA_STATS=1
# A config folder of its own: no window size kept from another run.
export XDG_CONFIG_HOME="$work/config"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
cp "$build/run/MORVA002.DAT" "$work/"

# One visit: PHASE-NAME [PROGRAM-OPTION...]. Prints a block of figures.
visit() {
    local name=$1 win threads=0 t peak
    shift
    cd "$work" || exit 1
    echo "== $name: load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
    rm -rf "$XDG_CONFIG_HOME" # each visit opens the window as if for the first time
    printf 'n' | "$program" "$@" >out 2>err &
    app=$!
    win=$(timeout 20 xdotool search --sync --name "^$title\$" | head -1)
    [ -n "$win" ] || { echo "no window"; cat err; exit 1; }
    sleep 8 # the intro, then the menu fades in
    local a0 x0 a1 x1
    a0=$(cpu_ns "$app") x0=$(cpu_ns "$xvfb")
    sleep 10
    a1=$(cpu_ns "$app") x1=$(cpu_ns "$xvfb")
    echo "idle in the menu, 10 s: morva2 $(share "$a0" "$a1" 10) %, X server $(share "$x0" "$x1" 10) % of one core"
    xdotool windowfocus --sync "$win" 2>/dev/null
    xdotool key --delay 120 Right Down Down Down Down Down Down Down Down Return
    sleep 3
    a0=$(cpu_ns "$app") x0=$(cpu_ns "$xvfb")
    xdotool keydown Down
    for _ in $(seq 20); do
        sleep 0.5
        t=$(awk '/^Threads:/ {print $2}' /proc/"$app"/status)
        [ "$t" -gt "$threads" ] && threads=$t
    done
    xdotool keyup Down
    a1=$(cpu_ns "$app") x1=$(cpu_ns "$xvfb")
    echo "scrolling, 10 s: morva2 $(share "$a0" "$a1" 10) %, X server $(share "$x0" "$x1" 10) % of one core"
    peak=$(awk '/^VmHWM:/ {print $2}' /proc/"$app"/status)
    echo "peak resident memory $((peak / 1024)) MB, at most $threads threads"
    # The first key may only stop the scroll; Esc goes back to the menu, and once it
    # has faded in, X ends the program.
    for _ in $(seq 20); do
        kill -0 "$app" 2>/dev/null || break
        xdotool key Escape 2>/dev/null
        sleep 1
        xdotool key x 2>/dev/null
        sleep 1
    done
    wait "$app"
    app=""
    grep "^morva2: mode" err
    grep -v "^morva2: mode" err
}

visit "quiet machine"
visit "quiet machine, full screen" --fullscreen
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    hogs+=($!)
done
sleep 2
visit "every core busy ($(nproc) CPU hogs)"
