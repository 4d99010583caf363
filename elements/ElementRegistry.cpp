/*
 * Keeps one shared CElement per open element file and counts its users. Ouvre finds an element by
 * name or path under m_lock and takes a reference, or reads the file into a new element and
 * registers it, renaming it on a name clash. Libere drops references, and the last one removes the
 * in-use marker, logs the time and deletes the element. Writable elements get a "$" marker file
 * beside them, written on its own thread.
 */
#include "ElementRegistry.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "ElementContainer.h"
#include "Normalize.h"
#include "ResourceTexts.h"
#include "XFile.h"
#include "XFileSystem.h"
#include "resource.h"

namespace {

// Names match whatever their case and accents.
std::string Folded(const std::string& text) {
    // The buffer is one byte longer than the text to hold its terminating zero, and the result
    // stops at the first zero.
    std::vector<char> folded(text.size() + 1);
    NormalizeText(3, folded.data(), static_cast<int>(folded.size()), text.c_str(), -1);
    return folded.data();
}

bool SameName(const std::string& a, const std::string& b) {
    return Folded(a) == Folded(b);
}

// The name an element file keeps at the start of its section 0.
std::string StoredName(const CElement& element) {
    if (element.m_sections.empty())
        return "";
    const std::vector<uint8_t>& data = element.m_sections[0].data;
    // The name is the bytes up to the first zero, or all of section 0 when it has none; an element
    // without sections has the empty name.
    return std::string(data.begin(), std::find(data.begin(), data.end(), 0));
}

// WriteMarker deletes its job when it is done; EcritMarqueur deletes it only when the thread could
// not be started.
struct MarkerJob {
    std::string path;
    std::vector<uint8_t> data;
    DWORD delay;
};

DWORD WINAPI WriteMarker(LPVOID parameter) {
    MarkerJob* job = static_cast<MarkerJob*>(parameter);
    if (job->delay)
        Sleep(job->delay);
    {
        CXFile file;
        if (file.Open(job->path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, 0, nullptr)) {
            CConteneurElement container(file);
            // A marker holds 21 sections: sections 0 to 19 are empty and section 20 holds the user
            // and project record. Sections go in index order, so the empty ones are written first.
            bool written = container.Create(0, kMarkerFileType, 21);
            for (int n = 0; written && n < 20; ++n)
                written = container.WriteSection(n, 0, nullptr, 0);
            if (written)
                container.WriteSection(20, 0, job->data.data(), static_cast<uint32_t>(job->data.size()));
            file.Close();
            SetFileAttributesA(job->path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        }
    }
    delete job;
    return 0;
}

uint32_t MarkerType(const std::string& path) {
    CXFile file;
    // All sharing modes are given so the check works while the writer thread still holds the file;
    // a missing file gives 0.
    if (!file.Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, 0,
                   nullptr))
        return 0;
    return CConteneurElement::ReadFileType(file, 0);
}

}  // namespace

bool CElement::OpenFile(const std::string& path, bool writable) {
    // Writable when the file opens for reading and writing.
    bool canWrite = false;
    if (writable) {
        CXFile probe;
        canWrite = probe.Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              OPEN_EXISTING, 0, nullptr) != 0;
    }
    // The sections are read aside and taken only when the whole file was read: an element whose file cannot be
    // read keeps its sections and stays as it was, so that no later save writes a file without them.
    std::vector<SectionData> sections;
    uint32_t revision = 0;
    if (!LitSections(path.c_str(), kElementFileType, sections, &revision))
        return false;
    m_sections.swap(sections);
    m_revision = revision;
    m_writable = canWrite;
    m_path = path;
    return true;
}

bool CElement::Save(const char* path) {
    std::string target = path && *path ? path : m_path;
    if (target.empty() || !SauveSections(target.c_str(), kElementFileType, m_sections, m_revision))
        return false;
    // This follows the +1 that SauveSections wrote to the file. Because m_path now names the saved
    // file, a save to another path moves the element there.
    ++m_revision;
    m_path = target;
    return true;
}

