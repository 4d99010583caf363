// A module of its own that builds errors with its own copy of the error class, as a component does.
#include "XError.h"

extern "C" __declspec(dllexport) CXError* __stdcall ProduitErreur(IXDataAccess* access) {
    CXError* error = new CXError;
    error->SetModule("ZRTEST.DLL", "1.0");
    error->SetLevel(EL_FATAL);
    error->SetCode(4242);
    error->AppendMessage("Erreur du composant");
    error->SetPlace("Init", "COMPOSANT.Init", 0xFFFF, 2);
    error->SetInfo(EIT_ITEMNAME, "NOM");
    error->SetInfo(EIT_DATAACCESS, access);
    CXError sub;
    sub.AppendMessage("Sous-erreur du composant");
    error->AddSubError(sub, false, true);
    error->references = 1;
    return error;
}
