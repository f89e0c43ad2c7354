# Shared by the README's two commands: where things are, the virtual display and
# the project's own Wine prefix. Source it; it defines functions and variables only.

TARVELO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TARVELO_BUILD=${TARVELO_BUILD:-$TARVELO_ROOT/build}

# CMake's configure arguments for one of the three configurations (scripts/build.sh), in the
# array config_args: the release check builds with exactly the same ones.
set_config_args() {
  config_args=(-G Ninja -DTARVELO_WERROR=ON)
  case "$1" in
    native) config_args+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARVELO_SANITIZE=ON -DTARVELO_FUZZ=ON) ;;
    win64)  config_args+=(-DCMAKE_TOOLCHAIN_FILE="$TARVELO_ROOT/cmake/toolchain-x86_64.cmake") ;;
    win32)  config_args+=(-DCMAKE_TOOLCHAIN_FILE="$TARVELO_ROOT/cmake/toolchain-i686.cmake" -DCMAKE_BUILD_TYPE=Release) ;;
    *) echo "unknown configuration: $1" >&2; return 2 ;;
  esac
}

# Debian's wine64 package: the loader is called directly, never through the `wine`
# wrapper script, which picks the 32-bit loader whenever wine32 is installed.
wine_loader() {
  local loader
  loader=$(dpkg -L wine64 2>/dev/null | grep -E '/wine64$' | head -n 1)
  [ -x "$loader" ] || { echo "wine64 loader not found (is Debian's wine64 installed?)" >&2; return 1; }
  echo "$loader"
}

wine_server() {
  dirname "$(wine_loader)" | sed 's|$|/wineserver64|'
}

export_wine_env() {
  export WINEPREFIX=${WINEPREFIX:-$TARVELO_BUILD/wineprefix}
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
  WINELOADER=$(wine_loader) || return 1
  WINESERVER=$(wine_server)
  export WINELOADER WINESERVER
}

# Starts Xvfb on the first free display number and exports DISPLAY.
start_xvfb() {
  local n
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$TARVELO_BUILD/xvfb.log" 2>&1 &
    TARVELO_XVFB_PID=$!
    local tries
    for tries in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$TARVELO_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "could not start Xvfb" >&2
  return 1
}

stop_xvfb() {
  [ -n "${TARVELO_XVFB_PID:-}" ] && kill "$TARVELO_XVFB_PID" 2>/dev/null
  TARVELO_XVFB_PID=
}

# Creates the prefix on first use and keeps its server running while tests run: the
# persistent server starts first, then wineboot, with its output in a file, since Wine's
# background services inherit the standard output of the first process of a prefix and
# would hold a pipe open.
start_wine_prefix() {
  export_wine_env || return 1
  mkdir -p "$TARVELO_BUILD" "$WINEPREFIX"
  # -p fails when a server already runs for this prefix, which serves as well.
  "$WINESERVER" -p 2>/dev/null || true
  # Making a prefix under qemu-i386 now and then fails in one of the programs that wineboot
  # starts ("ShellExecuteEx failed: Internal error"), the prefix itself whole; wineboot run
  # again on it ends well.
  "$WINELOADER" wineboot -i >"$TARVELO_BUILD/wineboot.log" 2>&1 </dev/null ||
    "$WINELOADER" wineboot -i >>"$TARVELO_BUILD/wineboot.log" 2>&1 </dev/null || {
    echo "wineboot failed twice: see $TARVELO_BUILD/wineboot.log" >&2
    return 1
  }
  # Wine closes the desktop when no program of the prefix has run for a few seconds, and from
  # then on every window program waits many seconds for it. A command prompt that reads from
  # this shell keeps the desktop open; it ends when the shell closes its end or exits.
  exec {TARVELO_DESKTOP_KEEPER}> >("$WINELOADER" cmd.exe >/dev/null 2>&1)
}

stop_wine_prefix() {
  if [ -n "${TARVELO_DESKTOP_KEEPER:-}" ]; then
    exec {TARVELO_DESKTOP_KEEPER}>&-
    unset TARVELO_DESKTOP_KEEPER
  fi
  [ -n "${WINESERVER:-}" ] && "$WINESERVER" -k 2>/dev/null
  return 0
}

# Who draws the window frames: "own" lets Wine draw them itself, as on a bare virtual display,
# where Wine would otherwise wait two seconds for a window manager at every destroyed window;
# "manager" leaves them to the desktop's window manager.
set_wine_frames() {
  if [ "$1" = own ]; then
    "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  else
    "$WINELOADER" reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1
  fi
  return 0
}
