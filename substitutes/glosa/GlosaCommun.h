// What the two translation stand-ins share: the glossary of a language pair from the installation, and the
// clipboard as the shell uses it for a request (the text, and the "CF_TRADAUTO" record of the two languages).
#pragma once

#include <windows.h>

#include <string>

#include "Glossaire.h"

// The languages of a request when the clipboard says nothing: French to English.
const unsigned kSourceParDefaut = 0x040C;
const unsigned kCibleParDefaut = 0x0809;

// "<program folder>\Donnees\Glossaires\SSSS-CCCC.glo", the two language identifiers in hexadecimal.
std::string CheminGlossaire(unsigned source, unsigned cible);
// Reads the glossary of a pair; false with a message naming the file when it is missing or unreadable.
bool ChargeGlossaire(unsigned source, unsigned cible, CGlossaire& glossaire, std::string& probleme);

// The clipboard's text and the languages of the request (the defaults when there is no "CF_TRADAUTO" record).
// False when the clipboard cannot be opened or holds no text.
bool LitDemande(HWND owner, std::string& text, unsigned* source, unsigned* cible);
// Replaces the whole clipboard with a text (the request's record goes with the rest).
bool EcritReponse(HWND owner, const std::string& text);