void CElement::CloseFile() {
    // The marker is removed only for a writable element still in a registry; m_mode 0 then marks
    // the element as not opened.
    if (m_writable && m_registry)
        m_registry->SupprimeMarqueur(this);
    m_mode = 0;
}

CRegistreElements::CRegistreElements() {
    InitializeCriticalSection(&m_lock);
}

CRegistreElements::~CRegistreElements() {
    DeleteCriticalSection(&m_lock);
}

CRegistreElements& CRegistreElements::Instance() {
    static CRegistreElements registry;
    return registry;
}

size_t CRegistreElements::Nombre() {
    EnterCriticalSection(&m_lock);
    size_t count = m_elements.size();
    LeaveCriticalSection(&m_lock);
    return count;
}

// Only called with m_lock held. With a name, a match also needs the same path unless the element
// was never opened (m_mode 0) or no path was given. For example, an element from Cree("Plan", k)
// is found by Ouvre("plan", any path, ..., k). Without a name, only the path or the alternate path
// counts.
CElement* CRegistreElements::Find(const char* name, const char* path, int kind) {
    for (CElement* element : m_elements) {
        if (element->m_kind != kind)
            continue;
        bool samePath =
            path && (XSamePath(element->m_path.c_str(), path) ||
                     (!element->m_alternatePath.empty() && XSamePath(element->m_alternatePath.c_str(), path)));
        if (name) {
            if (SameName(element->m_name, name) && (element->m_mode == 0 || !path || samePath))
                return element;
        } else if (samePath) {
            return element;
        }
    }
    return nullptr;
}

void CRegistreElements::AjouteReference(CElement* element) {
    EnterCriticalSection(&m_lock);
    ++element->m_references;
    LeaveCriticalSection(&m_lock);
}

CElement* CRegistreElements::Ouvre(const char* name,
                                   const char* path,
                                   bool writable,
                                   int kind,
                                   const char* alternatePath) {
    EnterCriticalSection(&m_lock);
    // The reference is taken before the lock is left, so a Libere on another thread cannot delete
    // the element in between.
    CElement* found = Find(name, path, kind);
    if (found) {
        ++found->m_references;
        LeaveCriticalSection(&m_lock);
        // A shared element opened read-only is reread for writing when asked and its file is not
        // read-only. OpenFile replaces the sections with the file's, and a marker follows if the
        // element became writable.
        if (writable && !found->m_writable) {
            DWORD attributes = 0;
            if (XGetAttributes(&attributes, found->m_path.c_str()) && !(attributes & FILE_ATTRIBUTE_READONLY) &&
                found->OpenFile(found->m_path, true) && found->m_writable)
                EcritMarqueur(found);
        }
        return found;
    }
    // The file is read without the lock, so another thread may open the same file meanwhile;
    // Register checks again under the lock.
    LeaveCriticalSection(&m_lock);
    if (!path || !XIsFile(path))
        return nullptr;

    CElement* element = new CElement;
    element->m_kind = kind;
    element->m_openTime = m_clock ? m_clock() : time(nullptr);
    element->m_alternatePath = alternatePath ? alternatePath : "";
    if (!element->OpenFile(path, writable) || (name && !SameName(StoredName(*element), name))) {
        delete element;
        return nullptr;
    }
    // The element keeps the name its file holds (a request may differ in case or accents).
    std::string stored = StoredName(*element);
    element->m_name = !stored.empty() ? stored : (name ? name : "");
    element->m_mode = alternatePath && *alternatePath ? 3 : 1;
    // This fails when another thread registered the same file under the same name and kind first.
    // This element is then deleted and the caller gets null.
    if (!Register(element)) {
        delete element;
        return nullptr;
    }
    if (element->m_writable)
        EcritMarqueur(element);
    return element;
}

CElement* CRegistreElements::Cree(const char* name, int kind) {
    CElement* element = new CElement;
    element->m_name = name ? name : "";
    element->m_kind = kind;
    element->m_openTime = m_clock ? m_clock() : time(nullptr);
    if (!Register(element)) {
        delete element;
        return nullptr;
    }
    return element;
}

