/*
 * Opens files through two templates, text files and projects with a menu of their own, and checks
 * which template wins a path, that a second open of the same path in another case reactivates the
 * open document, that destroying a document's frame closes the document, and that the recent file
 * list is ordered by use, stored in the profile, shown in the File menu and can reopen its
 * entries.
 */
#include "FrameworkFixture.h"

namespace {

// Projects: its own extension, a weak foreign match for anything else.
class ProjectTemplate : public CDocTemplate {
  public:
    ProjectTemplate(HMENU menu, std::vector<std::string>* log)
        : CDocTemplate(".zrp", menu, [log] { return new LoggingDocument(log); }) {}
    // A path foreign to both templates gets yesAttemptForeign from the text template but only
    // maybeAttemptForeign here, so a .doc goes to texts.
    Confidence MatchDocType(const char* path, CDocument*& match) override {
        Confidence confidence = CDocTemplate::MatchDocType(path, match);
        return confidence == yesAttemptForeign ? maybeAttemptForeign : confidence;
    }
};

class Documents : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        projectMenu_ = CreateMenu();
        // The project menu holds a single popup; it is shown in the frame while a project is
        // active.
        AppendMenuA(projectMenu_, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Projet");
        texts_ = new CDocTemplate(".txt", nullptr, [this] { return new LoggingDocument(&log_); });
        projects_ = new ProjectTemplate(projectMenu_, &log_);
        app_.AddDocTemplate(texts_);
        app_.AddDocTemplate(projects_);
        // Turns on the recent file list with four entries, which RecentFiles returns.
        app_.LoadStdProfileSettings(4);
    }
    HMENU projectMenu_ = nullptr;
    CDocTemplate* texts_ = nullptr;
    CDocTemplate* projects_ = nullptr;
};

TEST_F(Documents, TheBestMatchOpensThePath) {
    CDocument* project = app_.OpenDocumentFile("C:\\Projets\\Compta.zrp");
    CDocument* text = app_.OpenDocumentFile("C:\\Projets\\lisezmoi.txt");
    CDocument* other = app_.OpenDocumentFile("C:\\Projets\\notes.doc");
    ASSERT_NE(project, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(project->GetDocTemplate(), projects_);
    EXPECT_EQ(text->GetDocTemplate(), texts_);
    EXPECT_EQ(other->GetDocTemplate(), texts_) << "a foreign attempt beats a maybe";
    EXPECT_EQ(frame_->Children().size(), 3u);
}

TEST_F(Documents, ASecondOpenActivatesTheOpenDocument) {
    CDocument* project = app_.OpenDocumentFile("C:\\Projets\\Compta.zrp");
    app_.OpenDocumentFile("C:\\Projets\\lisezmoi.txt");
    // A text's template was given no menu, so the frame keeps its default menu.
    EXPECT_EQ(GetMenu(frame_->m_hWnd), frame_->DefaultMenu()) << "a text has no menu of its own";
    EXPECT_NE(frame_->MDIGetActive()->GetDocument(), project);

    // The path differs only in case; it finds the open project, with no new frame and no second
    // document.
    CDocument* again = app_.OpenDocumentFile("c:\\projets\\COMPTA.ZRP");
    EXPECT_EQ(again, project);
    EXPECT_EQ(frame_->Children().size(), 2u);
    EXPECT_EQ(projects_->Documents().size(), 1u);
    EXPECT_EQ(frame_->MDIGetActive()->GetDocument(), project);
    EXPECT_EQ(GetMenu(frame_->m_hWnd), projectMenu_) << "the project template's menu while it is active";
}

TEST_F(Documents, ClosingTheFrameClosesTheDocument) {
    CDocument* text = app_.OpenDocumentFile("C:\\Projets\\lisezmoi.txt");
    ASSERT_EQ(texts_->Documents().size(), 1u);
    text->Frames().front()->DestroyWindow();
    EXPECT_TRUE(texts_->Documents().empty());
    EXPECT_TRUE(frame_->Children().empty());
}

TEST_F(Documents, RecentFiles) {
    app_.OpenDocumentFile("C:\\Projets\\Compta.zrp");
    app_.OpenDocumentFile("C:\\Projets\\lisezmoi.txt");
    // Opening again moves the entry to the front, spelled as in this last open, and adds no entry.
    app_.OpenDocumentFile("c:\\projets\\compta.zrp");
    CRecentFileList* recent = app_.RecentFiles();
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->GetSize(), 2);
    EXPECT_EQ((*recent)[0], "c:\\projets\\compta.zrp");
    recent->WriteList(profile_);
    EXPECT_EQ(profile_.GetString("Recent File List", "File1", ""), "c:\\projets\\compta.zrp");
    EXPECT_EQ(profile_.GetString("Recent File List", "File2", ""), "C:\\Projets\\lisezmoi.txt");

    HMENU file = FileMenu();
    recent->UpdateMenu(file);
    char text[MAX_PATH];
    // Entries are given consecutive command identifiers from ID_FILE_MRU_FILE1, and their text is
    // "&<n> <path>".
    GetMenuStringA(file, ID_FILE_MRU_FILE1 + 1, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&2 C:\\Projets\\lisezmoi.txt");

    // Choosing an entry opens it again (here: activates it).
    app_.DocManager().CloseAll();
    // After CloseAll, choosing the second entry opens lisezmoi.txt through the text template.
    SendMessageA(frame_->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_MRU_FILE1 + 1, 0), 0);
    ASSERT_EQ(texts_->Documents().size(), 1u);
    EXPECT_EQ(texts_->Documents()[0]->GetPathName(), "C:\\Projets\\lisezmoi.txt");

    CMemoryProfile stored;
    recent->WriteList(stored);
    // A fresh list with the same section and size reads the stored entries back; opening
    // lisezmoi.txt again put it first.
    CRecentFileList read(ID_FILE_MRU_FILE1, "Recent File List", 4);
    read.ReadList(stored);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0], "C:\\Projets\\lisezmoi.txt") << "reopened: first again";
    EXPECT_EQ(read[1], "c:\\projets\\compta.zrp");
}

}  // namespace
