// Path texts: splitting, extensions, relative and absolute forms. Pure text work, the same on every platform.
#include <string.h>

#include "Mbcs.h"
#include "Normalize.h"
#include "TextUtils.h"
#include "XFileSystem.h"

namespace {

#ifdef _WIN32
const char kSeparator = '\\';
#else
const char kSeparator = '/';
#endif

// Both kinds of separator are accepted on every platform, whatever kSeparator is.
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Upper-cased and right-trimmed, for comparisons.
CXString ComparisonForm(const char* path) {
    // Upper-casing goes byte by byte through gUpperTable in place; the length stays the same until
    // the trim. Separators are not unified, so "C:\A" and "C:/A" still compare different.
    CXString form(path ? path : "");
    char* text = const_cast<char*>(form.Text());
    for (char* p = text; *p; ++p)
        *p = static_cast<char>(gUpperTable[static_cast<unsigned char>(*p)]);
    TrimRight(text);
    return form;
}

bool StartsWith(const char* text, const char* prefix) {
    // An empty prefix matches any text.
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// base without its last level: "C:\A\B\" gives "C:\A\"; false when nothing is left to strip.
bool StripLevel(CXString& base) {
    int length = base.Length();
    const char* text = base.Text();
    // Only the backslash counts as a level separator here. Stepping by CharLength keeps a trail
    // byte of a double-byte character from being taken as one. "C:\" drops its trailing backslash,
    // finds none left and gives false.
    if (length > 0 && text[length - 1] == '\\')
        --length;
    int cut = -1;
    for (int i = 0; i < length; i += CharLength(text + i)) {
        if (text[i] == '\\')
            cut = i;
    }
    if (cut < 0)
        return false;
    base.AssignN(text, cut + 1);
    return true;
}

}  // namespace

// Compares case-blind through the upper-case table, ignoring trailing blanks. Null counts as
// empty.
bool XSamePath(const char* a, const char* b) {
    return strcmp(ComparisonForm(a).Text(), ComparisonForm(b).Text()) == 0;
}

// Drops one trailing backslash from each side first, so "C:\A\" and "c:\a" count as the same
// directory.
bool XSameDirectory(const char* a, const char* b) {
    CXString left(a ? a : ""), right(b ? b : "");
    if (left.Length() > 0 && left.Text()[left.Length() - 1] == '\\')
        left = left.Left(left.Length() - 1);
    if (right.Length() > 0 && right.Text()[right.Length() - 1] == '\\')
        right = right.Left(right.Length() - 1);
    return XSamePath(left.Text(), right.Text());
}

void XSplitPath(const char* path, CXString* drive, CXString* directory, CXString* name, CXString* extension) {
    if (path == nullptr)
        path = "";
    int length = static_cast<int>(strlen(path));
    int driveEnd = 0;
    // The lead-byte test keeps a double-byte character whose second byte is ':' from being read as
    // a drive letter.
    if (length >= 2 && path[1] == ':' && !IsLeadByte(static_cast<unsigned char>(path[0]))) {
        driveEnd = 2;
    } else if (length >= 2 && ((path[0] == '\\' && path[1] == '\\') || (path[0] == '/' && path[1] == '/'))) {
        // A network name: server and share, up to the separator that follows the share.
        int serverEnd = -1;
        for (int i = 2; i < length && serverEnd < 0; i += CharLength(path + i))
            if (IsSeparator(path[i]))
                serverEnd = i;
        // A network name with no separator after the server is all drive. In "\\srv\share\x.txt",
        // serverEnd is 5 and the drive ends at 11, giving the drive "\\srv\share", the directory
        // "\", the name "x" and the extension ".txt".
        driveEnd = length;
        if (serverEnd >= 0) {
            for (int i = serverEnd + 1; i < length; i += CharLength(path + i)) {
                if (IsSeparator(path[i])) {
                    driveEnd = i;
                    break;
                }
            }
        }
    }
    int directoryEnd = driveEnd;  // One past the last separator.
    for (int i = driveEnd; i < length; i += CharLength(path + i))
        if (IsSeparator(path[i]))
            directoryEnd = i + 1;
    // Only the last dot of the final component starts the extension: "a\b.tar.gz" gives the name
    // "b.tar" and the extension ".gz". A leading dot, as in ".profile", leaves the name empty.
    int dot = -1;
    for (int i = directoryEnd; i < length; i += CharLength(path + i))
        if (path[i] == '.')
            dot = i;
    int nameEnd = dot >= 0 ? dot : length;
    if (drive)
        drive->AssignN(path, driveEnd);
    if (directory)
        directory->AssignN(path + driveEnd, directoryEnd - driveEnd);
    if (name)
        name->AssignN(path + directoryEnd, nameEnd - directoryEnd);
    if (extension)
        extension->Assign(path + nameEnd);
}

int XChangeExtension(char* path, int capacity, const char* extension) {
    if (path == nullptr || capacity <= 0)
        return 0;
    if (extension == nullptr)
        extension = "";
    // Only a backslash ends the directory part here. For "a\b.txt", the extension "log" cuts after
    // the dot and ".log" cuts at it; both give "a\b.log". With no dot, "." is added first unless
    // the extension brings its own. The result is the new length.
    const char* last = FindLastOf(path, "\\");
    char* start = last ? const_cast<char*>(last) + 1 : path;
    char* dot = const_cast<char*>(FindLastOf(start, "."));
    if (dot) {
        char* from = extension[0] == '.' ? dot : dot + 1;
        *from = '\0';
    } else if (extension[0] != '.') {
        AppendBounded(path, capacity, ".");
    }
    AppendBounded(path, capacity, extension);
    return static_cast<int>(strlen(path));
}

int XMakeRelativePath(CXString& out, const char* path, const char* base, bool strict) {
    if (path == nullptr)
        path = "";
    if (base == nullptr || base[0] == '\0') {
        out.Assign(path);
        return 1;
    }
    // Matching uses the upper-cased forms, but the tail copied into the result is taken from the
    // caller's path at the same offset, so its case is kept.
    CXString target = ComparisonForm(path);
    CXString stem = ComparisonForm(base);
    if (stem.Length() == 0 || stem.Text()[stem.Length() - 1] != '\\')
        stem.Append("\\");
    CXString root;
    XSplitPath(stem.Text(), &root, nullptr, nullptr, nullptr);
    root.Append("\\");
    // A path on another drive or share cannot be reached and fails with ERROR_PATH_NOT_FOUND.
    if (!StartsWith(target.Text(), root.Text())) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    int levels = 0;
    // Climbs one level at a time until stem is a prefix. For the path "C:\A\X\f.txt" and the base
    // "C:\A\B", stem goes from "C:\A\B\" to "C:\A\", levels is 1, and the result is "..\X\f.txt".
    // In strict mode, climbing up to the root fails instead: with the base "C:\A" and the path
    // "C:\B\f", non-strict gives "..\B\f".
    while (!StartsWith(target.Text(), stem.Text())) {
        if (!StripLevel(stem) || (strict && XSamePath(stem.Text(), root.Text()))) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return 0;
        }
        ++levels;
    }
    CXString result;
    // A path inside the base is marked ".\" so that it reads as relative.
    if (levels == 0)
        result.Assign(".\\");
    for (int i = 0; i < levels; ++i)
        result.Append("..\\");
    result.Append(path + stem.Length());
    if (result.Length() > MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    out = result;
    return 1;
}

int XMakeAbsolutePath(CXString& out, const char* relative, const char* base) {
    if (relative == nullptr)
        relative = "";
    CXString result;
    // Only a leading "." is treated as relative, so any other text, "x\y" included, is returned as
    // given.
    if (strcmp(relative, ".") == 0) {
        result.Assign(base ? base : "");
    } else if (relative[0] == '.') {
        CXString folder(base ? base : "");
        // XStripSeparators shortens the buffer in place; Length is recomputed from the terminator,
        // so the change is seen.
        XStripSeparators(const_cast<char*>(folder.Text()));
        folder.Assign(folder.Text());
        if (relative[1] == '\\') {
            result = folder;
            result.Append(relative + 1);
        } else {
            const char* rest = relative;
            // Each "..\" removes one level. For the base "C:\A\B\" and "..\..\x", folder goes from
            // "C:\A\B" to "C:\A" to "C:", and the result is "C:\x".
            while (StartsWith(rest, "..\\")) {
                StripLevel(folder);
                XStripSeparators(const_cast<char*>(folder.Text()));
                folder.Assign(folder.Text());
                rest += 3;
            }
            result = folder;
            result.Append("\\");
            result.Append(rest);
        }
    } else {
        result.Assign(relative);
    }
    if (result.Length() > MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    out = result;
    return 1;
}

// Uses the platform's own separator, leaves an empty path empty, and adds nothing when either kind
// of separator already ends it.
void XAddBackslash(CXString& path) {
    int length = path.Length();
    if (length == 0 || IsSeparator(path.Text()[length - 1]))
        return;
    char separator[2] = {kSeparator, '\0'};
    path.Append(separator);
}

// "C:\" becomes "C:" and "/" becomes the empty string; the count returned matches the shortened
// text.
int XStripSeparators(char* path) {
    if (path == nullptr)
        return 0;
    int length = static_cast<int>(strlen(path));
    while (length > 0 && IsSeparator(path[length - 1]))
        path[--length] = '\0';
    return length;
}
