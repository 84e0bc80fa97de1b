// Files over Win32 handles; CStdioFile adds a read buffer and text mode.
#include "File.h"
#include "GbkText.h"

#include <cstring>

// Wraps a Win32 file handle and layers buffered, line-oriented reading over it. CFile passes each
// call straight to the system, while CStdioFile reads in chunks and hands out bytes through
// GetByte, Read and ReadString. The system's file position therefore runs ahead of the reader by
// the unread part of the buffer, and the position, seek, write and length methods correct for that
// before they touch the handle.
CFile::~CFile()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    // An open object refuses a second Open, which would otherwise lose the first handle.
    if (IsOpen() || !lpszFileName || !*lpszFileName)
        return FALSE;
    DWORD access = 0;
    // The low two bits hold the access mode; the unused value 3 is refused.
    switch (nOpenFlags & 3)
    {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: return FALSE;
    }
    DWORD share = 0;
    switch (nOpenFlags & 0x70)
    {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break; // compatible and exclusive
    }
    DWORD creation = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, !(nOpenFlags & modeNoInherit)};
    std::wstring wide = AfxGbkToWide(lpszFileName);
    HANDLE h = ::CreateFileW(wide.c_str(), access, share, &sa, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    m_hFile = h;
    m_strFileName = lpszFileName;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    DWORD got = 0;
    if (!IsOpen() || !lpBuf || !nCount || !::ReadFile(m_hFile, lpBuf, nCount, &got, nullptr))
        return 0;
    return got;
}

BOOL CFile::Write(const void* lpBuf, UINT nCount)
{
    if (!IsOpen() || (!lpBuf && nCount))
        return FALSE;
    DWORD done = 0;
    // Writing zero bytes to an open file succeeds without a system call; a short write is a
    // failure.
    return nCount == 0 || (::WriteFile(m_hFile, lpBuf, nCount, &done, nullptr) && done == nCount);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER off, pos;
    off.QuadPart = lOff;
    DWORD method = nFrom == current ? FILE_CURRENT : nFrom == end ? FILE_END : FILE_BEGIN;
    // A failed seek answers the unchanged position, so callers must compare it with the one they
    // wanted.
    if (!IsOpen() || !::SetFilePointerEx(m_hFile, off, &pos, method))
        return GetPosition();
    return static_cast<ULONGLONG>(pos.QuadPart);
}

BOOL CFile::SetLength(ULONGLONG dwNewLen)
{
    if (!IsOpen())
        return FALSE;
    LARGE_INTEGER off;
    off.QuadPart = static_cast<LONGLONG>(dwNewLen);
    // The end is set at the file pointer, so the position is left at the new length.
    return ::SetFilePointerEx(m_hFile, off, nullptr, FILE_BEGIN) && ::SetEndOfFile(m_hFile);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!IsOpen() || !::GetFileSizeEx(m_hFile, &size))
        return 0;
    return static_cast<ULONGLONG>(size.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero, pos;
    zero.QuadPart = 0;
    // Moving by zero bytes only reports the position.
    if (!IsOpen() || !::SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
        return 0;
    return static_cast<ULONGLONG>(pos.QuadPart);
}

void CFile::Flush()
{
    if (IsOpen())
        ::FlushFileBuffers(m_hFile);
}

void CFile::Close()
{
    if (IsOpen())
        ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_strFileName.Empty();
}

BOOL PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!lpszFileName)
        return FALSE;
    return ::DeleteFileW(AfxGbkToWide(lpszFileName).c_str());
}

// CStdioFile

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    if (!CFile::Open(lpszFileName, nOpenFlags))
        return FALSE;
    m_bText = !(nOpenFlags & typeBinary);
    DropBuffer();
    return TRUE;
}

UINT CStdioFile::RawRead(void* lpBuf, UINT nCount)
{
    return CFile::Read(lpBuf, nCount);
}

