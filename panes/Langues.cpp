/*
 * Holds a fixed table of 53 languages and looks entries up by position or by language number.
 * LangueA indexes by position for filling lists. ChercheLangue searches linearly by number, and
 * the three field accessors return 0 when the number is unknown. The table order sets the list
 * order, not the numbering: numbers 31 to 53 come before 19 to 30.
 */
#include "Langues.h"

namespace {

// In the order of the lists: the eighteen first languages, twenty-three others, then twelve free ones.
const Langue kLangues[] = {
    {1, 28186, 5, 0x040C, "FR"},   {2, 28187, 3, 0x0809, "GB"},   {3, 28327, 1, 0x0407, "DE"},
    {4, 28328, 2, 0x0409, "US"},   {5, 28329, 4, 0x0C09, "AU"},   {6, 28330, 6, 0x0C0C, "CA"},
    {7, 28331, 7, 0x0406, "DK"},   {8, 28332, 8, 0x0C0A, "ES"},   {9, 28333, 9, 0x040B, "FI"},
    {10, 28334, 10, 0x040F, "IS"}, {11, 28335, 11, 0x0410, "IT"}, {12, 28336, 12, 0x0413, "NL"},
    {13, 28337, 13, 0x0414, "NO"}, {14, 28338, 14, 0x0816, "PT"}, {15, 28339, 15, 0x0416, "BR"},
    {16, 28340, 16, 0x0419, "RU"}, {17, 28341, 17, 0x041D, "SE"}, {18, 28342, 18, 0x0405, "CZ"},
    {31, 28959, 20, 0x0401, "SA"}, {32, 28960, 21, 0x141A, "BA"}, {33, 28961, 22, 0x0402, "BG"},
    {34, 28962, 23, 0x0404, "TW"}, {35, 28963, 24, 0x0804, "CN"}, {36, 28964, 25, 0x0412, "KR"},
    {37, 28965, 26, 0x041A, "HR"}, {38, 28966, 27, 0x0425, "EE"}, {39, 28967, 28, 0x0408, "GR"},
    {40, 28968, 29, 0x040D, "IL"}, {41, 28969, 30, 0x040E, "HU"}, {42, 28970, 31, 0x083C, "IE"},
    {43, 28971, 32, 0x0411, "JP"}, {44, 28972, 33, 0x0426, "LV"}, {45, 28973, 34, 0x0427, "LT"},
    {46, 28974, 35, 0x0415, "PL"}, {47, 28975, 36, 0x0418, "RO"}, {48, 28976, 37, 0x081A, "RS"},
    {49, 28977, 38, 0x041B, "SK"}, {50, 28978, 39, 0x0424, "SI"}, {51, 28979, 40, 0x041E, "TH"},
    {52, 28980, 41, 0x041F, "TR"}, {53, 28981, 42, 0x042A, "VN"}, {19, 28343, 19, 0, "L1"},
    {20, 28344, 19, 0, "L2"},      {21, 28345, 19, 0, "L3"},      {22, 28346, 19, 0, "L4"},
    {23, 28347, 19, 0, "L5"},      {24, 28348, 19, 0, "L6"},      {25, 28349, 19, 0, "L7"},
    {26, 28350, 19, 0, "L8"},      {27, 28351, 19, 0, "L9"},      {28, 28352, 19, 0, "LA"},
    {29, 28353, 19, 0, "LB"},      {30, 28354, 19, 0, "LC"},
};
// This compile-time check keeps the table at the 53 entries its comment counts.
static_assert(sizeof kLangues / sizeof kLangues[0] == 53, "53 languages");

}  // namespace

int NombreLangues() {
    return static_cast<int>(sizeof kLangues / sizeof kLangues[0]);
}

// A negative index, or one of 53 or more, gives null.
const Langue* LangueA(int index) {
    return index >= 0 && index < NombreLangues() ? &kLangues[index] : nullptr;
}

// This is a linear scan. Each number appears once in the table; 0 and any number not in it give
// null.
const Langue* ChercheLangue(int numero) {
    for (const Langue& langue : kLangues)
        if (langue.numero == numero)
            return &langue;
    return nullptr;
}

unsigned TexteLangue(int numero) {
    const Langue* langue = ChercheLangue(numero);
    return langue ? langue->texte : 0;
}

int ImageLangue(int numero) {
    const Langue* langue = ChercheLangue(numero);
    return langue ? langue->image : 0;
}

// The result is also 0 for the free languages L1 to LC, whose identifier is 0, so a caller cannot
// tell them apart from an unknown number.
int TraductionLangue(int numero) {
    const Langue* langue = ChercheLangue(numero);
    return langue ? langue->traduction : 0;
}
