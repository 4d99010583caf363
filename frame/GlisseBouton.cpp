/*
 * Carries a button's command through an OLE drag and drop. GlisseCommande first holds the mouse
 * until the pointer leaves the button, then runs DoDragDrop with a data object that hands out the
 * command in a fresh global block and a source that drops when the left button is released. On the
 * receiving side, a target registered for a window checks on entry whether the data carries the
 * format, and on each move and at the drop asks its owner through IRecoitBouton. CommandeGlissee
 * reads the command back from the data, and the registered format number is shared by both sides.
 */
#include "GlisseBouton.h"

#include <ole2.h>
#include <shlobj.h>

#include "CompteOle.h"

namespace {

// The one format offered and asked for: the registered button format, content aspect, every page
// (-1), in a global memory block.
FORMATETC FormatCommande() {
    FORMATETC format = {static_cast<CLIPFORMAT>(FormatBouton()), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return format;
}

// Accepts any request whose medium flags include a global block, so a caller asking for several
// media at once still matches; a null format never matches.
bool EstFormatCommande(const FORMATETC* format) {
    return format && format->cfFormat == FormatBouton() && (format->tymed & TYMED_HGLOBAL) &&
           format->dwAspect == DVASPECT_CONTENT;
}

class CDonneesBouton : public CCompte<IDataObject> {
  public:
    explicit CDonneesBouton(UINT command) : m_command(command) {}
    // Each call allocates a new 4-byte movable block; with pUnkForRelease null the caller owns it
    // and frees it with ReleaseStgMedium, as CommandeGlissee does.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!medium)
            return E_POINTER;
        if (!EstFormatCommande(format))
            return DV_E_FORMATETC;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
        if (!block)
            return E_OUTOFMEMORY;
        if (DWORD* value = static_cast<DWORD*>(GlobalLock(block))) {
            *value = m_command;
            GlobalUnlock(block);
        }
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return EstFormatCommande(format) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        if (out)
            out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    // Only the get direction is enumerated, with its single format; a set direction answers
    // E_NOTIMPL and leaves a null enumerator.
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (!formats)
            return E_POINTER;
        *formats = nullptr;
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        FORMATETC format = FormatCommande();
        return SHCreateStdEnumFmtEtc(1, &format, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

  protected:
    REFIID Identifiant() const override { return IID_IDataObject; }

  private:
    UINT m_command;
};

class CSourceBouton : public CCompte<IDropSource> {
  public:
    // Escape or a right button press cancels; while the left button stays down the drag goes on,
    // and releasing it drops.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
        if (escape || (keys & MK_RBUTTON))
            return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

  protected:
    REFIID Identifiant() const override { return IID_IDropSource; }
};

class CCibleBouton : public CCompte<IDropTarget> {
  public:
    explicit CCibleBouton(IRecoitBouton* owner) : m_owner(owner) {}
    // Whether the data carries the format is decided once on entry and kept for the moves that
    // follow, until DragLeave or the drop clears it.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL at, DWORD* effect) override {
        FORMATETC format = FormatCommande();
        m_carries = data && data->QueryGetData(&format) == S_OK;
        return Effet(at, effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL at, DWORD* effect) override { return Effet(at, effect); }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        m_carries = false;
        return S_OK;
    }
    // The effect is worked out again at the drop point, and the owner only gets the command when
    // that point takes buttons; a refusal turns the effect to none, so the source sees the drop as
    // refused.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL at, DWORD* effect) override {
        Effet(at, effect);
        bool taken = false;
        if (effect && *effect != DROPEFFECT_NONE)
            taken = m_owner->DeposeBouton(CommandeGlissee(data), POINT{at.x, at.y});
        if (effect && !taken)
            *effect = DROPEFFECT_NONE;
        m_carries = false;
        return S_OK;
    }

  protected:
    REFIID Identifiant() const override { return IID_IDropTarget; }

  private:
    // Offers move when the source allows it, otherwise copy if allowed, otherwise none; with
    // GlisseCommande's move, copy and link, a point the owner takes yields move.
    HRESULT Effet(POINTL at, DWORD* effect) {
        if (!effect)
            return E_INVALIDARG;
        DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        if (m_carries && m_owner->PrendBouton(POINT{at.x, at.y}))
            *effect = (allowed & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : (allowed & DROPEFFECT_COPY);
        return S_OK;
    }
    // Not reference counted: the window's registration must be revoked with RetireCibleBouton
    // before its owner goes.
    IRecoitBouton* m_owner;
    bool m_carries = false;
};

// Waits, with the mouse captured by window, until the pointer leaves the rectangle with the left button down (true),
// or the button is released, Escape pressed or the capture lost first (false).
bool QuitteRectangle(HWND window, const RECT& from) {
    // An empty rectangle means there is no button to leave, so the drag starts at once.
    if (IsRectEmpty(&from))
        return true;
    SetCapture(window);
    bool leaves = false;
    for (;;) {
        if (GetCapture() != window)
            break;
        MSG message;
        // GetMessage returning false means a quit message was taken; it is posted again so the
        // outer message loop also ends.
        if (!GetMessageA(&message, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // A message's pt is in screen coordinates, like the rectangle; moves inside it are
        // swallowed rather than dispatched.
        if (message.message == WM_MOUSEMOVE) {
            if (!(message.wParam & MK_LBUTTON))
                break;
            if (!PtInRect(&from, message.pt)) {
                leaves = true;
                break;
            }
            continue;
        }
        if (message.message == WM_LBUTTONUP || message.message == WM_RBUTTONDOWN ||
            (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE))
            break;
        // Other messages run as usual, so windows keep painting during the wait.
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (GetCapture() == window)
        ReleaseCapture();
    return leaves;
}

}  // namespace

UINT FormatBouton() {
    // Registered on the first call; every later call returns the same number, which both the
    // source and the targets use.
    static const UINT format = RegisterClipboardFormatA("ZRDNDBOUTON");
    return format;
}

UINT CommandeGlissee(IDataObject* data) {
    if (!data)
        return 0;
    FORMATETC format = FormatCommande();
    STGMEDIUM medium = {};
    if (data->GetData(&format, &medium) != S_OK)
        return 0;
    UINT command = 0;
    // A medium that is not a global block, has no block or is smaller than a DWORD yields 0, the
    // same as data without the format.
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal && GlobalSize(medium.hGlobal) >= sizeof(DWORD)) {
        if (const DWORD* value = static_cast<const DWORD*>(GlobalLock(medium.hGlobal))) {
            command = *value;
            GlobalUnlock(medium.hGlobal);
        }
    }
    // Frees the block that GetData allocated.
    ReleaseStgMedium(&medium);
    return command;
}

FinGlisse GlisseCommande(HWND window, UINT command, const RECT& from) {
    // A release, Escape or lost capture before the pointer leaves the button counts as a click,
    // not a drag, and ends as cancelled.
    if (!QuitteRectangle(window, from))
        return FinGlisse::kAnnulee;
    CDonneesBouton* data = new CDonneesBouton(command);
    CSourceBouton* source = new CSourceBouton;
    DWORD effect = DROPEFFECT_NONE;
    HRESULT result = DoDragDrop(data, source, DROPEFFECT_MOVE | DROPEFFECT_COPY | DROPEFFECT_LINK, &effect);
    data->Release();
    source->Release();
    // Any result other than a drop, whether a cancel or a failure of DoDragDrop, counts as
    // cancelled; a drop whose target left the effect at none is refused.
    if (result != DRAGDROP_S_DROP)
        return FinGlisse::kAnnulee;
    return effect == DROPEFFECT_NONE ? FinGlisse::kRefusee : FinGlisse::kPrise;
}

bool InscritCibleBouton(HWND window, IRecoitBouton* owner) {
    if (!window || !owner)
        return false;
    CCibleBouton* target = new CCibleBouton(owner);
    // Fails when OLE is not initialised on this thread or when the window is already registered as
    // a target.
    HRESULT result = RegisterDragDrop(window, target);
    target->Release();  // The registration holds it.
    return SUCCEEDED(result);
}

void RetireCibleBouton(HWND window) {
    if (window)
        RevokeDragDrop(window);
}
