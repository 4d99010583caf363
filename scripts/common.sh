# Shared by scripts/run, scripts/test and scripts/bench: install what is missing, build the Windows and native
# configurations, and find out which Windows build this machine can run.
# shellcheck shell=bash

QUARVEL_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# build/ holds the i686 build (the product for 32-bit Windows), build/x64/ the x86_64 build (the same product for
# 64-bit Windows), build/native/ and build/fuzz/ the host builds of the portable core.
QUARVEL_BUILD_I686="$QUARVEL_SOURCE/build"
QUARVEL_BUILD_X64="$QUARVEL_SOURCE/build/x64"
QUARVEL_NATIVE_BUILD="$QUARVEL_SOURCE/build/native"
QUARVEL_FUZZ_BUILD="$QUARVEL_SOURCE/build/fuzz"
QUARVEL_JOBS=$(nproc 2>/dev/null || echo 2)

QUARVEL_PACKAGES=(wine wine32:i386 wine64 g++-mingw-w64-i686 g++-mingw-w64-x86-64 xvfb xauth googletest cmake make
                  g++ imagemagick fonts-wine x11-utils clang libclang-rt-14-dev)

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
    # The SQLite amalgamation comes from an npm package at build time: npm itself where the machine has none.
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    [ ${#missing[@]} = 0 ] && return 0
    echo "== installing: ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386 || return 1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Chooses the Windows build this machine runs: i686 where 32-bit code runs (the 32-bit Wine loader starts),
# x86_64 otherwise (kernels without 32-bit emulation). QUARVEL_WINDOWS_BUILD=i686 or x86_64 forces one.
# Sets QUARVEL_ARCH, QUARVEL_BUILD (the build folder that runs) and QUARVEL_ARCH_REASON.
quarvel_choose_build() {
    case "${QUARVEL_WINDOWS_BUILD:-}" in
    i686 | x86_64)
        QUARVEL_ARCH=$QUARVEL_WINDOWS_BUILD
        QUARVEL_ARCH_REASON="chosen by QUARVEL_WINDOWS_BUILD"
        ;;
    *)
        local answer
        if answer=$( (/usr/lib/wine/wine --version) 2>&1); then
            QUARVEL_ARCH=i686
            QUARVEL_ARCH_REASON="this machine runs 32-bit code: the 32-bit Wine loader answered $answer"
        else
            # Keep the system's reason only ("Exec format error"), not the shell's prefix.
            answer=${answer##*: }
            QUARVEL_ARCH=x86_64
            QUARVEL_ARCH_REASON="this machine runs no 32-bit code: the 32-bit Wine loader did not start (${answer:-no answer})"
        fi
        ;;
    esac
    if [ "$QUARVEL_ARCH" = i686 ]; then
        QUARVEL_BUILD=$QUARVEL_BUILD_I686
    else
        QUARVEL_BUILD=$QUARVEL_BUILD_X64
    fi
    echo "== Windows build run here: $QUARVEL_ARCH, in $QUARVEL_BUILD ($QUARVEL_ARCH_REASON)"
}

# One Windows build: the installed product tree under <folder>/Quarvel, test programs under <folder>/tests.
#   quarvel_build_windows_arch i686|x86_64
quarvel_build_windows_arch() {
    local arch=$1 folder
    if [ "$arch" = i686 ]; then folder=$QUARVEL_BUILD_I686; else folder=$QUARVEL_BUILD_X64; fi
    mkdir -p "$folder"
    echo "== building for Windows ($arch) in $folder"
    cmake -S "$QUARVEL_SOURCE" -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$QUARVEL_SOURCE/cmake/mingw-$arch.cmake" \
        >"$folder/configure.log" 2>&1 || { cat "$folder/configure.log"; return 1; }
    cmake --build "$folder" -j "$QUARVEL_JOBS"
}

# The build this machine runs (quarvel_choose_build first).
quarvel_build_windows() {
    quarvel_build_windows_arch "$QUARVEL_ARCH"
}

# Both builds' deliverables: the program and the RTF library of each, of the right kind, with the plain export
# names that the run time looks up (no decorated __stdcall names).
quarvel_check_deliverables() {
    local status=0 arch folder format file exports name
    for arch in i686 x86_64; do
        if [ "$arch" = i686 ]; then
            folder=$QUARVEL_BUILD_I686 format=pei-i386
        else
            folder=$QUARVEL_BUILD_X64 format=pei-x86-64
        fi
        for file in Quarvel8.exe ZR80RTF.dll; do
            file="$folder/Quarvel/Programmes/$file"
            if ! x86_64-w64-mingw32-objdump -f "$file" 2>/dev/null | grep -q "file format $format"; then
                echo "deliverables: $file is missing or not $format" >&2
                status=1
                continue
            fi
            exports=$(x86_64-w64-mingw32-objdump -p "$file" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')
            for name in CommandeComposante $([ "${file##*/}" = ZR80RTF.dll ] && echo pQueryProxy || echo InitCmd); do
                if ! grep -qE "\] $name\$" <<<"$exports"; then
                    echo "deliverables: $file does not export $name by that plain name" >&2
                    status=1
                fi
            done
        done
    done
    [ $status = 0 ] && echo "== deliverables: Quarvel8.exe and ZR80RTF.dll built as PE32 (i686) and PE32+ (x86_64), plain exports"
    return $status
}

# The portable core, built with the host compiler under the address and undefined-behaviour sanitizers.
quarvel_build_native() {
    mkdir -p "$QUARVEL_NATIVE_BUILD"
    echo "== building the portable core natively in $QUARVEL_NATIVE_BUILD"
    cmake -S "$QUARVEL_SOURCE" -B "$QUARVEL_NATIVE_BUILD" -DCMAKE_BUILD_TYPE=Debug \
        >"$QUARVEL_NATIVE_BUILD/configure.log" 2>&1 || { cat "$QUARVEL_NATIVE_BUILD/configure.log"; return 1; }
    cmake --build "$QUARVEL_NATIVE_BUILD" -j "$QUARVEL_JOBS"
}

# The fuzz targets of the readers of outside files, each in the room of its reader.
QUARVEL_FUZZ_TARGETS=(container_reader_fuzz container_roundtrip_fuzz rtf_fragment_fuzz ligne_commande_fuzz
                      defauts_reg_fuzz bibliotheque_fuzz droits_fuzz projet_fuzz description_fuzz
                      glossaire_fuzz etat_barres_fuzz placement_fuzz
                      recents_fuzz instructions_fuzz fichier_err_fuzz curseur_fuzz zrl_fuzz)

# The fuzz targets of the portable core's parsers, built with clang and libFuzzer.
quarvel_build_fuzz() {
    mkdir -p "$QUARVEL_FUZZ_BUILD"
    echo "== building the fuzz targets in $QUARVEL_FUZZ_BUILD"
    CC=clang CXX=clang++ cmake -S "$QUARVEL_SOURCE" -B "$QUARVEL_FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUARVEL_FUZZ=ON -DQUARVEL_FUZZ_SECONDS="${QUARVEL_FUZZ_SECONDS:-30}" \
        >"$QUARVEL_FUZZ_BUILD/configure.log" 2>&1 || { cat "$QUARVEL_FUZZ_BUILD/configure.log"; return 1; }
    cmake --build "$QUARVEL_FUZZ_BUILD" -j "$QUARVEL_JOBS" --target "${QUARVEL_FUZZ_TARGETS[@]}"
}

# The Wine environment of the build that runs here.
quarvel_wine_env() {
    "$QUARVEL_SOURCE/scripts/wine-env.sh" --root "$QUARVEL_BUILD" "$@"
}
