# Sourced by the test scripts that open real windows. start_virtual_display starts an
# X server of the test's own and exports DISPLAY; it skips the test (exit $skip) where
# Xvfb is missing. The caller has defined fail(), skip and work (its own folder), and
# kills "$xvfb" when it ends.
start_virtual_display() {
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit "$skip"; }
    # Xvfb picks a free display number and writes it to fd 3 once it is ready.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -1 "$work/display")"
}
