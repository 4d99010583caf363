// Holders of GDI resources: each gives back, deletes or deselects what it holds when it goes, so that every way out
// of a drawing function (an early return, an exception) leaves the device context and the object table as found.
#pragma once

#include <windows.h>

#include <commctrl.h>

// A window's device context from GetDC, released with the holder.
class CHeldDC {
  public:
    explicit CHeldDC(HWND window) : m_window(window), m_dc(GetDC(window)) {}
    ~CHeldDC() {
        if (m_dc)
            ReleaseDC(m_window, m_dc);
    }
    CHeldDC(const CHeldDC&) = delete;
    CHeldDC& operator=(const CHeldDC&) = delete;

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }

  private:
    HWND m_window;
    HDC m_dc;
};

// The device context of a WM_PAINT (BeginPaint), ended with the holder so that the window is validated.
class CPaintingDC {
  public:
    explicit CPaintingDC(HWND window) : m_window(window), m_dc(BeginPaint(window, &m_paint)) {}
    ~CPaintingDC() {
        if (m_dc)
            EndPaint(m_window, &m_paint);
    }
    CPaintingDC(const CPaintingDC&) = delete;
    CPaintingDC& operator=(const CPaintingDC&) = delete;

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }
    // The part to paint.
    const RECT& Area() const { return m_paint.rcPaint; }
    bool EraseBackground() const { return m_paint.fErase != FALSE; }

  private:
    HWND m_window;
    PAINTSTRUCT m_paint = {};
    HDC m_dc;
};

// Selects an object into a device context for the holder's life, then selects back the one it replaced.
// Not for regions: selecting a region answers its complexity, not the region it replaced.
class CSelectedObject {
  public:
    CSelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) {
        if (m_previous == HGDI_ERROR)
            m_previous = nullptr;
    }
    ~CSelectedObject() {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }
    CSelectedObject(const CSelectedObject&) = delete;
    CSelectedObject& operator=(const CSelectedObject&) = delete;

    // The object that was selected before (null when the selection failed).
    HGDIOBJ Previous() const { return m_previous; }

  private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// How each kind of owned handle is freed.
struct CGdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct CMemoryDCDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct CImageListDeleter {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};

// Sole owner of a handle: given back with the holder or when replaced; moves pass the ownership on, copies do not
// exist.
template <class Handle, class Deleter>
class COwnedHandle {
  public:
    COwnedHandle() = default;
    explicit COwnedHandle(Handle handle) : m_handle(handle) {}
    ~COwnedHandle() { Reset(); }
    COwnedHandle(const COwnedHandle&) = delete;
    COwnedHandle& operator=(const COwnedHandle&) = delete;
    COwnedHandle(COwnedHandle&& other) noexcept : m_handle(other.Release()) {}
    COwnedHandle& operator=(COwnedHandle&& other) noexcept {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    Handle Get() const { return m_handle; }
    operator Handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    // Gives the handle up without releasing it.
    Handle Release() {
        Handle handle = m_handle;
        m_handle = nullptr;
        return handle;
    }
    // Frees the handle held and holds this one instead.
    void Reset(Handle handle = nullptr) {
        if (m_handle && m_handle != handle)
            Deleter()(m_handle);
        m_handle = handle;
    }

  private:
    Handle m_handle = nullptr;
};

using COwnedBrush = COwnedHandle<HBRUSH, CGdiObjectDeleter>;
using COwnedFont = COwnedHandle<HFONT, CGdiObjectDeleter>;
using COwnedPen = COwnedHandle<HPEN, CGdiObjectDeleter>;
using COwnedBitmap = COwnedHandle<HBITMAP, CGdiObjectDeleter>;
using COwnedRegion = COwnedHandle<HRGN, CGdiObjectDeleter>;
// A memory device context (CreateCompatibleDC), deleted with the holder.
using COwnedDC = COwnedHandle<HDC, CMemoryDCDeleter>;
using COwnedImageList = COwnedHandle<HIMAGELIST, CImageListDeleter>;
