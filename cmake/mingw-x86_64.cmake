# Cross toolchain: 64-bit Windows with mingw-w64 (posix thread flavour, so std::thread and std::mutex exist).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOL_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
