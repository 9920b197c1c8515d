# Sourced by the test scripts that open real windows, after they set skip (the code
# for a skipped test). It gives them a folder of their own, $work, removed at exit
# together with the program ($app) and the X server ($xvfb) they started.
# start_virtual_display starts that X server and exports DISPLAY; it skips the test
# where Xvfb is missing; its screen is $xvfb_screen if set (else 1280x1024x24).
# The caller defines fail().
work=$(mktemp -d)
# The program keeps its window's size in the config folder: one of the test's own.
export XDG_CONFIG_HOME="$work/config"
app=""
xvfb=""
end_window_test() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap end_window_test EXIT

start_virtual_display() {
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit "$skip"; }
    # Xvfb picks a free display number and writes it to fd 3 once it is ready.
    Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -1 "$work/display")"
}
