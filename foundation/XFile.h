// File objects: the shared algorithms, the disk file, and the file held in memory.
#pragma once

#include <stddef.h>

#include <vector>

#include "XFileInterface.h"

// Operations written once over Read, Write and Seek, shared by every kind of file object.
class CXFileBase : public IXFile {
  public:
    void Destroy() override;
    int Release() override;
    int Reopen(DWORD access, DWORD sharing, DWORD disposition, DWORD flags) override;
    int WriteAt(int64_t position, const void* buffer, DWORD count, DWORD* written) override;
    int ReadAt(int64_t position, void* buffer, DWORD count, DWORD* read) override;
    int64_t GetLength() override;
    int64_t SeekToEnd() override;
    int Extend(DWORD count) override;
    int Printf(const char* format, ...) override;
    int VPrintf(const char* format, va_list args) override;
    int ReadLine(char* buffer, int capacity, int* truncated, int flags) override;
    int CopyTo(IXFile* destination, int64_t count) override;
    int Lock(int64_t offset, int64_t count) override;
    int Unlock(int64_t offset, int64_t count) override;
    const char* GetPath() override { return m_path; }
    int64_t GetPosition() override { return m_position; }
    void Reserved26() override {}
    void Reserved27() override {}
    int SetName(const char* name) override;
    int ExtractToFile(const char* path, int64_t offset, int64_t count) override;
    int AppendFromFile(const char* path, int64_t offset, int64_t count) override;

    // The name shown to the user: the full path unless SetName gave another.
    const char* GetName() const { return m_name ? m_name : m_path; }

  protected:
    CXFileBase();
    virtual ~CXFileBase();

    char m_path[MAX_PATH] = "";
    int64_t m_position = 0;
    DWORD m_access = 0;
    DWORD m_sharing = 0;
    DWORD m_flags = 0;
    char* m_name = nullptr;
};

// A file on disk through the system's file API.
class CXFile : public CXFileBase {
  public:
    CXFile() = default;
    ~CXFile() override;
    CXFile(const CXFile&) = delete;
    CXFile& operator=(const CXFile&) = delete;

    int Open(const char* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags, int* created) override;
    int Close() override;
    int Write(const void* buffer, DWORD count, DWORD* written) override;
    int Read(void* buffer, DWORD count, DWORD* read) override;
    int Seek(int64_t offset, int origin) override;
    int Flush() override;
    int SetLength(int64_t offset, int origin) override;
    int LockRegion(int64_t offset, int64_t count) override;
    int UnlockRegion(int64_t offset, int64_t count) override;
    int IsOpen() override;

  private:
#ifdef _WIN32
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
#endif
};

// A file held in a growable byte buffer, with the disk file's operations.
class CXMemoryFile : public CXFileBase {
  public:
    CXMemoryFile() = default;
    ~CXMemoryFile() override = default;
    CXMemoryFile(const CXMemoryFile&) = delete;
    CXMemoryFile& operator=(const CXMemoryFile&) = delete;

    // Gives the file its content; OPEN_EXISTING then succeeds.
    void LoadBytes(const void* bytes, size_t count);
    const unsigned char* Data() const { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }

    int Open(const char* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags, int* created) override;
    int Close() override;
    int Write(const void* buffer, DWORD count, DWORD* written) override;
    int Read(void* buffer, DWORD count, DWORD* read) override;
    int Seek(int64_t offset, int origin) override;
    int Flush() override;
    int SetLength(int64_t offset, int origin) override;
    int LockRegion(int64_t offset, int64_t count) override;
    int UnlockRegion(int64_t offset, int64_t count) override;
    int IsOpen() override { return m_open ? 1 : 0; }

  private:
    std::vector<unsigned char> m_bytes;
    bool m_loaded = false;
    bool m_open = false;
};

// Keeps the system's critical-error boxes away for one call and hands the call's last-error code back afterwards.
class CXErrorModeGuard {
  public:
    CXErrorModeGuard();
    ~CXErrorModeGuard();
    CXErrorModeGuard(const CXErrorModeGuard&) = delete;
    CXErrorModeGuard& operator=(const CXErrorModeGuard&) = delete;

  private:
#ifdef _WIN32
    UINT m_previous = 0;
#endif
};
