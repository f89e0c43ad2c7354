#pragma once

#include <windows.h>

// 8-bit text in the system ANSI code page. Copies share one buffer through an atomic
// reference count; the first change to a shared buffer gives the writer its own copy.
class CString
{
public:
    CString() noexcept;
    CString(const char* psz);
    CString(const char* pch, int nLength);
    CString(const CString& other) noexcept;
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(const CString& other) noexcept;
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* psz);

    int GetLength() const noexcept;
    bool IsEmpty() const noexcept;
    void Empty() noexcept;

    operator const char*() const noexcept { return m_pchData; }
    char operator[](int nIndex) const;

    CString& operator+=(const CString& str);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);

    // Character by character in the ANSI code page: a single byte by its unsigned value,
    // a double-byte character as lead * 256 + trail; no case folding; a prefix is smaller.
    int Compare(const char* psz) const noexcept;

    // A match counts only where it starts on a character boundary, so the trail byte of a
    // double-byte character is never taken for a single-byte one.
    int Find(const char* psz, int nStart = 0) const noexcept;
    int Find(char ch, int nStart = 0) const noexcept;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;

    CString& TrimLeft();
    CString& TrimRight();

#ifdef __MINGW_PRINTF_FORMAT
    __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)))
#endif
    void
    Format(const char* pszFormat, ...);

    BOOL LoadString(UINT nID);

    char* GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    struct Buffer;

    static Buffer* EmptyBuffer() noexcept;
    Buffer* GetBufferHeader() const noexcept;
    void Assign(const char* pch, int nLength);
    void Append(const char* pch, int nLength);
    void Reserve(int nCapacity);
    void Release() noexcept;
    int CharBoundaryAtOrAfter(int nStart) const noexcept;
    int NextCharBoundary(int nIndex) const noexcept;

    char* m_pchData;
};

bool operator==(const CString& a, const CString& b) noexcept;
bool operator==(const CString& a, const char* b) noexcept;
bool operator==(const char* a, const CString& b) noexcept;
bool operator!=(const CString& a, const CString& b) noexcept;
bool operator!=(const CString& a, const char* b) noexcept;
bool operator!=(const char* a, const CString& b) noexcept;

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);
