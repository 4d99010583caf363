# Shared by scripts/run and scripts/test: install what is missing, build the Windows and native configurations.
# shellcheck shell=bash

QUARVEL_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUARVEL_BUILD="$QUARVEL_SOURCE/build"
QUARVEL_NATIVE_BUILD="$QUARVEL_BUILD/native"
QUARVEL_JOBS=$(nproc 2>/dev/null || echo 2)

QUARVEL_PACKAGES=(wine wine32:i386 g++-mingw-w64-i686 xvfb xauth googletest cmake make g++ imagemagick fonts-wine
                  x11-utils clang libclang-rt-14-dev)

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Installs the Debian packages that are missing; nothing is fetched when all are there.
quarvel_install() {
    local missing=()
    local package
    for package in "${QUARVEL_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} = 0 ] && return 0
    echo "== installing: ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386 || return 1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The Windows build: the installed product tree under build/Quarvel, test programs under build/tests.
quarvel_build_windows() {
    echo "== building for Windows (i686) in $QUARVEL_BUILD"
    cmake -S "$QUARVEL_SOURCE" -B "$QUARVEL_BUILD" -DCMAKE_TOOLCHAIN_FILE="$QUARVEL_SOURCE/cmake/mingw-i686.cmake" \
        >"$QUARVEL_BUILD.configure.log" 2>&1 || { cat "$QUARVEL_BUILD.configure.log"; return 1; }
    cmake --build "$QUARVEL_BUILD" -j "$QUARVEL_JOBS"
}

# The portable core, built with the host compiler under the address and undefined-behaviour sanitizers.
quarvel_build_native() {
    echo "== building the portable core natively in $QUARVEL_NATIVE_BUILD"
    cmake -S "$QUARVEL_SOURCE" -B "$QUARVEL_NATIVE_BUILD" -DCMAKE_BUILD_TYPE=Debug \
        >"$QUARVEL_NATIVE_BUILD.configure.log" 2>&1 || { cat "$QUARVEL_NATIVE_BUILD.configure.log"; return 1; }
    cmake --build "$QUARVEL_NATIVE_BUILD" -j "$QUARVEL_JOBS"
}

# The fuzz targets of the portable core's parsers, built with clang and libFuzzer.
QUARVEL_FUZZ_BUILD="$QUARVEL_BUILD/fuzz"
quarvel_build_fuzz() {
    echo "== building the fuzz targets in $QUARVEL_FUZZ_BUILD"
    CC=clang CXX=clang++ cmake -S "$QUARVEL_SOURCE" -B "$QUARVEL_FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUARVEL_FUZZ=ON -DQUARVEL_FUZZ_SECONDS="${QUARVEL_FUZZ_SECONDS:-30}" \
        >"$QUARVEL_FUZZ_BUILD.configure.log" 2>&1 || { cat "$QUARVEL_FUZZ_BUILD.configure.log"; return 1; }
    cmake --build "$QUARVEL_FUZZ_BUILD" -j "$QUARVEL_JOBS" --target container_reader_fuzz container_roundtrip_fuzz \
        rtf_fragment_fuzz
}

quarvel_wine_env() {
    "$QUARVEL_SOURCE/scripts/wine-env.sh" --root "$QUARVEL_BUILD" "$@"
}
