/*
 * Reads and writes a CDockState through an IProfile. The summary section holds the record count
 * and the screen size at save time. Each bar's record follows in its own section, numbered from 0
 * in the order of m_arrBarInfo. LoadState replaces every record, and while each record is read,
 * the scaling hooks of a derived state run on its docked positions.
 */
#include "DockState.h"

#include <stdio.h>

namespace {

// A layout holds a few dozen bars; counts beyond this are damage, not bars.
const int kMostRecords = 512;

// Clamps a stored count to 0..512: -3 reads as 0 and 9000 as 512, so a damaged profile cannot
// drive a huge loop.
int Bounded(int count) {
    return count < 0 ? 0 : count > kMostRecords ? kMostRecords : count;
}

// Index -1 names the summary section: with name "Main", -1 gives "Main-Summary" and 2 gives
// "Main-Bar2"; snprintf cuts a name too long for the buffer.
void SectionName(char* out, size_t size, const char* name, int index) {
    if (index < 0)
        snprintf(out, size, "%s-Summary", name);
    else
        snprintf(out, size, "%s-Bar%d", name, index);
}

}  // namespace

// This is the size of the screen in use, which SaveState stores; the saved size is kept apart in
// m_sizeLogical.
SIZE CDockState::GetScreenSize() const {
#ifdef _WIN32
    SIZE size = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
#else
    // Off Windows (the reader's tests and fuzz target) there is no screen.
    SIZE size = {0, 0};
#endif
    return size;
}

bool CDockState::LoadBar(IProfile& profile, const char* section, CControlBarInfo& info) {
    info.m_nBarID = static_cast<UINT>(profile.GetInt(section, "BarID", 0));
    info.m_bVisible = profile.GetInt(section, "Visible", 1) != 0;
    info.m_bHorz = profile.GetInt(section, "Horz", 1) != 0;
    info.m_bFloating = profile.GetInt(section, "Floating", 0) != 0;
    info.m_pointPos.y = profile.GetInt(section, "YPos", -1);
    info.m_pointPos.x = profile.GetInt(section, "XPos", -1);
    // A floating bar's position is left as stored; only a docked position goes through ScalePoint.
    if (!info.m_bFloating)
        ScalePoint(info.m_pointPos);
    info.m_nMRUWidth = profile.GetInt(section, "MRUWidth", 32767);
    info.m_bDocking = profile.GetInt(section, "Docking", 0) != 0;
    // The remembered dock and float places are stored, and so read, only when Docking is set;
    // otherwise they keep their defaults.
    if (info.m_bDocking) {
        info.m_uMRUDockID = static_cast<UINT>(profile.GetInt(section, "MRUDockID", 0));
        info.m_rectMRUDockPos.left = profile.GetInt(section, "MRUDockLeftPos", 0);
        info.m_rectMRUDockPos.top = profile.GetInt(section, "MRUDockTopPos", 0);
        info.m_rectMRUDockPos.right = profile.GetInt(section, "MRUDockRightPos", 0);
        info.m_rectMRUDockPos.bottom = profile.GetInt(section, "MRUDockBottomPos", 0);
        ScaleRectPos(info.m_rectMRUDockPos);
        info.m_dwMRUFloatStyle = static_cast<DWORD>(profile.GetInt(section, "MRUFloatStyle", 0));
        info.m_ptMRUFloatPos.x = profile.GetInt(section, "MRUFloatXPos", 0);
        info.m_ptMRUFloatPos.y = profile.GetInt(section, "MRUFloatYPos", 0);
        ScalePoint(info.m_ptMRUFloatPos);
    }
    int held = Bounded(profile.GetInt(section, "Bars", 0));
    for (int i = 0; i < held; ++i) {
        char name[16];
        snprintf(name, sizeof name, "Bar#%d", i);
        info.m_arrBarID.push_back(static_cast<UINT>(profile.GetInt(section, name, 0)));
    }
    return true;
}

void CDockState::LoadState(IProfile& profile, const char* name) {
    m_arrBarInfo.clear();
    char section[64];
    SectionName(section, sizeof section, name, -1);
    int bars = Bounded(profile.GetInt(section, "Bars", 0));
    // The saved screen size is set before any bar is read, so scaling hooks called from LoadBar
    // can compare it with the current one.
    SIZE saved = {profile.GetInt(section, "ScreenCX", 0), profile.GetInt(section, "ScreenCY", 0)};
    SetScreenSize(saved);
    for (int i = 0; i < bars; ++i) {
        SectionName(section, sizeof section, name, i);
        CControlBarInfo info;
        if (LoadBar(profile, section, info))
            m_arrBarInfo.push_back(info);
    }
}

void CDockState::SaveState(IProfile& profile, const char* name) const {
    char section[64];
    SectionName(section, sizeof section, name, -1);
    SIZE screen = GetScreenSize();
    profile.WriteInt(section, "Bars", static_cast<int>(m_arrBarInfo.size()));
    profile.WriteInt(section, "ScreenCX", screen.cx);
    profile.WriteInt(section, "ScreenCY", screen.cy);
    for (size_t i = 0; i < m_arrBarInfo.size(); ++i) {
        const CControlBarInfo& info = m_arrBarInfo[i];
        SectionName(section, sizeof section, name, static_cast<int>(i));
        // Clearing the section first drops keys left by a previous save, such as the remembered
        // places of a bar that no longer docks, or Bar# entries beyond a shorter list.
        profile.DeleteSection(section);
        profile.WriteInt(section, "BarID", static_cast<int>(info.m_nBarID));
        profile.WriteInt(section, "Visible", info.m_bVisible ? 1 : 0);
        profile.WriteInt(section, "Horz", info.m_bHorz ? 1 : 0);
        profile.WriteInt(section, "Floating", info.m_bFloating ? 1 : 0);
        profile.WriteInt(section, "XPos", info.m_pointPos.x);
        profile.WriteInt(section, "YPos", info.m_pointPos.y);
        profile.WriteInt(section, "MRUWidth", info.m_nMRUWidth);
        profile.WriteInt(section, "Docking", info.m_bDocking ? 1 : 0);
        if (info.m_bDocking) {
            profile.WriteInt(section, "MRUDockID", static_cast<int>(info.m_uMRUDockID));
            profile.WriteInt(section, "MRUDockLeftPos", info.m_rectMRUDockPos.left);
            profile.WriteInt(section, "MRUDockTopPos", info.m_rectMRUDockPos.top);
            profile.WriteInt(section, "MRUDockRightPos", info.m_rectMRUDockPos.right);
            profile.WriteInt(section, "MRUDockBottomPos", info.m_rectMRUDockPos.bottom);
            profile.WriteInt(section, "MRUFloatStyle", static_cast<int>(info.m_dwMRUFloatStyle));
            profile.WriteInt(section, "MRUFloatXPos", info.m_ptMRUFloatPos.x);
            profile.WriteInt(section, "MRUFloatYPos", info.m_ptMRUFloatPos.y);
        }
        // An empty list writes no Bars key, and LoadBar then reads 0 entries.
        if (!info.m_arrBarID.empty()) {
            profile.WriteInt(section, "Bars", static_cast<int>(info.m_arrBarID.size()));
            for (size_t j = 0; j < info.m_arrBarID.size(); ++j) {
                char held[16];
                snprintf(held, sizeof held, "Bar#%d", static_cast<int>(j));
                profile.WriteInt(section, held, static_cast<int>(info.m_arrBarID[j]));
            }
        }
    }
}
