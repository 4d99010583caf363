// The picture file dialog of the host's factory (type 8): the system's open dialog extended with a preview panel
// (template 17008) that shows the selected picture, its format and size, and opens it in the zoom window.
#pragma once

#include <windows.h>

#include <string>

#include "IServiceImage.h"

class IFabriqueObjets;
class IServiceAide;

// The preview panel inside the open dialog: it follows the dialog's selection.
class CApercuImage {
  public:
    // The image service's factory is the host's interface 42, the help service its interface 12; either may be null.
    CApercuImage(HWND panel, IFabriqueObjets* factory, IServiceAide* help, bool magentaAllowed);
    ~CApercuImage();

    // A new selection: the picture is loaded and shown, or the preview cleared.
    void Selection(const char* path);
    void Layout();
    void Command(UINT id, UINT code);
    void Draw(const DRAWITEMSTRUCT* item);
    IImageZR* Image() const { return m_shown ? m_image : nullptr; }

  private:
    void Clear();

    bool EnsureImage();

    HWND m_panel;
    IFabriqueObjets* m_factory;
    IServiceAide* m_help;
    bool m_magenta;
    IImageZR* m_image = nullptr;
    bool m_shown = false;
    std::string m_path;
};

class CDialogueImage final : public IDialogueImage {
  public:
    CDialogueImage(IFabriqueObjets* factory, IServiceAide* help) : m_factory(factory), m_help(help) {}

    int AjouteReference() override { return ++m_references; }
    int Libere() override;
    void Prepare(const char* title, const char* filter, HWND owner, int flags) override;
    int Execute() override;
    const char* Chemin() override { return m_path.c_str(); }
    void DefinitDossier(const char* folder) override { m_folder = folder ? folder : ""; }

    // The filter of the dialog with '|' turned into the system's separators.
    std::string FiltreSysteme() const;
    // The hook of the preview panel; at WM_INITDIALOG lParam is the OPENFILENAMEA whose lCustData is the dialog.
    static UINT_PTR CALLBACK Hook(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    ~CDialogueImage() = default;

    int m_references = 1;
    IFabriqueObjets* m_factory;
    IServiceAide* m_help;
    std::string m_title;
    std::string m_filter;
    HWND m_owner = nullptr;
    int m_flags = 0;
    std::string m_folder;
    std::string m_path;
};
