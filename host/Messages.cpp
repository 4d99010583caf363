/*
 * Routes message boxes and splash text through replaceable handlers. Message boxes go to
 * MessageBoxA unless another handler is installed; splash text is dropped until a splash handler
 * is set.
 */
#include "Messages.h"

namespace {

int DefaultMessage(const char* text, const char* caption, UINT flags) {
    return MessageBoxA(nullptr, text, caption, flags);
}

MessageHandler gMessage = DefaultMessage;
SplashHandler gSplash = nullptr;

}  // namespace

void SetMessageHandler(MessageHandler handler) {
    // A null handler restores MessageBoxA, so gMessage is never null when AfficheMessage calls it.
    gMessage = handler ? handler : DefaultMessage;
}

int AfficheMessage(const char* text, const char* caption, UINT flags) {
    return gMessage(text, caption, flags);
}

void SetSplashHandler(SplashHandler handler) {
    gSplash = handler;
}

void AfficheTexteSplash(const char* text) {
    // A null text reaches the handler as an empty string; with no handler the call does nothing.
    if (gSplash)
        gSplash(text ? text : "");
}
