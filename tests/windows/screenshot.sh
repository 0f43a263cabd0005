#!/usr/bin/env bash
# Photographs the Windows front end under wine on a virtual display, in the
# prefix of the Windows checks (IPA P-Gothic for "ＭＳ Ｐゴシック", wine's
# virtual desktop drawing the captions):
#   tests/windows/screenshot.sh [MINGW_BUILD_DIR] [OUT_DIR] [DPI...]
# writes OUT_DIR/dialog.png, dialog-custom.png, menu.png (the window menu
# with the about entry), about.png, message.png, open.png and save.png (the
# file dialogs) and drop.png (a file dropped on the dialog). MINGW_BUILD_DIR defaults to build-mingw64, OUT_DIR to
# MINGW_BUILD_DIR/screenshots. Each DPI (the prefix's LogPixels; default
# 96, the one of the checks) gets its set of pictures, named
# dialog-144dpi.png and so on for any but 96: e.g. "96 120 144 192".
# TRELK_WINE_THEME=light draws the controls in wine's own visual style
# instead of the classic look. Build the targets Trelk_Dump, trelk_conv
# and trelk_frontend_check first. Needs xvfb, xdotool, imagemagick and
# wine64.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$(cd "${1:-build-mingw64}" && pwd)
out=${2:-$build/screenshots}
check=$build/bin/trelk_frontend_check.exe
[ -f "$check" ] || { echo "no $check: build trelk_frontend_check first" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

shift $(($# < 2 ? $# : 2))
dpis=("${@:-96}")

if [ -z "${TRELK_SCREENSHOT_INNER:-}" ]; then
    # Room for wine's desktop at 192 DPI.
    TRELK_SCREENSHOT_INNER=1 exec xvfb-run -a -s "-screen 0 1400x1400x24" "$0" "$build" "$out" \
        "${dpis[@]}"
fi

loader=/usr/lib/wine/wine64
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
unset WINEARCH
bash tests/windows/prefix.sh "$loader"
work=$(mktemp -d)
trap 'WINEPREFIX=$WINEPREFIX wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

winpath() { printf 'Z:%s' "${1//\//\\}"; }

# The prefix at this DPI, with a desktop that grows with it and the theme
# asked for; the server is stopped, so that every window starts anew with
# them. The prefix's own settings (prefix.sh) are 96 DPI and no theme.
set_display() {  # set_display DPI
    local dpi=$1 size=$((640 * $1 / 96))
    local themes='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
    "$loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    "$loader" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "${size}x$size" /f \
        >/dev/null 2>&1
    if [ "${TRELK_WINE_THEME:-}" = light ]; then
        "$loader" reg add "$themes" /v ThemeActive /d 1 /f >/dev/null 2>&1
        "$loader" reg add "$themes" /v DllName /f \
            /d 'C:\windows\resources\themes\light\light.msstyles' >/dev/null 2>&1
        "$loader" reg add "$themes" /v ColorName /d Blue /f >/dev/null 2>&1
        "$loader" reg add "$themes" /v SizeName /d NormalSize /f >/dev/null 2>&1
    else
        "$loader" reg add "$themes" /v ThemeActive /d 0 /f >/dev/null 2>&1
    fi
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
}

shoot() {  # shoot NAME POSE [KEYS]: the pose, keys typed, as OUT_DIR/NAME.png
    local name=$1 pose=$2 keys=${3:-} dir=$work/$1
    mkdir -p "$dir"
    "$loader" "$check" --pose "$pose" "$(winpath "$build/bin")" "$(winpath "$dir")" &
    local pid=$!
    for _ in $(seq 300); do
        [ -e "$dir/ready" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -e "$dir/ready" ]; then
        echo "the pose $pose did not come up" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    # The virtual desktop is the one window wine shows on the display; keys
    # typed there go to the active window.
    local desktop
    desktop=$(xdotool search --name 'Wine desktop' | head -n1)
    if [ -n "$keys" ]; then
        xdotool windowfocus --sync "$desktop" key --window "$desktop" "$keys"
        sleep 0.5
    fi
    import -window "$desktop" "$out/$name.png"
    touch "$dir/done"
    wait "$pid" || true
    echo "$out/$name.png"
}

for dpi in "${dpis[@]}"; do
    set_display "$dpi"
    suffix=""
    [ "$dpi" = 96 ] || suffix=-${dpi}dpi
    shoot "dialog$suffix" dialog
    shoot "dialog-custom$suffix" custom
    shoot "menu$suffix" dialog alt+space
    shoot "about$suffix" about
    shoot "message$suffix" message
    shoot "open$suffix" open
    shoot "save$suffix" save
    shoot "drop$suffix" drop
done
# Back to the settings of the checks.
bash tests/windows/prefix.sh "$loader"
