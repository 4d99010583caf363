# Checks a downloaded file against the SHA-256 this build was checked with; a file that differs is removed and the
# build stops. Usage: cmake -DFILE=<path> -DSHA256=<hex> -P VerifieEmpreinte.cmake
file(SHA256 "${FILE}" actual)
if(NOT actual STREQUAL SHA256)
    file(REMOVE "${FILE}")
    message(FATAL_ERROR "${FILE}: SHA-256 ${actual}, expected ${SHA256}: not the package this build was checked with")
endif()
