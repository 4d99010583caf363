// The user-rights session of the environment: who is logged in, checked against the rights file of a folder.
#pragma once

#include <windows.h>

#ifdef ZRGPW_BUILD
#define ZRGPW_API __declspec(dllexport)
#else
#define ZRGPW_API __declspec(dllimport)
#endif

class ZRGPW_API CGPWSession {
  public:
    // engineLibrary: the script engine's file name; *success is set non-zero when the session is usable.
    CGPWSession(const char* engineLibrary, int* success, void* host);
    ~CGPWSession();
    CGPWSession(const CGPWSession&) = delete;
    CGPWSession& operator=(const CGPWSession&) = delete;

    // Interactive login over the rights file: 0 when it knows no user yet (the buffers are left as they are),
    // 2 when the user gave up, 1 when logged in (name and password buffers, 21 bytes each, filled).
    int eInit(char* name, char* password, int startCounter);
    // Login without a window. A known user needs the right password; the first user of an empty rights file is
    // registered with it; an empty name opens an anonymous session without rights, only with /NOGPW or while the
    // file protects nobody. 0 refuses.
    int bInit(const char* name, const char* password);
    // The folder that holds the rights file ("ZRGPW.DRT"). 0 when the folder does not exist.
    int bInitTable(const char* folder);
    // The user logged in ("" before any login and for an anonymous session).
    const char* DonneNomUtilisateur();
    // Changes the password of the user logged in, in a window (old password, new one twice). 1 when changed.
    int bChangePassword();
    int bChangePasswordEx(HWND owner);
    // The rights settings: the rights file and its users, over this window.
    int bParamGPW(HWND owner);
    // Tells the user that a right is missing (0x110 read, 0x220 modify) on an object; answers 0.
    int PanneauInfoPasDroit(int missingMask, void* object, const char* text);

  private:
    struct Data;
    Data* m_data;
};
