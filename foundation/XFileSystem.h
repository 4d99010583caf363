// Functions over the file system. Each runs with critical-error boxes suppressed and leaves the failing call's
// last-error code readable by the caller. 1 for success, 0 for failure unless stated.
#pragma once

#include <stdint.h>

#include "XPlatform.h"
#include "XString.h"

// A file's modification time in local time.
struct XDateTime {
    uint16_t year, month, day, hour, minute, second, millisecond;
};

// One search over a directory, with the attributes an entry must have and must not have.
struct CXFileFind {
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD required = 0;
    DWORD excluded = 0;
    char name[MAX_PATH] = "";
    DWORD attributes = 0;
#ifndef _WIN32
    void* directory = nullptr;  // The open directory stream.
    char folder[MAX_PATH] = "";
    char pattern[MAX_PATH] = "";
#endif
};

int XDeleteFile(const char* name);
// Deletes, clearing the read-only attribute when that is what refused it.
int XDeleteFileForce(const char* name);
// Destination first.
int XMoveFile(const char* destination, const char* source);
// Destination first; an existing destination is overwritten.
int XCopyFile(const char* destination, const char* source);
// Destination first: source takes the place of destination in one step (an existing destination is replaced;
// a reader sees the old file or the new one, never a part of either).
int XReplaceFile(const char* destination, const char* source);
int XExists(const char* path);
int XIsFile(const char* path);
int XIsDirectory(const char* path);
int XGetAttributes(DWORD* attributes, const char* path);
int XSetAttributes(const char* path, DWORD attributes);
// Creates every missing level of path.
int XCreateDirectoryPath(const char* path);
// Size of a regular file, -1 when absent or not a regular file.
int64_t XFileSize(const char* path);
int XFileTime(const char* path, XDateTime* out);

int XFindFirst(const char* pattern, CXFileFind* find, DWORD required, DWORD excluded);
int XFindNext(CXFileFind* find);
void XFindClose(CXFileFind* find);
// callback(full name, context) for every match in directory, then in each subdirectory, depth first; 0 as soon as
// the callback answers 0.
typedef int (*XFindCallback)(const char* fullName, void* context);
int XFindFilesRecursive(const char* directory, const char* pattern, XFindCallback callback, void* context);

// out holds MAX_PATH + 1 bytes.
int XTempDirectory(char* out);
int XTempFileName(char* out, const char* directory, const char* prefix);
int XNewTempFile(char* out, const char* prefix);

bool XSamePath(const char* a, const char* b);
bool XSameDirectory(const char* a, const char* b);
// Any output may be null.
void XSplitPath(const char* path, CXString* drive, CXString* directory, CXString* name, CXString* extension);
int XChangeExtension(char* path, int capacity, const char* extension);
int XMakeRelativePath(CXString& out, const char* path, const char* base, bool strict);
int XMakeAbsolutePath(CXString& out, const char* relative, const char* base);
void XAddBackslash(CXString& path);
// Removes every trailing backslash and slash; returns the new length.
int XStripSeparators(char* path);

#ifdef _WIN32
// The system's folder picker; 1 when a folder was chosen (its path in out).
int XBrowseForFolder(char* out,
                     int capacity,
                     HWND owner,
                     const char* initialFolder,
                     const char* rootFolder,
                     const char* title,
                     const char* prompt,
                     bool computers);
#endif
