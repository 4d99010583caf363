// A small MDI application for the framework tests: a frame with a menu, a toolbar and a status bar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Frame.h"

enum : UINT {
    ID_APPLICATION = 200,
    ID_FRAME = 201,
    ID_DOCUMENT = 202,
    ID_GRAYED = 203,
    ID_UNHANDLED = 204,
    ID_SIDE_BAR = 5000,
};

// A document that notes the commands it receives.
class LoggingDocument : public CDocument {
  public:
    explicit LoggingDocument(std::vector<std::string>* log) : m_log(log) {
        OnCommand(ID_DOCUMENT, [this] { m_log->push_back("document " + GetTitle()); });
        OnCommand(ID_FRAME, [this] { m_log->push_back("document " + GetTitle()); });
        OnCommand(ID_APPLICATION, [this] { m_log->push_back("document " + GetTitle()); });
    }

  private:
    std::vector<std::string>* m_log;
};

class FrameworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app_.SetProfile(&profile_);
        frame_ = MakeFrame();
        ASSERT_NE(frame_, nullptr);
    }
    void TearDown() override {
        app_.DocManager().CloseAll();
        delete frame_;
    }

    // A new MDI frame with the test menu, a toolbar docked on top and a status bar.
    CMDIFrameWnd* MakeFrame() {
        HMENU bar = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, ID_APPLICATION, "&Application");
        AppendMenuA(file, MF_STRING, ID_FRAME, "&Cadre");
        AppendMenuA(file, MF_STRING, ID_DOCUMENT, "&Document");
        AppendMenuA(file, MF_STRING, ID_GRAYED, "&Gris\xE9");
        AppendMenuA(file, MF_STRING, ID_UNHANDLED, "&Sans gestionnaire");
        AppendMenuA(file, MF_STRING, ID_FILE_MRU_FILE1,
                    "Fichier r\xE9"
                    "cent");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&Fichier");
        CMDIFrameWnd* frame = new CMDIFrameWnd;
        if (!frame->Create("Essai du cadre", bar)) {
            delete frame;
            return nullptr;
        }
        app_.m_pMainWnd = frame;
        toolbar_.reset(new CToolBar);
        toolbar_->Create(frame, AFX_IDW_TOOLBAR, {ID_APPLICATION, ID_GRAYED, 0, ID_DOCUMENT},
                         {"App", "Gris", "", "Doc"});
        frame->DockControlBar(toolbar_.get(), AFX_IDW_DOCKBAR_TOP);
        status_.reset(new CStatusBar);
        status_->Create(frame, {0, 80});
        ShowWindow(frame->m_hWnd, SW_SHOW);
        frame->RecalcLayout();
        return frame;
    }

    // The File menu of the frame's own menu bar.
    HMENU FileMenu() const { return GetSubMenu(frame_->DefaultMenu(), 0); }

    // WM_COMMAND as the menu sends it, for the item at position index of the File menu.
    void ChooseMenuItem(int index) {
        UINT id = GetMenuItemID(FileMenu(), index);
        SendMessageA(frame_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }

    CWinApp app_;
    CMemoryProfile profile_;
    CMDIFrameWnd* frame_ = nullptr;
    std::unique_ptr<CToolBar> toolbar_;
    std::unique_ptr<CStatusBar> status_;
    std::vector<std::string> log_;
};
