// How the start-up shows its messages and its progress texts.
#pragma once

#include <windows.h>

// A plain message box by default; tests read the texts instead.
typedef int (*MessageHandler)(const char* text, const char* caption, UINT flags);
void SetMessageHandler(MessageHandler handler);
int AfficheMessage(const char* text, const char* caption, UINT flags);
// The answer of a message box in batch mode, where nobody answers: the preset answer when the buttons offer it,
// otherwise the buttons' usual default.
int ReponseMessageLot(UINT flags, int preset);

// How the shell shows an error record outside batch mode: its error windows by default (no handler); tests read
// the errors instead.
class CXError;
typedef int (*ErrorDisplayHandler)(const CXError* error);
void SetErrorDisplayHandler(ErrorDisplayHandler handler);
ErrorDisplayHandler GetErrorDisplayHandler();

// The progress text of the splash screen (nobody shows it until a splash screen is there).
typedef void (*SplashHandler)(const char* text);
void SetSplashHandler(SplashHandler handler);
void AfficheTexteSplash(const char* text);
