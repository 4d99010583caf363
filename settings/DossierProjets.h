// The projects folder shows its own icon: "desktop.ini" and "projets.ico" of the data folder, hidden, and the
// folder marked as system so that the explorer reads them.
#pragma once

// Creates the folder when needed; false when it cannot be made or is not a folder.
bool PersonnaliseDossierProjets(const char* folder);
// Takes the icon away from a folder that is no longer the projects folder.
void RetirePersonnalisation(const char* folder);
