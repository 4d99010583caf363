// The file handle that callers hold: it forwards to an attached file object, a disk file by default.
#pragma once

#include "XFileInterface.h"

// Holds at most one IXFile and forwards to it. The slot numbers below fix each method's place in
// the table, so the declaration order must not change.
class CXFileHandle final {
  public:
    CXFileHandle() = default;
    // Destruction releases the attached object through Detach, as Destroy does.
    ~CXFileHandle() { Detach(); }
    // Copying is refused because two handles would each Release the one reference that Attach
    // took.
    CXFileHandle(const CXFileHandle&) = delete;
    CXFileHandle& operator=(const CXFileHandle&) = delete;

    // The handle's table: the object's operations 2 to 25 one slot lower, then Attach, Detach, CreateDefault.
    virtual void Destroy();  // 0
    virtual int Open(const char* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags,
                     int* created);                                                          // 1
    virtual int Close();                                                                     // 2
    virtual int Reopen(DWORD access, DWORD sharing, DWORD disposition, DWORD flags);         // 3
    virtual int Write(const void* buffer, DWORD count, DWORD* written);                      // 4
    virtual int WriteAt(int64_t position, const void* buffer, DWORD count, DWORD* written);  // 5
    virtual int Read(void* buffer, DWORD count, DWORD* read);                                // 6
    virtual int ReadAt(int64_t position, void* buffer, DWORD count, DWORD* read);            // 7
    virtual int Seek(int64_t offset, int origin);                                            // 8
    virtual int64_t GetLength();                                                             // 9
    virtual int64_t SeekToEnd();                                                             // 10
    virtual int Flush();                                                                     // 11
    virtual int SetLength(int64_t offset, int origin);                                       // 12
    virtual int Extend(DWORD count);                                                         // 13
    virtual int Printf(const char* format, ...);                                             // 14
    virtual int VPrintf(const char* format, va_list args);                                   // 15
    virtual int ReadLine(char* buffer, int capacity, int* truncated, int flags);             // 16
    virtual int CopyTo(IXFile* destination, int64_t count);                                  // 17
    virtual int Lock(int64_t offset, int64_t count);                                         // 18
    virtual int Unlock(int64_t offset, int64_t count);                                       // 19
    virtual int LockRegion(int64_t offset, int64_t count);                                   // 20
    virtual int UnlockRegion(int64_t offset, int64_t count);                                 // 21
    virtual const char* GetPath();                                                           // 22
    virtual int64_t GetPosition();                                                           // 23
    virtual int IsOpen();                                                                    // 24
    // Attach takes a reference on the object; Detach gives it back.
    virtual void Attach(IXFile* implementation);                                             // 25
    virtual void Detach();                                                                   // 26
    // Marks the new object as the handle's own, so Close keeps it attached for a later Open.
    virtual int CreateDefault();                                                             // 27

    // Gives the attached object without adding a reference, or null when none is attached.
    IXFile* Implementation() const { return m_implementation; }

  private:
    // Null when nothing is attached; each forwarding method checks it first.
    IXFile* m_implementation = nullptr;
    // 1 only when CreateDefault made the object; Close then keeps it attached instead of
    // detaching. Detach, and so Attach, reset it to 0.
    int m_ownImplementation = 0;
};
