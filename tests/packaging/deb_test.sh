#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` builds one package with the installed files and runtime dependencies that cover
# every shared library its programs load (checked with dpkg-shlibdeps when it is there).
# Usage: deb_test.sh BUILD_DIR WITH_WINDOW(0|1)
source "$(dirname "$0")/test_lib.sh"
build=$1 window=$2
scratchFolder
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack failed"; }
packages=("$scratch"/out/wayquill_*.deb)
[[ ${#packages[@]} == 1 && -f ${packages[0]} ]] || fail "not one wayquill_*.deb: ${packages[*]}"
deb=${packages[0]}
[[ $(basename "$deb") == "wayquill_1.0-1_$(dpkg --print-architecture).deb" ]] ||
    fail "unexpected package file name $(basename "$deb")"
[[ $(dpkg-deb -f "$deb" Package) == wayquill && $(dpkg-deb -f "$deb" Version) == 1.0-1 ]] ||
    fail "wrong package name or version"

diff -u <(expectedFiles "$window" | sed 's|^|usr/|') \
        <(dpkg-deb -c "$deb" | awk '$1 ~ /^[-l]/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "package files differ from installed_files.txt (-: expected, +: packaged)"

depends=$(dpkg-deb -f "$deb" Depends)
# Names of the packages in a dependency field, one a line.
names() { tr ',|' '\n\n' <<< "$1" | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u; }
dpkg-deb -x "$deb" "$scratch/tree"
# libzip is loaded when the first zipped terrain tile is read, never linked: linked, it would load
# OpenSSL's libcrypto into every run. So dpkg-shlibdeps cannot see it, and Depends names it.
for program in "$scratch"/tree/usr/bin/*; do
    ! readelf -d "$program" | grep -q 'NEEDED.*\[libzip\.so' ||
        fail "$(basename "$program") links libzip"
done
names "$depends" | grep -qx libzip4 || fail "Depends lacks libzip4: $depends"
# GDAL likewise: only the elevation models' module links it, loaded when a run needs a model.
for program in "$scratch"/tree/usr/bin/*; do
    ! readelf -d "$program" | grep -q 'NEEDED.*\[libgdal\.so' ||
        fail "$(basename "$program") links GDAL"
done
[[ -f $scratch/tree/usr/lib/wayquill/wayquill-gdal.so ]] || fail "the package lacks the GDAL module"
if [[ $window == 1 ]]; then
    # Loaded at run time, so invisible to dpkg-shlibdeps.
    for needed in qt6-qpa-plugins libpugixml1v5; do
        names "$depends" | grep -qx "$needed" || fail "Depends lacks $needed: $depends"
    done
fi
if ! command -v dpkg-shlibdeps > /dev/null; then
    echo "dpkg-shlibdeps missing: libraries not compared"
    exit 77
fi
mkdir -p "$scratch/shlibs/debian"
printf 'Source: wayquill\n\nPackage: wayquill\nArchitecture: any\n' > "$scratch/shlibs/debian/control"
found=$(cd "$scratch/shlibs" && dpkg-shlibdeps -O "$scratch"/tree/usr/bin/* "$scratch"/tree/usr/lib/wayquill/*.so 2> /dev/null | sed 's/^shlibs:Depends=//')
[[ -n $found ]] || fail "dpkg-shlibdeps found nothing"
# A sanitizer build needs its runtime libraries; such a package is for testing only.
for name in $(names "$found" | grep -Ev '^lib(asan|ubsan)[0-9]+$'); do
    names "$depends" | grep -qx "$name" || fail "Depends lacks $name (dpkg-shlibdeps: $found)"
done
echo "package $(basename "$deb"): ok"
