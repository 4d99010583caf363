// The Win32 subset that the portable core is written against: the real one on Windows, a POSIX stand-in elsewhere
// (types, constants, and a per-thread last-error code).
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <stdint.h>

// Widths match Win32, so DWORD and UINT are 32-bit unsigned and LONG is 32-bit signed on every
// platform.
typedef uint32_t DWORD;
typedef int BOOL;
typedef uint32_t UINT;
// HANDLE and HWND are plain pointers here, which is what lets INVALID_HANDLE_VALUE be the pointer
// of all one bits.
typedef void* HANDLE;
typedef void* HWND;
typedef int32_t LONG;

struct POINT {
    LONG x, y;
};
struct SIZE {
    LONG cx, cy;
};
struct RECT {
    LONG left, top, right, bottom;
};

#define TRUE 1
#define FALSE 0
// Path buffers throughout are sized to this, terminator included.
#define MAX_PATH 260
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(-1))

// Values are those of Win32, so shared code and stored flags mean the same on both platforms.
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u
#define FILE_SHARE_DELETE 0x4u
#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u

#define FILE_ATTRIBUTE_READONLY 0x1u
#define FILE_ATTRIBUTE_HIDDEN 0x2u
#define FILE_ATTRIBUTE_SYSTEM 0x4u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_ARCHIVE 0x20u
#define FILE_ATTRIBUTE_NORMAL 0x80u

// Numbered as in Win32, so a code set on one platform compares equal to the same named code on the
// other.
#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_TOO_MANY_OPEN_FILES 4u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_NO_MORE_FILES 18u
#define ERROR_WRITE_PROTECT 19u
#define ERROR_GEN_FAILURE 31u
#define ERROR_SHARING_VIOLATION 32u
#define ERROR_LOCK_VIOLATION 33u
#define ERROR_HANDLE_EOF 38u
#define ERROR_FILE_EXISTS 80u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_DISK_FULL 112u
#define ERROR_NEGATIVE_SEEK 131u
#define ERROR_DIR_NOT_EMPTY 145u
#define ERROR_BAD_PATHNAME 161u
#define ERROR_SIGNAL_PENDING 162u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_IO_PENDING 997u

DWORD GetLastError();
void SetLastError(DWORD code);
// The Win32 code closest to a POSIX errno value.
DWORD ErrorFromErrno(int error);
#endif
