/*
 * Keeps replaceable callbacks for message boxes, the splash text and the error display, so callers
 * reach them through one place; a null message callback restores the default, MessageBoxA with no
 * owner window.
 */
#include "Messages.h"

namespace {

int DefaultMessage(const char* text, const char* caption, UINT flags) {
    return MessageBoxA(nullptr, text, caption, flags);
}

MessageHandler gMessage = DefaultMessage;
SplashHandler gSplash = nullptr;
ErrorDisplayHandler gErrorDisplay = nullptr;

}  // namespace

void SetMessageHandler(MessageHandler handler) {
    gMessage = handler ? handler : DefaultMessage;
}

int AfficheMessage(const char* text, const char* caption, UINT flags) {
    return gMessage(text, caption, flags);
}

void SetErrorDisplayHandler(ErrorDisplayHandler handler) {
    gErrorDisplay = handler;
}

ErrorDisplayHandler GetErrorDisplayHandler() {
    return gErrorDisplay;
}

// Picks the answer a box would get without showing it: the preset when it is one of the box's
// buttons, else a fixed button of that set, so MB_YESNO with IDCANCEL gives IDYES.
int ReponseMessageLot(UINT flags, int preset) {
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return preset == IDCANCEL ? IDCANCEL : IDOK;
        case MB_ABORTRETRYIGNORE:
            return preset == IDABORT || preset == IDRETRY || preset == IDIGNORE ? preset : IDABORT;
        case MB_YESNOCANCEL:
            return preset == IDYES || preset == IDNO || preset == IDCANCEL ? preset : IDYES;
        case MB_YESNO:
            return preset == IDNO ? IDNO : IDYES;
        case MB_RETRYCANCEL:
            return preset == IDRETRY ? IDRETRY : IDCANCEL;
        default:
            return IDOK;
    }
}

void SetSplashHandler(SplashHandler handler) {
    gSplash = handler;
}

void AfficheTexteSplash(const char* text) {
    // With no splash callback set the text is dropped; a null text is passed on as empty.
    if (gSplash)
        gSplash(text ? text : "");
}
