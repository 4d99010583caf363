/*
 * Draws and wipes a trace by inverting screen pixels (PatBlt with DSTINVERT), so drawing the same
 * rectangle twice restores the screen. Each Montre call first wipes what shows, then records and
 * draws the new shape.
 */
#include "TraceInverse.h"

#include "Gdi.h"

void CTraceInverse::Dessine() const {
    CHeldDC screen(nullptr);
    if (!screen.Get())
        return;
    const RECT& r = m_rect;
    if (!m_outline) {
        PatBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
        return;
    }
    int t = m_thickness;
    int width = r.right - r.left, height = r.bottom - r.top;
    // The four strips never overlap. The side strips start below the top strip and stop above the
    // bottom one, because a corner inverted twice would come back and leave gaps.
    PatBlt(screen, r.left, r.top, width, t, DSTINVERT);
    PatBlt(screen, r.left, r.bottom - t, width, t, DSTINVERT);
    PatBlt(screen, r.left, r.top + t, t, height - 2 * t, DSTINVERT);
    PatBlt(screen, r.right - t, r.top + t, t, height - 2 * t, DSTINVERT);
}

void CTraceInverse::MontreBande(const RECT& screen) {
    if (m_shown && !m_outline && EqualRect(&screen, &m_rect))
        return;
    Efface();
    m_rect = screen;
    m_outline = false;
    m_shown = true;
    Dessine();
}

void CTraceInverse::MontreCadre(const RECT& screen, int thickness) {
    if (m_shown && m_outline && EqualRect(&screen, &m_rect))
        return;
    Efface();
    m_rect = screen;
    m_outline = true;
    m_thickness = thickness;
    m_shown = true;
    Dessine();
}

void CTraceInverse::Efface() {
    if (!m_shown)
        return;
    Dessine();
    m_shown = false;
}