bool CRegistreElements::Register(CElement* element) {
    EnterCriticalSection(&m_lock);
    bool ok = true;
    for (CElement* other : m_elements) {
        // Only the first element of equal kind and folded name is examined. A clash with the same
        // path rejects the new element; any other clash renames it.
        if (other->m_kind != element->m_kind || !SameName(other->m_name, element->m_name))
            continue;
        if (!element->m_path.empty() && XSamePath(other->m_path.c_str(), element->m_path.c_str())) {
            ok = false;
            break;
        }
        // Another element of that name and kind: this one takes the first free "<name><n>".
        std::string base = element->m_name;
        // For example, with "Plan" and "Plan1" registered, a new "plan" becomes "plan2".
        // Candidates are built from the new element's own name and checked against every
        // registered name of its kind.
        for (int n = 1;; ++n) {
            char candidate[300];
            snprintf(candidate, sizeof candidate, "%s%d", base.c_str(), n);
            bool taken = false;
            for (CElement* registered : m_elements)
                taken = taken || (registered->m_kind == element->m_kind && SameName(registered->m_name, candidate));
            if (!taken) {
                element->m_name = candidate;
                element->m_renamed = true;
                break;
            }
        }
        break;
    }
    if (ok) {
        m_elements.push_back(element);
        element->m_registry = this;
    }
    LeaveCriticalSection(&m_lock);
    return ok;
}

void CRegistreElements::Libere(CElement* element) {
    if (!element)
        return;
    // The last reference, the marker's removal and the leaving of the registry go under one lock: an Ouvre on
    // another thread either takes its reference before, or finds nothing and opens the file anew after the old
    // marker is gone. (Closing may wait for a slow marker writer, so other opens wait as long.)
    EnterCriticalSection(&m_lock);
    int left = --element->m_references;
    if (left <= 0) {
        element->CloseFile();
        Unregister(element);
    }
    LeaveCriticalSection(&m_lock);
    if (left > 0)
        return;
    // The handle is closed and the element deleted after the lock is left, once it is out of the
    // list and no Find can return it.
    if (element->m_markerWriter)
        CloseHandle(element->m_markerWriter);
    delete element;
}

void CRegistreElements::Unregister(CElement* element) {
    // A CRITICAL_SECTION can be entered again by the thread that owns it, so calling this from
    // Libere, which holds it, is allowed.
    EnterCriticalSection(&m_lock);
    m_elements.erase(std::remove(m_elements.begin(), m_elements.end(), element), m_elements.end());
    WriteTimeLog(element);
    element->m_registry = nullptr;
    LeaveCriticalSection(&m_lock);
}

void CRegistreElements::WriteTimeLog(CElement* element) {
    // A line is logged only with an attached, open project whose log is on, and only for uses of
    // at least 60 seconds.
    if (!m_project || !m_project->ProjetOuvert() || !m_project->JournalActif())
        return;
    time_t now = m_clock ? m_clock() : time(nullptr);
    double duration = difftime(now, element->m_openTime);
    if (duration < 60)
        return;
    // For example, 3725 seconds gives hours 1, minutes (3725 - 3600) / 60 = 2 and seconds 3725 -
    // 3600 - 120 = 5.
    int hours = static_cast<int>(duration / 3600);
    int minutes = static_cast<int>((duration - hours * 3600.0) / 60);
    int seconds = static_cast<int>(duration - hours * 3600.0 - minutes * 60.0);

    char opened[64] = "", closed[32] = "";
    struct tm local;
    time_t openTime = element->m_openTime;
    // A time that cannot be converted leaves its text empty and the line is still written.
    if (localtime_s(&local, &openTime) == 0)
        strftime(opened, sizeof opened, "%x,%X", &local);
    if (localtime_s(&local, &now) == 0)
        strftime(closed, sizeof closed, "%X", &local);
    std::string user = User();
    DWORD_PTR args[10] = {reinterpret_cast<DWORD_PTR>(user.c_str()),
                          reinterpret_cast<DWORD_PTR>(opened),
                          reinterpret_cast<DWORD_PTR>(closed),
                          static_cast<DWORD_PTR>(hours),
                          static_cast<DWORD_PTR>(minutes),
                          static_cast<DWORD_PTR>(seconds),
                          reinterpret_cast<DWORD_PTR>(element->m_name.c_str()),
                          reinterpret_cast<DWORD_PTR>(element->m_path.c_str()),
                          static_cast<DWORD_PTR>(Format()),
                          static_cast<DWORD_PTR>(element->m_kind)};
    CXString line;
    if (!LoadFormattedTextArray(IDS_TIME_LOG_LINE, line, args))
        return;
    line.Append("\r\n");
    // OPEN_ALWAYS creates the log on first use, and SeekToEnd makes each line an append.
    std::string log = m_project->DossierProjet() + "\\HstDuree.log";
    CXFile file;
    if (!file.Open(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS, 0, nullptr))
        return;  // A log that cannot be written is skipped.
    DWORD written = 0;
    if (file.SeekToEnd() >= 0)
        file.Write(line.Text(), static_cast<DWORD>(line.Length()), &written);
}

