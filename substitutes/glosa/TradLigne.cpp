// A translation program of the developer's own, as the shell starts one: "TradLigne.exe" followed by the text to
// translate (one argument by Windows' rules; several are joined with blanks), or without a text to translate the
// clipboard's. The translation, word by word with the glossary of the request's languages (French to English
// unless the clipboard holds the shell's "CF_TRADAUTO" record), replaces the clipboard. Exit code 0 when a
// translation was put there, 1 when the text or the glossary was missing, 2 when the clipboard could not be
// written; the reason goes to the standard error.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "GlosaCommun.h"

int main(int argc, char** argv) {
    std::string text;
    unsigned source = kSourceParDefaut, cible = kCibleParDefaut;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            text += (i > 1 ? " " : "") + std::string(argv[i]);
        // The languages of a request on the clipboard, when the shell left one there.
        std::string ignored;
        LitDemande(nullptr, ignored, &source, &cible);
    } else if (!LitDemande(nullptr, text, &source, &cible)) {
        fprintf(stderr, "TradLigne : aucun texte \xE0 traduire\n");
        return 1;
    }
    CGlossaire glossary;
    std::string problem;
    if (!ChargeGlossaire(source, cible, glossary, problem)) {
        fprintf(stderr, "TradLigne : %s\n", problem.c_str());
        return 1;
    }
    if (!EcritReponse(nullptr, glossary.Traduit(text))) {
        fprintf(stderr, "TradLigne : presse-papiers occup\xE9\n");
        return 2;
    }
    return 0;
}
