/*
 * Assembles the texts shown and copied when an error is reported, reads the matching section of
 * the module's .err file, and places text on the clipboard. Pieces come from resource strings
 * through LoadFormattedText and TexteRessource and are joined with CR LF. BuildWindowReport wraps
 * BuildReport, which wraps TechnicalReport. FichierErrErreur finds the path that LitFichierErr
 * reads, and LignesDetail and TexteAction turn the section it fills into display text.
 */
#include "ErrorReport.h"

#include <string.h>

#include <vector>

#include "ResourceTexts.h"
#include "XFile.h"
#include "XFileSystem.h"
#include "resource.h"

const char kSeparateurRapport[] = "**********************************************\r\n\r\n";

CXString BuildUserMessage(const CXError& error) {
    CXString text;
    CXString piece;
    if (*error.BlockName()) {
        // A line of 0xFFFF selects the text that names only the block; any other value is
        // formatted with the line number.
        if (error.line == 0xFFFF)
            LoadFormattedText(IDS_SCRIPT_ERROR, piece, error.BlockName());
        else
            LoadFormattedText(IDS_SCRIPT_LINE_ERROR, piece, static_cast<int>(error.line), error.BlockName());
        text.Append(piece.Text());
        text.Append("\r\n");
    }
    if (*error.FunctionName()) {
        LoadFormattedText(IDS_ERROR_CALLED_FUNCTION, piece, error.FunctionName());
        text.Append(piece.Text());
        text.Append("\r\n");
    }
    text.Append(error.Message());
    text.Append("\r\n");
    if (*error.SystemMessage()) {
        TexteRessource(IDS_ERROR_SYSTEM_DETAIL, piece);
        text.Append("\r\n");
        text.Append(piece.Text());
        text.Append("\r\n\r\n");
        // A nonzero system code follows the system message in parentheses, so code 5 gives
        // "<message> (5)".
        if (error.systemCode != 0)
            piece.FormatText("%s (%u)", error.SystemMessage(), static_cast<unsigned>(error.systemCode));
        else
            piece.Assign(error.SystemMessage());
        text.Append(piece.Text());
        text.Append("\r\n");
    }
    return text;
}

CXString TechnicalReport(const CXError& error) {
    CXString title;
    TexteRessource(IDS_ERROR_TECHNICAL, title);
    CXString text("\r\n\r\n");
    text.Append(kSeparateurRapport);
    text.Append(title.Text());
    text.Append("\r\n\r\n");
    text.Append(error.Dump().Text());
    return text;
}

CXString BuildReport(const char* message, const CXError& error) {
    CXString text(message ? message : "");
    text.Append(TechnicalReport(error).Text());
    return text;
}

CXString BuildWindowReport(const char* message, const CXError& error) {
    CXString text(kSeparateurRapport);
    text.Append(BuildReport(message, error).Text());
    return text;
}

CXString FichierErrErreur(const CXError& error, const char* folder, const char* fallbackFolder) {
    CXString path = CheminFichierErr(folder, error.ModuleName());
    // The first path is kept when it exists, when it is empty or when there is no fallback; the
    // fallback's file is taken only if it exists, otherwise the missing first path is returned.
    if (path.IsEmpty() || XIsFile(path.Text()) || !fallbackFolder || !*fallbackFolder)
        return path;
    CXString other = CheminFichierErr(fallbackFolder, error.ModuleName());
    return XIsFile(other.Text()) ? other : path;
}

int LitFichierErr(const char* path, unsigned identifier, XErrSection& out) {
    out.lines.clear();
    out.actions.clear();
    if (!path || !*path)
        return 0;
    CXFile file;
    if (!file.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0, nullptr))
        return 0;
    std::vector<char> bytes;
    char buffer[4096];
    DWORD read = 0;
    // An .err file is small; anything past a megabyte is not one.
    while (bytes.size() < (1u << 20) && file.Read(buffer, sizeof buffer, &read) && read > 0)
        bytes.insert(bytes.end(), buffer, buffer + read);
    // Reading stops at end of file, on a read failure, or once a megabyte is held; the check comes
    // before each 4096-byte read, so up to 4095 bytes more can be kept.
    file.Close();
    // An empty buffer holds no section, so an empty or unreadable file makes LitSectionErr return
    // 0 with out emptied.
    return LitSectionErr(bytes.data(), bytes.size(), identifier, out);
}

CXString LignesDetail(const XErrSection& section) {
    CXString text;
    for (const CXString& line : section.lines) {
        text.Append(line.Text());
        text.Append("\r\n");
    }
    return text;
}

CXString TexteAction(const XErrAction& action) {
    CXString text;
    if (action.kind == ERR_ACTION_LANCE) {
        // A launch entry's number goes through LoadFormattedText; any other entry loads its number
        // as a printf format and inserts the text with FormatText.
        LoadFormattedText(action.textNumber, text, action.insert.Text());
    } else {
        CXString format;
        TexteRessource(action.textNumber, format);
        text.FormatText(format.Text(), action.insert.Text());
    }
    return text;
}

int CopiePressePapiers(HWND owner, const char* text) {
    size_t length = strlen(text ? text : "");
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    if (!memory)
        return 0;
    char* bytes = static_cast<char*>(GlobalLock(memory));
    memcpy(bytes, text ? text : "", length + 1);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return 0;
    }
    EmptyClipboard();
    // Once SetClipboardData succeeds the block belongs to the clipboard; it is freed here only
    // when that call fails or the clipboard could not be opened.
    bool put = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    if (!put)
        GlobalFree(memory);
    return put ? 1 : 0;
}
