#!/usr/bin/env bash
# The Wine world of one build folder: a prefix of the build's width (32-bit for the i686 build, 64-bit for the
# x86_64 one, as written by the build in <build>/wine-arch), a French locale, a private virtual display and a
# persistent wineserver, all kept under <build>/wine and never the user's own prefix, home or display.
#
#   wine-env.sh --root BUILD setup          create what is missing (prefix, display, server)
#   wine-env.sh --root BUILD run PROG ARGS  setup, then run a Windows program and pass its exit code on
#   wine-env.sh --root BUILD shell CMD ARGS setup, then run a Linux command inside that environment
#   wine-env.sh --root BUILD own-display PROG ARGS   run a program on the caller's own DISPLAY
#   wine-env.sh --root BUILD teardown       end the server and the display
set -u

root=""
if [ "${1:-}" = "--root" ]; then
    root=$2
    shift 2
fi
[ -n "$root" ] || { echo "wine-env: --root BUILD is required" >&2; exit 2; }
root=$(cd "$root" && pwd)
state="$root/wine"
mkdir -p "$state/home"

arch=win32
[ -f "$root/wine-arch" ] && arch=$(cat "$root/wine-arch")
export WINEPREFIX="$state/prefix"
export WINEARCH=$arch
if [ "$arch" = win64 ]; then
    # Debian's wine wrapper picks the 32-bit loader whenever it is installed, even where it cannot run: the
    # 64-bit loader and server are called by name, for this script and for every command it starts.
    bin="$state/bin"
    if [ ! -x "$bin/wineboot" ]; then
        mkdir -p "$bin"
        for tool in wine:wine64 wineserver:wineserver64 wineboot:'wine64 wineboot.exe'; do
            # Written aside and moved into place: several tests may start at once.
            printf '#!/bin/sh\nexec /usr/lib/wine/%s "$@"\n' "${tool#*:}" >"$bin/${tool%%:*}.$$"
            chmod +x "$bin/${tool%%:*}.$$"
            mv -f "$bin/${tool%%:*}.$$" "$bin/${tool%%:*}"
        done
    fi
    export PATH="$bin:$PATH"
    export WINELOADER=/usr/lib/wine/wine64
    export WINESERVER=/usr/lib/wine/wineserver64
fi
export WINEDEBUG=${QUARVEL_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export HOME="$state/home"
export XDG_CONFIG_HOME="$state/home/.config"
export XDG_DATA_HOME="$state/home/.local/share"
export XDG_CACHE_HOME="$state/home/.cache"
unset WAYLAND_DISPLAY

# Wine with ANSI code page 1252, OEM 850 and the French user locale, without needing the glibc locale (set only
# on Wine's commands: the shell itself would complain about a locale that is not generated).
wine() { env LC_ALL=fr_FR.UTF-8 wine "$@"; }
wineboot() { env LC_ALL=fr_FR.UTF-8 wineboot "$@"; }

xvfb_alive() {
    [ -f "$state/xvfb.pid" ] && [ -f "$state/display" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null
}

start_xvfb() {
    rm -f "$state/display" "$state/xvfb.pid"
    local fifo="$state/displayfd"
    rm -f "$fifo"
    mkfifo "$fifo"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" </dev/null >/dev/null 2>&1 &
    echo $! >"$state/xvfb.pid"
    local num
    read -r -t 20 num <"$fifo" || true
    rm -f "$fifo"
    if [ -z "${num:-}" ]; then
        echo "wine-env: the virtual display did not start" >&2
        return 1
    fi
    echo ":$num" >"$state/display"
}

create_prefix() {
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1
    # Caption buttons are drawn with Marlett.
    if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
        cp -f /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    fi
    # A crash must end the process with an error code, not open a debugger window.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    # Every program runs in one virtual desktop as large as the display: Wine draws the window frames there, as
    # a window manager would, and a driver sees the same windows as the program it drives.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f </dev/null >/dev/null 2>&1
    wineserver -k </dev/null >/dev/null 2>&1
    touch "$WINEPREFIX/.quarvel-ready"
}

# The installed product sits on its own drive Q:, as on a machine where it was installed on a drive of its own:
# its folders, the projects folder made on the root's drive, everything stays inside the build folder.
map_product_drive() {
    mkdir -p "$root/Quarvel"
    [ "$(readlink "$WINEPREFIX/dosdevices/q:" 2>/dev/null)" = "$root/Quarvel" ] ||
        ln -sfn "$root/Quarvel" "$WINEPREFIX/dosdevices/q:"
}

setup_locked() {
    local fresh_display=0
    if ! xvfb_alive; then
        # A server that outlived its display slows every later window: end it with the display.
        wineserver -k </dev/null >/dev/null 2>&1
        rm -f "$state/server.ok"
        start_xvfb || return 1
        fresh_display=1
    fi
    export DISPLAY=$(cat "$state/display")
    if [ ! -f "$WINEPREFIX/.quarvel-ready" ]; then
        rm -rf "$WINEPREFIX"
        create_prefix
        rm -f "$state/server.ok"
    fi
    map_product_drive
    if [ ! -f "$state/server.ok" ] || [ $fresh_display = 1 ]; then
        # The server and Wine's background processes must not hold any caller's pipes.
        wineserver -p </dev/null >/dev/null 2>&1
        wine cmd /c exit </dev/null >/dev/null 2>&1
        touch "$state/server.ok"
    fi
}

setup() {
    if xvfb_alive && [ -f "$WINEPREFIX/.quarvel-ready" ] && [ -f "$state/server.ok" ] &&
        [ -L "$WINEPREFIX/dosdevices/q:" ]; then
        export DISPLAY=$(cat "$state/display")
        return 0
    fi
    exec 9>"$state/lock"
    flock 9
    setup_locked
    local rc=$?
    flock -u 9
    exec 9>&-
    return $rc
}

teardown() {
    exec 9>"$state/lock"
    flock 9
    wineserver -k </dev/null >/dev/null 2>&1
    if [ -f "$state/xvfb.pid" ]; then
        kill "$(cat "$state/xvfb.pid")" 2>/dev/null
    fi
    rm -f "$state/xvfb.pid" "$state/display" "$state/server.ok"
}

cmd=${1:-}
shift || true
case "$cmd" in
setup)
    setup
    ;;
run)
    setup || exit 1
    exec env LC_ALL=fr_FR.UTF-8 wine "$@"
    ;;
shell)
    setup || exit 1
    exec env LC_ALL=fr_FR.UTF-8 "$@"
    ;;
own-display)
    # The caller's display: the server of the private display must not be reused.
    teardown
    [ -f "$WINEPREFIX/.quarvel-ready" ] || create_prefix
    map_product_drive
    exec env LC_ALL=fr_FR.UTF-8 wine "$@"
    ;;
teardown)
    teardown
    ;;
*)
    echo "wine-env: unknown command '$cmd' (setup, run, shell, teardown)" >&2
    exit 2
    ;;
esac
