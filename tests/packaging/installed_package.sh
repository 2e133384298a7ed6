#!/usr/bin/env bash
# Builds the .deb from a finished build, checks what it holds and what it asks
# for, unpacks it into a temporary root and starts the program from there, with
# a probe of the tests' own preloaded, until the sign-in screen has answered.
# A second start must then bring the first one's window back instead of opening.
#   installed_package.sh BUILD_DIR PROBE_LIBRARY APP_ID
set -euo pipefail
build=$1 probe=$2 app_id=$3

work=$(mktemp -d)
first=
cleanup() {
  [[ -z $first ]] || kill "$first" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
debs=("$work"/out/*.deb)
((${#debs[@]} == 1)) || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

# Dependencies read from the binary's libraries, and what the desktop integration uses.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6network6 libqt6svg6 libqt6keychain1 libcurl4 libicu72 libsecret-1-0 libglib2.0-0; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-wayland xdg-utils; do
  [[ $recommends == *"$package"* ]] || fail "Recommends lacks $package: $recommends"
done

# Exactly the program and its desktop files: never the sandbox backend or its accounts.
root=$work/root
dpkg-deb -x "$deb" "$root"
expected="./usr/bin/tolvane-telecaller
./usr/lib/tolvane-telecaller/libtolvane-transport.so
./usr/share/applications/$app_id.desktop
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/icons/hicolor/48x48/apps/$app_id.png
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/metainfo/$app_id.metainfo.xml"
found=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
[[ $found == "$expected" ]] || fail "the package holds"$'\n'"$found"$'\n'"instead of"$'\n'"$expected"
for size in 48 128; do
  file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size} px icon is not a ${size} x ${size} PNG"
done
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null

# A user's first start: nothing configured, neither by the user nor system-wide.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
[[ ! -e /etc/xdg/Tolvane/telecaller.conf ]] || fail "this machine configures a backend system-wide"
program=$root/usr/bin/tolvane-telecaller
TOLVANE_PROBE_AWAIT_FRONT=1 QT_QPA_PLATFORM=offscreen LD_PRELOAD=$probe "$program" >"$work/first.log" 2>&1 &
first=$!
until grep -q "^window: minimised" "$work/first.log"; do
  kill -0 "$first" 2>/dev/null || { cat "$work/first.log"; fail "the program ended before its sign-in screen answered"; }
  sleep 0.2
done
QT_QPA_PLATFORM=offscreen timeout 60 "$program" >"$work/second.log" 2>&1 ||
  { cat "$work/second.log"; fail "the second start did not end by itself"; }
status=0
wait "$first" || status=$?
first=
cat "$work/first.log"
((status == 0)) || fail "the first start ended with status $status"

startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")
expect_line() {
  grep -qxF "$1" "$work/first.log" || fail "the program did not report: $1"
}
expect_line "window title: Tolvane Telecaller Desktop"
expect_line "window icon: set"
expect_line "window class: $startup_wm_class"
expect_line "desktop file: $app_id"
expect_line "screen: sign-in"
grep -q "^sign-in answer: No backend is configured" "$work/first.log" || fail "the sign-in did not say that no backend is configured"
expect_line "window: brought to front"

# Where the window stood is kept in the configuration, never in the session file.
grep -q "^geometry=" "$XDG_CONFIG_HOME/Tolvane/telecaller.conf" || fail "the window's placement was not kept"
! grep -qs "geometry" "$XDG_CONFIG_HOME/Tolvane/telecaller-session.conf" || fail "the window's placement went into the session file"
# With a backend configured, a sign-in loads the installed transport module and
# reaches for the backend (here a port where nothing listens).
printf '[backend]\napiBaseUrl=https://127.0.0.1:9\n' >"$XDG_CONFIG_HOME/Tolvane/telecaller.conf"
QT_QPA_PLATFORM=offscreen LD_PRELOAD=$probe timeout 60 "$program" >"$work/configured.log" 2>&1 ||
  { cat "$work/configured.log"; fail "the start with a backend configured did not end by itself"; }
grep -q "^sign-in answer: Could not reach the backend" "$work/configured.log" ||
  { cat "$work/configured.log"; fail "the sign-in did not reach for the configured backend"; }
echo "the installed package starts on its sign-in screen and signs in through its transport module"
