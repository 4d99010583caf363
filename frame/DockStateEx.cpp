/*
 * Measures saved bar layouts against a fixed device rectangle instead of rescaling them. The
 * constructors set that rectangle and a clip rectangle one icon narrower and shorter. Points and
 * rectangles beyond the clip's right or bottom are pulled back onto it. SetScreenSize records the
 * logical size but turns scaling off.
 */
#include "DockStateEx.h"

CDockStateEx::CDockStateEx() {
    int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    RECT device;
    if (width > 0 && height > 0) {
        int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
        device = {x, y, x + width, y + height};
    } else {
        // A system without several monitors: the primary screen.
        device = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    // If the virtual-screen metrics come back zero, the primary screen is used instead.
    Init(device, {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)});
}

CDockStateEx::CDockStateEx(const RECT& device, SIZE icon) {
    Init(device, icon);
}

void CDockStateEx::Init(const RECT& device, SIZE icon) {
    m_rectDevice = device;
    m_rectClip = device;
    // Example: a device 1920 wide with 32-pixel icons gives a clip right of 1888, so a point at x
    // 1900 is placed at 1888.
    m_rectClip.right -= icon.cx;
    m_rectClip.bottom -= icon.cy;
}

SIZE CDockStateEx::GetScreenSize() const {
    SIZE size = {m_rectDevice.right - m_rectDevice.left, m_rectDevice.bottom - m_rectDevice.top};
    return size;
}

void CDockStateEx::SetScreenSize(SIZE size) {
    m_sizeLogical = size;
    m_bScaling = false;
}

// Only the right and bottom are bounded; a point left of or above the device is left as it is.
void CDockStateEx::ScalePoint(POINT& point) {
    if (point.x > m_rectClip.right)
        point.x = m_rectClip.right;
    if (point.y > m_rectClip.bottom)
        point.y = m_rectClip.bottom;
}

// The rectangle is moved whole rather than cut, so its size is kept.
void CDockStateEx::ScaleRectPos(RECT& rect) {
    if (rect.left > m_rectClip.right)
        OffsetRect(&rect, m_rectClip.right - rect.left, 0);
    if (rect.top > m_rectClip.bottom)
        OffsetRect(&rect, 0, m_rectClip.bottom - rect.top);
}

bool CDockStateEx::LoadBar(IProfile& profile, const char* section, CControlBarInfo& info) {
    CDockState::LoadBar(profile, section, info);
    // A bar left floating beyond the virtual screen would come back where nobody sees it.
    return !(info.m_bFloating && (info.m_pointPos.x > m_rectDevice.right || info.m_pointPos.y > m_rectDevice.bottom));
}
