// The languages the environment knows: for the language lists of the options and the translation tools.
#pragma once

struct Langue {
    int numero;        // the language's number in the settings
    unsigned texte;    // resource text of its name
    int image;         // picture of the list rows
    int traduction;    // what the translation tools are given (the system's language identifier; 0 for none)
    const char* code;  // two letters
};

int NombreLangues();
// The entry at a place of the table (from 0), or null.
const Langue* LangueA(int index);
// Lookups by language number: 0 (or null) when the number is unknown.
const Langue* ChercheLangue(int numero);
unsigned TexteLangue(int numero);
int ImageLangue(int numero);
int TraductionLangue(int numero);
