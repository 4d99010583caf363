// The file object's table of operations. Its slot order is a binary interface shared with other modules: new
// operations go at the end, never in between.
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include "XPlatform.h"

// Implementations such as CXFile fill these slots; CXFileHandle holds one object and depends on
// the reference count kept here.
class IXFile {
  public:
    virtual void Destroy() = 0;  // 0
    virtual int Release() = 0;   // 1
    virtual int Open(const char* path,
                     DWORD access,
                     DWORD sharing,
                     DWORD disposition,
                     DWORD flags,
                     int* created) = 0;                                                          // 2
    virtual int Close() = 0;                                                                     // 3
    virtual int Reopen(DWORD access, DWORD sharing, DWORD disposition, DWORD flags) = 0;         // 4
    // CXFile's Write and Read move the position by the bytes done even when the call fails.
    virtual int Write(const void* buffer, DWORD count, DWORD* written) = 0;                      // 5
    virtual int WriteAt(int64_t position, const void* buffer, DWORD count, DWORD* written) = 0;  // 6
    virtual int Read(void* buffer, DWORD count, DWORD* read) = 0;                                // 7
    virtual int ReadAt(int64_t position, void* buffer, DWORD count, DWORD* read) = 0;            // 8
    // Origins are the XSEEK values below; CXFile takes any other value as XSEEK_BEGIN.
    virtual int Seek(int64_t offset, int origin) = 0;                                            // 9
    virtual int64_t GetLength() = 0;                                                             // 10
    virtual int64_t SeekToEnd() = 0;                                                             // 11
    virtual int Flush() = 0;                                                                     // 12
    // In CXFile the origin here is 0 for the start and 1 for the end, not an XSEEK value.
    virtual int SetLength(int64_t offset, int origin) = 0;                                       // 13
    virtual int Extend(DWORD count) = 0;                                                         // 14
    virtual int Printf(const char* format, ...) = 0;                                             // 15
    virtual int VPrintf(const char* format, va_list args) = 0;                                   // 16
    // flags takes XREADLINE_CRLF_ONLY from below.
    virtual int ReadLine(char* buffer, int capacity, int* truncated, int flags) = 0;             // 17
    virtual int CopyTo(IXFile* destination, int64_t count) = 0;                                  // 18
    virtual int Lock(int64_t offset, int64_t count) = 0;                                         // 19
    virtual int Unlock(int64_t offset, int64_t count) = 0;                                       // 20
    virtual int LockRegion(int64_t offset, int64_t count) = 0;                                   // 21
    virtual int UnlockRegion(int64_t offset, int64_t count) = 0;                                 // 22
    virtual const char* GetPath() = 0;                                                           // 23
    virtual int64_t GetPosition() = 0;                                                           // 24
    virtual int IsOpen() = 0;                                                                    // 25
    // The two reserved slots keep SetName and the two slots after it at 28 to 30; removing them
    // would shift those.
    virtual void Reserved26() = 0;                                                               // 26
    virtual void Reserved27() = 0;                                                               // 27
    virtual int SetName(const char* name) = 0;                                                   // 28
    virtual int ExtractToFile(const char* path, int64_t offset, int64_t count) = 0;              // 29
    virtual int AppendFromFile(const char* path, int64_t offset, int64_t count) = 0;             // 30

    // A holder that keeps the object adds a reference; Release gives it back.
    void AddRef() { ++m_references; }
    int References() const { return m_references; }

  protected:
    // Protected, so only derived classes create objects.
    IXFile() = default;
    // Protected, so no code outside the class family can delete an object through an IXFile
    // pointer.
    ~IXFile() = default;  // Objects end through Destroy or the last Release.
    // The count starts at 0, so a new object has no holder until its first AddRef.
    int m_references = 0;
};

// Origins of Seek.
enum { XSEEK_BEGIN = 0, XSEEK_CURRENT = 1, XSEEK_END = 2 };
// ReadLine flag: only CR LF ends a line.
enum { XREADLINE_CRLF_ONLY = 1 };
