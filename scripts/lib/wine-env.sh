# Sourced by the scripts: a private Wine prefix and, when needed, a virtual X display,
# started and stopped together. Everything started here is stopped by wine_env_stop,
# and nothing else is touched: the Wine server is this prefix's own, the Xvfb is ours.

TESSOLAN_ROOT=${TESSOLAN_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
WINE_ENV_DIR=${TESSOLAN_WINE_DIR:-$TESSOLAN_ROOT/build/wine}

export WINEPREFIX="$WINE_ENV_DIR/prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv=d;winemenubuilder.exe=d"

_wine_env_xvfb_pid=""

# Starts a virtual display unless told to use the current one (use_current=1 and DISPLAY set).
wine_display_start() {
    local use_current=${1:-0}
    if [ "$use_current" = 1 ] && [ -n "${DISPLAY:-}" ]; then
        return 0
    fi
    local fifo display
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/tessolan-xvfb.XXXXXX")
    mkfifo "$fifo"
    # Started after the lock is taken: it must not inherit the lock, or a run killed before
    # wine_env_stop would leave it holding the lock for the next run.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 {_wine_env_lock}>&- &
    _wine_env_xvfb_pid=$!
    read -r -t 20 display <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ]; then
        echo "wine-env: the virtual display did not start" >&2
        return 1
    fi
    export DISPLAY=":$display"
}

# Makes the prefix once (about 10 s); later runs reuse it.
wine_prefix_prepare() {
    mkdir -p "$WINE_ENV_DIR"
    if [ -f "$WINEPREFIX/.tessolan-ready" ]; then
        return 0
    fi
    rm -rf "$WINEPREFIX"
    local started=$SECONDS
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.tessolan-ready"
    echo "wine-env: made a fresh Wine prefix in $((SECONDS - started)) s"
}

# Display, prefix and a running Wine server with its services, quiet on our output.
# A second run on the same prefix waits for the first to finish, so neither stops the
# other's Wine server.
wine_env_start() {
    mkdir -p "$WINE_ENV_DIR"
    exec {_wine_env_lock}>"$WINE_ENV_DIR/lock"
    if ! flock -w 1800 "$_wine_env_lock"; then
        echo "wine-env: $WINE_ENV_DIR is still in use by another run" >&2
        return 1
    fi
    wine_display_start "${1:-0}" || return 1
    wine_prefix_prepare || return 1
    # Neither the server nor the services it starts may hold the lock (see the display's).
    wineserver -p >/dev/null 2>&1 {_wine_env_lock}>&-
    wine wineboot >/dev/null 2>&1 </dev/null {_wine_env_lock}>&-
}

wine_env_stop() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "${_wine_env_lock:-}" ]; then
        exec {_wine_env_lock}>&-
        _wine_env_lock=""
    fi
    if [ -n "$_wine_env_xvfb_pid" ]; then
        kill "$_wine_env_xvfb_pid" 2>/dev/null || true
        wait "$_wine_env_xvfb_pid" 2>/dev/null || true
        _wine_env_xvfb_pid=""
    fi
}