std::string CRegistreElements::CheminMarqueur(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    // For example, "d:\x\plan.elt" gives "d:\x\$plan.elt", and "plan.elt" with no folder gives
    // "$plan.elt". A result longer than the buffer is cut by snprintf.
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char marker[MAX_PATH * 2];
    snprintf(marker, sizeof marker, "%s$%s", folder.c_str(), name.c_str());
    return marker;
}

void CRegistreElements::EcritMarqueur(CElement* element) {
    // Only elements opened from a file (modes 1 and 3) that still belong to this registry get a
    // marker.
    if ((element->m_mode != 1 && element->m_mode != 3) || element->m_registry != this)
        return;
    std::string user = User();
    std::string project = m_project && m_project->ProjetOuvert() ? m_project->NomProjet() : "";
    MarkerJob* job = new MarkerJob;
    job->path = CheminMarqueur(element->m_path);
    job->delay = m_markerDelay;
    // The record's byte 0 is 1 and bytes 1 to 3 stay 0. Bytes 4 to 7 hold, little-endian, the
    // length of both texts with their zeros, then user and project follow, each zero-ended. For
    // example, user "abc" with no project gives 5, and 13 bytes in all.
    uint32_t texts = static_cast<uint32_t>(user.size() + 1 + project.size() + 1);
    job->data.resize(8);
    job->data[0] = 1;
    for (int i = 0; i < 4; ++i)
        job->data[4 + i] = static_cast<uint8_t>(texts >> (8 * i));
    job->data.insert(job->data.end(), user.begin(), user.end());
    job->data.push_back(0);
    job->data.insert(job->data.end(), project.begin(), project.end());
    job->data.push_back(0);
    // Only a previous writer's handle is closed; the element keeps the newest one, which
    // SupprimeMarqueur waits on.
    if (element->m_markerWriter)
        CloseHandle(element->m_markerWriter);
    // The thread starts suspended and is resumed only once its handle is stored in the element.
    element->m_markerWriter = CreateThread(nullptr, 0, WriteMarker, job, CREATE_SUSPENDED, nullptr);
    if (!element->m_markerWriter) {
        delete job;
        return;
    }
    ResumeThread(element->m_markerWriter);
}

void CRegistreElements::SupprimeMarqueur(CElement* element) {
    std::string marker = CheminMarqueur(element->m_path);
    // When the file is not yet a marker (missing, or its header not written), the code waits up to
    // 4 s for the writer and then deletes only what reads as a marker. A file at that path that is
    // not a marker is never deleted here.
    if (MarkerType(marker) != kMarkerFileType) {
        // The writer is still at work: give it 4 seconds.
        if (element->m_markerWriter)
            WaitForSingleObject(element->m_markerWriter, 4000);
        if (MarkerType(marker) == kMarkerFileType)
            XDeleteFileForce(marker.c_str());
    } else if (!XDeleteFileForce(marker.c_str())) {
        if (element->m_markerWriter)
            WaitForSingleObject(element->m_markerWriter, 4000);
        XDeleteFileForce(marker.c_str());
    }
    if (element->m_markerWriter)
        CloseHandle(element->m_markerWriter);
    // The handle is cleared so Libere does not close it a second time.
    element->m_markerWriter = nullptr;
}
