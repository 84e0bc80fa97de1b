// Files with the MFC names over Win32 handles. GBK names are opened through
// the wide API. Failures are answered (FALSE, 0, a short count), never
// thrown.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

#include <string>

class CFile
{
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

    // modeCreate truncates or creates; with modeNoTruncate it opens an
    // existing file as it is. shareCompat counts as exclusive.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual BOOL Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    virtual BOOL SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    const CString& GetFilePath() const { return m_strFileName; }
    BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

    static BOOL PASCAL Remove(LPCTSTR lpszFileName);

protected:
    CString m_strFileName;
};

// A file read line by line. In text mode (the default) "\r\n" reads as "\n"
// and a written "\n" becomes "\r\n". Lines of any length are read whole.
class CStdioFile : public CFile
{
public:
    CStdioFile() = default;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    BOOL Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    BOOL SetLength(ULONGLONG dwNewLen) override;
    void Close() override;

    // The next line without its end; FALSE at the end of the file.
    BOOL ReadString(CString& rString);
    // Up to nMax - 1 bytes of the next line, its "\n" kept (as fgets); null
    // at the end of the file.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL WriteString(LPCTSTR lpsz);

protected:
    // Unbuffered reading of the underlying source.
    virtual UINT RawRead(void* lpBuf, UINT nCount);
    bool FillBuffer();
    void DropBuffer();
    bool m_bText = true;

private:
    int GetByte();
    std::string m_buffer;
    size_t m_next = 0;
    bool m_bEof = false;
};