bool CStdioFile::FillBuffer()
{
    // The end is remembered until DropBuffer, so reading resumes only after a seek, write, length
    // change or reopening.
    if (m_bEof)
        return false;
    char chunk[4096];
    UINT got = RawRead(chunk, sizeof chunk);
    if (got == 0)
    {
        m_bEof = true;
        return false;
    }
    // Consumed bytes are removed before the new chunk is appended, which keeps the buffer from
    // growing with the file.
    m_buffer.erase(0, m_next);
    m_next = 0;
    m_buffer.append(chunk, got);
    return true;
}

void CStdioFile::DropBuffer()
{
    m_buffer.clear();
    m_next = 0;
    m_bEof = false;
}

int CStdioFile::GetByte()
{
    if (m_next >= m_buffer.size() && !FillBuffer())
        return -1;
    // The unsigned cast keeps byte 0xFF at 255, apart from the -1 that means end.
    return static_cast<unsigned char>(m_buffer[m_next++]);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (!lpBuf)
        return 0;
    auto* out = static_cast<char*>(lpBuf);
    UINT n = 0;
    while (n < nCount)
    {
        int c = GetByte();
        if (c < 0)
            break;
        if (m_bText && c == '\r')
        {
            // Looking ahead may refill the buffer, but the byte just read is still right before
            // m_next, so stepping back one is valid. A pair counts as one byte: "a\r\nb" fills
            // three.
            int d = GetByte();
            if (d == '\n')
                c = '\n';
            else if (d >= 0)
                --m_next; // a lone CR stays
        }
        out[n++] = static_cast<char>(c);
    }
    return n;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT n = 0;
    // One byte is kept for the terminator. With nMax 1 nothing is read and the answer is null.
    while (n + 1 < nMax)
    {
        char c;
        if (Read(&c, 1) != 1)
            break;
        lpsz[n++] = c;
        if (c == '\n')
            break;
    }
    lpsz[n] = '\0';
    return n ? lpsz : nullptr;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    std::string line;
    // Tells an empty line, which succeeds, from the end of the file.
    bool any = false;
    char c;
    while (Read(&c, 1) == 1)
    {
        any = true;
        if (c == '\n')
            break;
        line += c;
    }
    // Binary mode does not translate line ends, so the CR is removed here.
    if (!m_bText && !line.empty() && line.back() == '\r')
        line.pop_back();
    rString = line.c_str();
    return any;
}

BOOL CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    // After a 4096-byte chunk with 10 bytes consumed the handle stands at 4096; this seek moves it
    // back 4086 bytes, to 10.
    if (m_next < m_buffer.size())
        Seek(0, current); // write where the reader stands
    DropBuffer();
    if (!m_bText)
        return CFile::Write(lpBuf, nCount);
    const char* p = static_cast<const char*>(lpBuf);
    std::string out;
    for (UINT i = 0; i < nCount; ++i)
    {
        // Sizes grow in text mode: "a\n" writes three bytes.
        if (p[i] == '\n')
            out += '\r';
        out += p[i];
    }
    return CFile::Write(out.data(), static_cast<UINT>(out.size()));
}

BOOL CStdioFile::WriteString(LPCTSTR lpsz)
{
    return lpsz ? Write(lpsz, static_cast<UINT>(strlen(lpsz))) : FALSE;
}

ULONGLONG CStdioFile::GetPosition() const
{
    return CFile::GetPosition() - (m_buffer.size() - m_next);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Relative offsets count from the reader, so the unread bytes are subtracted before the buffer
    // is dropped.
    if (nFrom == current)
        lOff -= static_cast<LONGLONG>(m_buffer.size() - m_next);
    DropBuffer();
    return CFile::Seek(lOff, nFrom);
}

BOOL CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    // Taken before the buffer is dropped, since it depends on the unread bytes, and restored
    // afterwards because setting the length moves the pointer.
    ULONGLONG pos = GetPosition();
    DropBuffer();
    BOOL ok = CFile::SetLength(dwNewLen);
    CFile::Seek(static_cast<LONGLONG>(pos), begin);
    return ok;
}

void CStdioFile::Close()
{
    // Clears leftover bytes and the end mark along with the handle.
    DropBuffer();
    CFile::Close();
}
