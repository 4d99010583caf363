/*
 * Wraps one IXFile object behind a handle that forwards each call to it. Open makes a CXFile when
 * nothing is attached and marks it as the handle's own. Attach takes a reference on any object
 * given from outside, and Detach gives that reference back and clears the own flag. Close keeps an
 * own object for the next Open but lets go of one attached from outside. Every forwarding call
 * made with nothing attached sets ERROR_INVALID_HANDLE and answers 0, or -1 for the length calls;
 * GetPath, GetPosition and IsOpen answer without setting an error.
 */
#include "XFileHandle.h"

#include <new>

#include "XFile.h"

void CXFileHandle::Destroy() {
    // Destroy only drops the attachment; the handle itself is not freed here.
    Detach();
}

void CXFileHandle::Attach(IXFile* implementation) {
    // Any earlier object is released first, which also resets m_ownImplementation to 0.
    Detach();
    m_implementation = implementation;
    if (m_implementation)
        m_implementation->AddRef();
}

void CXFileHandle::Detach() {
    if (m_implementation)
        m_implementation->Release();
    m_implementation = nullptr;
    m_ownImplementation = 0;
}

int CXFileHandle::CreateDefault() {
    // nothrow new, so a failed allocation reaches the caller as ERROR_NOT_ENOUGH_MEMORY instead of
    // an exception.
    CXFile* file = new (std::nothrow) CXFile;
    if (!file) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    Attach(file);
    // Set after Attach, because Attach runs Detach, which resets the flag.
    m_ownImplementation = 1;
    return 1;
}

int CXFileHandle::Open(const char* path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags, int* created) {
    // An attached object is reused as is; a default one is made only for an empty handle.
    if (!m_implementation && !CreateDefault()) {
        // created is cleared here because the object's Open, which would clear it, is never
        // reached.
        if (created)
            *created = 0;
        return 0;
    }
    return m_implementation->Open(path, access, sharing, disposition, flags, created);
}

int CXFileHandle::Close() {
    if (!m_implementation) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    int result = m_implementation->Close();
    // An object attached from outside goes back to its owner; the handle's own stays for a later Open.
    if (!m_ownImplementation)
        Detach();
    // The object's result is returned even when the handle has already let go of the object.
    return result;
}

namespace {

// What a forwarding operation answers when nothing is attached.
template <typename T>
T NoImplementation(T result) {
    // Used only where nothing is attached; T lets the length calls answer -1 while the rest answer
    // 0.
    SetLastError(ERROR_INVALID_HANDLE);
    return result;
}

}  // namespace

int CXFileHandle::Reopen(DWORD access, DWORD sharing, DWORD disposition, DWORD flags) {
    return m_implementation ? m_implementation->Reopen(access, sharing, disposition, flags) : NoImplementation(0);
}

int CXFileHandle::Write(const void* buffer, DWORD count, DWORD* written) {
    return m_implementation ? m_implementation->Write(buffer, count, written) : NoImplementation(0);
}

int CXFileHandle::WriteAt(int64_t position, const void* buffer, DWORD count, DWORD* written) {
    return m_implementation ? m_implementation->WriteAt(position, buffer, count, written) : NoImplementation(0);
}

int CXFileHandle::Read(void* buffer, DWORD count, DWORD* read) {
    return m_implementation ? m_implementation->Read(buffer, count, read) : NoImplementation(0);
}

int CXFileHandle::ReadAt(int64_t position, void* buffer, DWORD count, DWORD* read) {
    return m_implementation ? m_implementation->ReadAt(position, buffer, count, read) : NoImplementation(0);
}

int CXFileHandle::Seek(int64_t offset, int origin) {
    return m_implementation ? m_implementation->Seek(offset, origin) : NoImplementation(0);
}

int64_t CXFileHandle::GetLength() {
    return m_implementation ? m_implementation->GetLength() : NoImplementation<int64_t>(-1);
}

int64_t CXFileHandle::SeekToEnd() {
    return m_implementation ? m_implementation->SeekToEnd() : NoImplementation<int64_t>(-1);
}

int CXFileHandle::Flush() {
    return m_implementation ? m_implementation->Flush() : NoImplementation(0);
}

int CXFileHandle::SetLength(int64_t offset, int origin) {
    return m_implementation ? m_implementation->SetLength(offset, origin) : NoImplementation(0);
}

int CXFileHandle::Extend(DWORD count) {
    return m_implementation ? m_implementation->Extend(count) : NoImplementation(0);
}

int CXFileHandle::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Variadic arguments can only be passed on as a va_list, so Printf goes through this handle's
    // VPrintf and reaches the object's VPrintf, not its Printf.
    int result = VPrintf(format, args);
    va_end(args);
    return result;
}

int CXFileHandle::VPrintf(const char* format, va_list args) {
    return m_implementation ? m_implementation->VPrintf(format, args) : NoImplementation(0);
}

int CXFileHandle::ReadLine(char* buffer, int capacity, int* truncated, int flags) {
    return m_implementation ? m_implementation->ReadLine(buffer, capacity, truncated, flags) : NoImplementation(0);
}

int CXFileHandle::CopyTo(IXFile* destination, int64_t count) {
    return m_implementation ? m_implementation->CopyTo(destination, count) : NoImplementation(0);
}

int CXFileHandle::Lock(int64_t offset, int64_t count) {
    return m_implementation ? m_implementation->Lock(offset, count) : NoImplementation(0);
}

int CXFileHandle::Unlock(int64_t offset, int64_t count) {
    return m_implementation ? m_implementation->Unlock(offset, count) : NoImplementation(0);
}

int CXFileHandle::LockRegion(int64_t offset, int64_t count) {
    return m_implementation ? m_implementation->LockRegion(offset, count) : NoImplementation(0);
}

int CXFileHandle::UnlockRegion(int64_t offset, int64_t count) {
    return m_implementation ? m_implementation->UnlockRegion(offset, count) : NoImplementation(0);
}

const char* CXFileHandle::GetPath() {
    // Answers an empty string, never null, and sets no error code, as GetPosition and IsOpen do.
    return m_implementation ? m_implementation->GetPath() : "";
}

int64_t CXFileHandle::GetPosition() {
    return m_implementation ? m_implementation->GetPosition() : 0;
}

int CXFileHandle::IsOpen() {
    return m_implementation ? m_implementation->IsOpen() : 0;
}
