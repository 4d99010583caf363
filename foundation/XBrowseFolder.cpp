// The system's folder picker.
#include <shlobj.h>
#include <shlwapi.h>
#include <string.h>

#include "TextUtils.h"
#include "XFile.h"
#include "XFileSystem.h"

namespace {

// Passed to the dialog through BROWSEINFOA.lParam and read back in PickerEvent, so it must outlive
// SHBrowseForFolderA.
struct PickerStart {
    const char* folder;  // Selected when the dialog opens; the current directory when empty.
    const char* title;
};

int CALLBACK PickerEvent(HWND dialog, UINT message, LPARAM, LPARAM data) {
    // Only the initialisation message is handled: the start folder is selected and the window
    // title replaced.
    if (message != BFFM_INITIALIZED)
        return 0;
    const PickerStart* start = reinterpret_cast<const PickerStart*>(data);
    char current[MAX_PATH] = "";
    const char* folder = start->folder;
    if (folder == nullptr || folder[0] == '\0') {
        GetCurrentDirectoryA(MAX_PATH, current);
        folder = current;
    }
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(folder));
    if (start->title && start->title[0])
        SetWindowTextA(dialog, start->title);
    return 0;
}

// Version of the shell library as major << 16 | minor, 0 when it does not say.
DWORD ShellVersion() {
    // Looks for shell32 among the modules already loaded, without loading it, and asks
    // DllGetVersion when the module exports it.
    HMODULE shell = GetModuleHandleA("shell32.dll");
    if (!shell)
        return 0;
    typedef HRESULT(CALLBACK * GetVersionFn)(DLLVERSIONINFO*);
    GetVersionFn getVersion =
        reinterpret_cast<GetVersionFn>(reinterpret_cast<void*>(GetProcAddress(shell, "DllGetVersion")));
    DLLVERSIONINFO info = {};
    info.cbSize = sizeof info;
    if (!getVersion || FAILED(getVersion(&info)))
        return 0;
    // Example: version 5.0 gives 0x50000, so the test ShellVersion() > 0x4FFFF below means major
    // version 5 or later.
    return (info.dwMajorVersion << 16) | info.dwMinorVersion;
}

// The item list of a folder given by its path, parsed from the desktop; null when it cannot be parsed.
LPITEMIDLIST ParseFolder(const char* path) {
    // The returned list is allocated by the shell, and the caller frees it with CoTaskMemFree.
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)))
        return nullptr;
    WCHAR wide[MAX_PATH];
    LPITEMIDLIST list = nullptr;
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH) > 0)
        desktop->ParseDisplayName(nullptr, nullptr, wide, nullptr, &list, nullptr);
    desktop->Release();
    return list;
}

}  // namespace

int XBrowseForFolder(char* out,
                     int capacity,
                     HWND owner,
                     const char* initialFolder,
                     const char* rootFolder,
                     const char* title,
                     const char* prompt,
                     bool computers) {
    if (out == nullptr || capacity <= 0)
        return 0;
    CXErrorModeGuard guard;
    char initial[MAX_PATH + 1] = "";
    CopyBounded(initial, sizeof initial, initialFolder ? initialFolder : "");
    if (strlen(initial) > 3)
        XStripSeparators(initial);
    if (owner == nullptr)
        owner = GetActiveWindow();

    bool newStyle = ShellVersion() > 0x4FFFF;
    // COM is started only for the new dialog style, and undone only if this call started it.
    bool comStarted = newStyle && SUCCEEDED(CoInitialize(nullptr));

    BROWSEINFOA info = {};
    char display[MAX_PATH] = "";
    PickerStart start = {initial, title};
    info.hwndOwner = owner;
    info.pszDisplayName = display;
    info.lpszTitle = prompt;
    info.lpfn = PickerEvent;
    info.lParam = reinterpret_cast<LPARAM>(&start);
    // Browsing for computers uses its own flags and never gets the new style or the edit box.
    if (computers) {
        info.ulFlags = BIF_BROWSEFORCOMPUTER | BIF_RETURNONLYFSDIRS;
    } else {
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_EDITBOX;
        if (newStyle)
            info.ulFlags |= BIF_NEWDIALOGSTYLE;
    }
    LPITEMIDLIST root = rootFolder && rootFolder[0] ? ParseFolder(rootFolder) : nullptr;
    info.pidlRoot = root;

    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    int result = 0;
    if (chosen) {
        // The display name is copied first and is replaced by the file-system path when the chosen
        // item has one.
        CopyBounded(out, capacity, display);
        char path[MAX_PATH] = "";
        if (SHGetPathFromIDListA(chosen, path))
            CopyBounded(out, capacity, path);
        CoTaskMemFree(chosen);
        result = 1;
    }
    // Both item lists come from the shell and are freed with CoTaskMemFree before COM is undone.
    if (root)
        CoTaskMemFree(root);
    if (comStarted)
        CoUninitialize();
    return result;
}
