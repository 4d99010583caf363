#pragma once

#define IDR_TEXTE 100
#define IDC_TEXTE_EDIT 101
#define IDM_TEXTE_SAVE 33710
#define IDM_TEXTE_SAVE_AS 57604
#define IDM_TEXTE_UNDO 57643
#define IDM_TEXTE_CUT 57635
#define IDM_TEXTE_COPY 57634
#define IDM_TEXTE_PASTE 57637
#define IDM_TEXTE_SELECT_ALL 57642
// The format bar of a text window, its pop-up and the context buttons of the shell's contextual bar.
#define IDM_TEXTE_STATS 33920
#define IDB_SHELL_COMMANDS 3926
// The shell's texts that name the read-only property (label, help line).
#define IDS_SHELL_LECTURE_SEULE 7301
#define IDS_SHELL_LECTURE_SEULE_AIDE 7302
#define GROUPE_TEXTE 9100
#define CONTEXTE_TEXTE 9
#define CONTEXTE_AUCUN 1
// The selection translated through the shell's translator.
#define IDM_TEXTE_TRADUIRE 33925
// A picture file chosen in the shell's picture dialog (host factory, type 8): its path goes into the text.
#define IDM_TEXTE_IMAGE 33926
// A picture of the shell's image catalogue (host order 91), copied beside the text: its path goes into the text.
#define IDM_TEXTE_CATALOGUE 33927
