/*
 * Tests message reflection. Messages a control sends its parent about itself are first offered to
 * the control's own object through OnReflect, and reach the parent's WindowProc only when
 * OnReflect returns false. ParentWindow records what reaches the parent. ReflectingChild records
 * what it is offered and answers one chosen message by drawing, measuring, colouring or refusing.
 * kControls pairs standard controls with actions that make them send their messages. The tests
 * check who saw each message and that the control acted on the child's answer.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Gdi.h"
#include "Wnd.h"

namespace {

// Every child gets this ID; the menu-measure case reuses it to show that an equal ID alone does
// not cause reflection.
const UINT kChildId = 101;
// Read back with GetPixel to prove the child painted the owner-drawn button.
const COLORREF kOwnColour = RGB(200, 30, 40);

// A parent that notes the messages that reach its own handler.
class ParentWindow : public CWnd {
  public:
    std::vector<UINT> messages;
    // Records every message before the base handles it, so Saw reflects all that came through this
    // procedure.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Saw(UINT message) const { return std::count(messages.begin(), messages.end(), message) != 0; }
};

// A control whose object answers the messages its parent receives about it (when `answers`), as a control that
// draws, measures and colours itself would.
class ReflectingChild : public CWnd {
  public:
    // COwnedBrush deletes the brush along with the object, so it lasts as long as any colour
    // answer given from it.
    explicit ReflectingChild(UINT answered) : m_answered(answered), m_brush(CreateSolidBrush(kOwnColour)) {}
    bool answers = true;
    std::vector<UINT> reflected;
    std::vector<UINT> notifyCodes;

    // Every offered message is recorded, and notification codes separately, before the choice is
    // made. Returning false passes the message on to the parent; true makes *result the answer.
    bool OnReflect(UINT message, WPARAM, LPARAM lParam, LRESULT* result) override {
        reflected.push_back(message);
        if (message == WM_NOTIFY)
            notifyCodes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        if (!answers || message != m_answered)
            return false;
        *result = 0;
        switch (message) {
            case WM_DRAWITEM: {
                const DRAWITEMSTRUCT* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
                // Fills the whole item rectangle, which the owner-draw test samples at 50, 50.
                FillRect(item->hDC, &item->rcItem, m_brush);
                *result = TRUE;
                break;
            }
            case WM_MEASUREITEM:
                // The height that LB_GETITEMHEIGHT must later return.
                reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 30;
                *result = TRUE;
                break;
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLOREDIT:
                *result = reinterpret_cast<LRESULT>(m_brush.Get());
                break;
            case WM_NOTIFY:
                // Refuses every change of an item's state.
                *result = reinterpret_cast<NMHDR*>(lParam)->code == LVN_ITEMCHANGING ? TRUE : 0;
                break;
            default:
                break;
        }
        return true;
    }
    bool Reflected(UINT message) const { return std::count(reflected.begin(), reflected.end(), message) != 0; }

  private:
    UINT m_answered;
    COwnedBrush m_brush;
};

// Registers list-view and bar classes (the trackbar among them) before any such control is
// created.
void InitControls() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

// Invalidates, erases and repaints at once, so draw and colour messages are sent before it
// returns.
void Repaint(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void AddListItem(HWND list) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<char*>("Premier");
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

// Selects the first item as a click would, which makes the list view notify its parent.
void SelectFirstItem(HWND list) {
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
}

bool FirstItemSelected(HWND list) {
    return (SendMessageA(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

class Reflection : public ::testing::Test {
  protected:
    // WS_CLIPCHILDREN keeps the parent from painting over its children.
    void SetUp() override {
        InitControls();
        RECT rect = {20, 20, 420, 320};
        ASSERT_TRUE(
            parent_.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect, nullptr, nullptr));
    }
    // A child of parent_ with kChildId at a fixed 200 by 100 place.
    bool MakeChild(CWnd& child, const char* className, DWORD style, const char* text = "") {
        RECT place = {10, 10, 210, 110};
        return child.CreateEx(0, className, text, WS_CHILD | WS_VISIBLE | style, place, parent_.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kChildId)));
    }
    ParentWindow parent_;
};

// What a user's action on each kind of control makes it send to its parent.
struct ControlCase {
    const char* name;
    const char* className;
    DWORD style;
    UINT message;
    std::function<void(HWND)> act;
};

// Each action makes the control send its message to the parent before it returns. BM_CLICK sends
// WM_COMMAND, repainting sends draw or colour messages, and the right-arrow key moves the trackbar
// and sends WM_HSCROLL. Adding a string to a variable owner-drawn list box asks for its height,
// and selecting a list item sends LVN_ITEMCHANGING.
const ControlCase kControls[] = {
    {"button clicked", "BUTTON", BS_PUSHBUTTON, WM_COMMAND, [](HWND c) { SendMessageA(c, BM_CLICK, 0, 0); }},
    {"owner-drawn button painted", "BUTTON", BS_OWNERDRAW, WM_DRAWITEM, Repaint},
    {"static painted", "STATIC", SS_LEFT, WM_CTLCOLORSTATIC, Repaint},
    {"edit painted", "EDIT", ES_LEFT, WM_CTLCOLOREDIT, Repaint},
    {"trackbar moved by the keyboard", TRACKBAR_CLASSA, TBS_HORZ, WM_HSCROLL,
     [](HWND c) { SendMessageA(c, WM_KEYDOWN, VK_RIGHT, 0); }},
    {"owner-drawn list given an item", "LISTBOX", LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, WM_MEASUREITEM,
     [](HWND c) { SendMessageA(c, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("un")); }},
    {"list view item selected", WC_LISTVIEWA, LVS_REPORT, WM_NOTIFY,
     [](HWND c) {
         AddListItem(c);
         SelectFirstItem(c);
     }},
};

// Each control is tried with the child answering and declining. The message must always be offered
// to the child, and reach the parent exactly when the child declined.
TEST_F(Reflection, TheChildAnswersBeforeItsParent) {
    for (const ControlCase& control : kControls) {
        for (bool answers : {true, false}) {
            SCOPED_TRACE(std::string(control.name) + (answers ? ", the child answers" : ", the child declines"));
            ReflectingChild child(control.message);
            child.answers = answers;
            ASSERT_TRUE(MakeChild(child, control.className, control.style, "Texte"));
            // Pending painting is flushed before the logs are cleared, so only messages caused by
            // act count.
            UpdateWindow(parent_.m_hWnd);
            parent_.messages.clear();
            child.reflected.clear();
            control.act(child.m_hWnd);
            EXPECT_TRUE(child.Reflected(control.message)) << "offered to the child's object";
            EXPECT_EQ(parent_.Saw(control.message), !answers) << "the parent handles only what the child declines";
        }
    }
}

TEST_F(Reflection, TheControlUsesTheChildsAnswer) {
    // A list view whose object refuses every change: the item stays unselected, and the parent never knew.
    ReflectingChild list(WM_NOTIFY);
    ASSERT_TRUE(MakeChild(list, WC_LISTVIEWA, LVS_REPORT));
    AddListItem(list.m_hWnd);
    parent_.messages.clear();
    SelectFirstItem(list.m_hWnd);
    // The child refused LVN_ITEMCHANGING, so the list view sent no LVN_ITEMCHANGED and the parent
    // saw no WM_NOTIFY.
    EXPECT_FALSE(FirstItemSelected(list.m_hWnd));
    EXPECT_NE(std::count(list.notifyCodes.begin(), list.notifyCodes.end(), static_cast<UINT>(LVN_ITEMCHANGING)), 0);
    EXPECT_EQ(std::count(list.notifyCodes.begin(), list.notifyCodes.end(), static_cast<UINT>(LVN_ITEMCHANGED)), 0);
    EXPECT_FALSE(parent_.Saw(WM_NOTIFY));
    // Declining passes the notification to the parent, whose default result lets the selection
    // happen.
    list.answers = false;
    SelectFirstItem(list.m_hWnd);
    EXPECT_TRUE(FirstItemSelected(list.m_hWnd)) << "declined: the parent's default lets the change happen";

    // An owner-drawn list measured by its object.
    ReflectingChild items(WM_MEASUREITEM);
    RECT place = {10, 120, 210, 280};
    // A second list with its own ID, placed below the first.
    ASSERT_TRUE(items.CreateEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, place,
                               parent_.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kChildId + 1))));
    SendMessageA(items.m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("un"));
    // The child's measure of 30 is the height the list box kept.
    EXPECT_EQ(SendMessageA(items.m_hWnd, LB_GETITEMHEIGHT, 0, 0), 30);
}

// Repaint makes the button send WM_DRAWITEM, and the child fills the item, so a pixel inside the
// 200 by 100 button has the child's colour.
TEST_F(Reflection, AnOwnerDrawnButtonPaintsItself) {
    ReflectingChild button(WM_DRAWITEM);
    ASSERT_TRUE(MakeChild(button, "BUTTON", BS_OWNERDRAW));
    Repaint(button.m_hWnd);
    ASSERT_TRUE(button.Reflected(WM_DRAWITEM));
    // The temporary CHeldDC lasts until the end of the full expression, so GetPixel reads from a
    // DC that is still held.
    EXPECT_EQ(GetPixel(CHeldDC(button.m_hWnd), 50, 50), kOwnColour);
}

TEST_F(Reflection, MeasuredBeforeItHasItsObjectAndMenusNeverReflected) {
    // A fixed-height owner-drawn list is measured while it is created, before its object is attached: the parent
    // answers, and the creation goes on.
    ReflectingChild list(WM_MEASUREITEM);
    parent_.messages.clear();
    // A fixed-height owner-drawn list is measured during creation, before the object is bound. The
    // parent must answer then, and the object must still be bound once CreateEx returns.
    ASSERT_TRUE(MakeChild(list, "LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS));
    EXPECT_TRUE(parent_.Saw(WM_MEASUREITEM));
    EXPECT_FALSE(list.Reflected(WM_MEASUREITEM));
    EXPECT_EQ(CWnd::FromHandle(list.m_hWnd), &list);

    // A menu item's measure carries the same number as the control, but belongs to the parent.
    parent_.messages.clear();
    // ODT_MENU marks a menu measure; even with the child's CtlID, it must reach only the parent.
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.CtlID = kChildId;
    measure.itemID = 40000;
    SendMessageA(parent_.m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    EXPECT_TRUE(parent_.Saw(WM_MEASUREITEM));
    EXPECT_FALSE(list.Reflected(WM_MEASUREITEM));
}

}  // namespace
