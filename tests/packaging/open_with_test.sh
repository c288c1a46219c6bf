#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# After an install, the desktop offers Wayquill for JSON files: with the data folders pointed at
# the install alone, update-desktop-database registers the entry for application/json, and gio and
# xdg-mime (each that is there) name it. Skipped when the tools are missing.
# Usage: open_with_test.sh BUILD_DIR
source "$(dirname "$0")/test_lib.sh"
build=$1
command -v update-desktop-database > /dev/null ||
    { echo "SKIP: update-desktop-database missing (desktop-file-utils)"; exit 77; }
tools=()
command -v gio > /dev/null && tools+=(gio)
command -v xdg-mime > /dev/null && tools+=(xdg-mime)
[[ ${#tools[@]} -gt 0 ]] || { echo "SKIP: neither gio (libglib2.0-bin) nor xdg-mime (xdg-utils)"; exit 77; }

scratchFolder
cmake --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log" ||
    { cat "$scratch/install.log"; fail "cmake --install failed"; }
applications=$scratch/prefix/share/applications
update-desktop-database "$applications" || fail "update-desktop-database failed"
grep -qx 'application/json=wayquill.desktop;\?' "$applications/mimeinfo.cache" ||
    fail "mimeinfo.cache does not list wayquill.desktop for application/json: $(cat "$applications/mimeinfo.cache")"

# Only the install counts: no user or system choices, no desktop's own tools. Its bin folder is
# on the path, since gio skips an entry whose program it cannot find.
mkdir -p "$scratch/data-home" "$scratch/config-home" "$scratch/config-dirs"
desktopFree() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
        XDG_DATA_HOME="$scratch/data-home" XDG_DATA_DIRS="$scratch/prefix/share" \
        XDG_CONFIG_HOME="$scratch/config-home" XDG_CONFIG_DIRS="$scratch/config-dirs" \
        HOME="$scratch" PATH="$scratch/prefix/bin:$PATH" GIO_USE_VFS=local "$@"
}
for tool in "${tools[@]}"; do
    case $tool in
        gio) answer=$(desktopFree gio mime application/json 2>&1) || fail "gio mime: $answer" ;;
        xdg-mime) answer=$(desktopFree xdg-mime query default application/json 2>&1) ||
            fail "xdg-mime: $answer" ;;
    esac
    grep -q 'wayquill\.desktop' <<< "$answer" || fail "$tool does not name wayquill.desktop: $answer"
    echo "$tool: $answer"
done
echo "open with Wayquill: ok"
