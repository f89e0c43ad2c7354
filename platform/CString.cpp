#include "platform/CString.h"

#include "platform/AnsiCodePage.h"

#include <atomic>
#include <cstddef>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

// The text follows its header in one allocation. The shared empty buffer is static and
// marked by a negative count, so that empty strings never allocate.
struct CString::Buffer
{
    // Number of CString objects using this buffer; -1 marks the static empty one, which is neither
    // counted nor freed.
    std::atomic<long> nRefs;
    int nLength;
    // Characters that fit, not counting the terminator, for which Allocate adds one more byte.
    int nCapacity;

    char* Text() noexcept { return reinterpret_cast<char*>(this + 1); }
    bool IsStatic() const noexcept { return nRefs.load(std::memory_order_relaxed) < 0; }
    // The static buffer's -1 also reads as shared. Acquire pairs with the release in another
    // owner's fetch_sub: once the count reads 1, that owner's accesses are over before this one
    // writes.
    bool IsShared() const noexcept { return nRefs.load(std::memory_order_acquire) != 1; }

    static Buffer* Allocate(int nCapacity)
    {
        void* pMemory = ::operator new(sizeof(Buffer) + static_cast<size_t>(nCapacity) + 1);
        Buffer* pBuffer = new (pMemory) Buffer{{1}, 0, nCapacity};
        pBuffer->Text()[0] = '\0';
        return pBuffer;
    }
};

namespace
{
bool IsCSpace(char ch) noexcept
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

int SafeLength(const char* psz) noexcept
{
    return psz ? static_cast<int>(std::strlen(psz)) : 0;
}
} // namespace

CString::CString() noexcept : m_pchData(EmptyBuffer()->Text()) {}

// Delegating to the default constructor gives Assign a valid buffer to swap out.
CString::CString(const char* psz) : CString()
{
    Assign(psz, SafeLength(psz));
}

CString::CString(const char* pch, int nLength) : CString()
{
    Assign(pch, nLength > 0 ? nLength : 0);
}

CString::CString(const CString& other) noexcept : m_pchData(other.m_pchData)
{
    Buffer* pBuffer = GetBufferHeader();
    // Relaxed order is enough, since other holds a reference and the count cannot reach zero
    // meanwhile.
    if (!pBuffer->IsStatic())
        pBuffer->nRefs.fetch_add(1, std::memory_order_relaxed);
}

CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData)
{
    // other stays a valid empty string, and its destructor frees nothing.
    other.m_pchData = EmptyBuffer()->Text();
}

CString::~CString()
{
    Release();
}

CString& CString::operator=(const CString& other) noexcept
{
    CString copy(other);
    // copy leaves with the old buffer and releases it, so assigning a string to itself only raises
    // and lowers the count.
    std::swap(m_pchData, copy.m_pchData);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    // The old text passes to other and lives until other is changed or destroyed.
    std::swap(m_pchData, other.m_pchData);
    return *this;
}

CString& CString::operator=(const char* psz)
{
    Assign(psz, SafeLength(psz));
    return *this;
}

int CString::GetLength() const noexcept
{
    return GetBufferHeader()->nLength;
}

bool CString::IsEmpty() const noexcept
{
    return GetLength() == 0;
}

void CString::Empty() noexcept
{
    Release();
    m_pchData = EmptyBuffer()->Text();
}

char CString::operator[](int nIndex) const
{
    return m_pchData[nIndex];
}

CString& CString::operator+=(const CString& str)
{
    Append(str.m_pchData, str.GetLength());
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    Append(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator+=(char ch)
{
    Append(&ch, 1);
    return *this;
}

int CString::Compare(const char* psz) const noexcept
{
    return CAnsiCodePage::System().Compare(m_pchData, psz ? psz : "");
}

int CString::Find(const char* psz, int nStart) const noexcept
{
    const int nLength = GetLength();
    const int nFindLength = SafeLength(psz);
    // A start past the end gives -1 and ends the loop at once. With length 5 and a pattern of 2,
    // the last start that can be tried is 3.
    for (int i = CharBoundaryAtOrAfter(nStart); i >= 0 && i + nFindLength <= nLength;
         i = NextCharBoundary(i))
    {
        if (std::memcmp(m_pchData + i, psz, static_cast<size_t>(nFindLength)) == 0)
            return i;
    }
    return -1;
}

int CString::Find(char ch, int nStart) const noexcept
{
    const char sz[2] = {ch, '\0'};
    return Find(sz, nStart);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const int nLength = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nFirst > nLength)
        nFirst = nLength;
    if (nCount < 0)
        nCount = 0;
    // Comparing with the remainder avoids the sum nFirst + nCount, which could overflow. For
    // length 10, nFirst 7 and nCount 5, nCount becomes 3.
    if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
    // The whole text is returned by sharing the buffer, without an allocation.
    if (nFirst == 0 && nCount == nLength)
        return *this;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString& CString::TrimLeft()
{
    int nFirst = 0;
    // Needs no length check: the terminator is not white space, so a text of blanks alone stops
    // there.
    while (IsCSpace(m_pchData[nFirst]))
        ++nFirst;
    if (nFirst > 0)
        *this = Mid(nFirst);
    return *this;
}

CString& CString::TrimRight()
{
    // Trail bytes of double-byte characters are never white space, so scanning back
    // from the end cannot split a character.
    int nEnd = GetLength();
    while (nEnd > 0 && IsCSpace(m_pchData[nEnd - 1]))
        --nEnd;
    if (nEnd < GetLength())
        *this = Left(nEnd);
    return *this;
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list argsForLength;
    // vsnprintf uses up the list it is given, so measuring works on a copy and args is still fresh
    // for the writing pass.
    va_copy(argsForLength, args);
    const int nLength = std::vsnprintf(nullptr, 0, pszFormat, argsForLength);
    va_end(argsForLength);
    if (nLength < 0)
        Empty();
    else
    {
        std::vsnprintf(GetBuffer(nLength), static_cast<size_t>(nLength) + 1, pszFormat, args);
        ReleaseBuffer(nLength);
    }
    va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
    // LoadStringA cuts the text to the buffer without saying so: a text that fills the
    // buffer may have been cut, so the buffer grows until the text fits with room left.
    const HINSTANCE hModule = GetModuleHandleA(nullptr);
    // With nSize 256, a text of 255 characters is accepted, while 256 characters fill the buffer
    // and lead to another try with 512.
    for (int nSize = 256;; nSize *= 2)
    {
        const int nCopied = ::LoadStringA(hModule, nID, GetBuffer(nSize), nSize + 1);
        if (nCopied <= 0)
        {
            Empty();
            return FALSE;
        }
        if (nCopied < nSize)
        {
            ReleaseBuffer(nCopied);
            return TRUE;
        }
    }
}

// The result has room for at least nMinLength characters and a terminator, belongs to this string
// alone and still holds the old text. The stored length stays as it was until ReleaseBuffer is
// called.
char* CString::GetBuffer(int nMinLength)
{
    Reserve(nMinLength > GetLength() ? nMinLength : GetLength());
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    Buffer* pBuffer = GetBufferHeader();
    // Other empty strings use the static buffer too, so it must stay unwritten.
    if (pBuffer->IsStatic())
        return;
    // A negative length means measuring up to the terminator, but no further than the capacity, so
    // the scan stays within the block.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pchData, static_cast<size_t>(pBuffer->nCapacity)));
    if (nNewLength > pBuffer->nCapacity)
        nNewLength = pBuffer->nCapacity;
    pBuffer->nLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

CString::Buffer* CString::EmptyBuffer() noexcept
{
    // Constant-initialised, so strings in other static objects can use it at any time.
    struct EmptyStorage
    {
        Buffer header;
        char chTerminator;
    };
    // GetBufferHeader steps back exactly one Buffer from the text, so the terminator must follow
    // the header without padding.
    static_assert(offsetof(EmptyStorage, chTerminator) == sizeof(Buffer));
    static EmptyStorage s_empty = {{{-1}, 0, 0}, '\0'};
    return &s_empty.header;
}

CString::Buffer* CString::GetBufferHeader() const noexcept
{
    // Relies on m_pchData never being null and pointing just behind a Buffer, even for an empty
    // string.
    return reinterpret_cast<Buffer*>(m_pchData) - 1;
}

void CString::Assign(const char* pch, int nLength)
{
    // A fresh buffer even when this one could be reused: pch may point into it.
    CString fresh;
    // A length of 0, as for a null pointer, leaves fresh on the static buffer, and pch is not
    // read.
    if (nLength > 0)
    {
        Buffer* pBuffer = Buffer::Allocate(nLength);
        std::memcpy(pBuffer->Text(), pch, static_cast<size_t>(nLength));
        pBuffer->Text()[nLength] = '\0';
        pBuffer->nLength = nLength;
        fresh.m_pchData = pBuffer->Text();
    }
    // fresh now carries the old buffer and releases it on return, after the copy is done.
    std::swap(m_pchData, fresh.m_pchData);
}

void CString::Append(const char* pch, int nCount)
{
    if (nCount <= 0)
        return;
    const int nLength = GetLength();
    Buffer* pBuffer = GetBufferHeader();
    const bool bOwn = !pBuffer->IsStatic() && !pBuffer->IsShared();
    if (!bOwn || pBuffer->nCapacity < nLength + nCount)
    {
        // A text that outgrows its own buffer doubles it, which keeps a text built piece by
        // piece linear. A text that shares its buffer takes a copy of the exact size: a path
        // joined once from its folder and its name keeps no room for more. The old buffer
        // is released only after the copy, since pch may point into it.
        const int nNeeded = nLength + nCount;
        const int nCapacity = bOwn && nNeeded < 2 * nLength ? 2 * nLength : nNeeded;
        Buffer* pGrown = Buffer::Allocate(nCapacity);
        std::memcpy(pGrown->Text(), m_pchData, static_cast<size_t>(nLength));
        std::memcpy(pGrown->Text() + nLength, pch, static_cast<size_t>(nCount));
        CString old;
        old.m_pchData = m_pchData;
        m_pchData = pGrown->Text();
    }
    else
        std::memmove(m_pchData + nLength, pch, static_cast<size_t>(nCount));
    GetBufferHeader()->nLength = nLength + nCount;
    m_pchData[nLength + nCount] = '\0';
}

void CString::Reserve(int nCapacity)
{
    Buffer* pBuffer = GetBufferHeader();
    if (!pBuffer->IsStatic() && !pBuffer->IsShared() && pBuffer->nCapacity >= nCapacity)
        return;
    const int nLength = GetLength();
    Buffer* pOwn = Buffer::Allocate(nCapacity);
    // Copies the terminator as well. It fits because GetBuffer never asks for less than the
    // present length.
    std::memcpy(pOwn->Text(), m_pchData, static_cast<size_t>(nLength) + 1);
    pOwn->nLength = nLength;
    CString old;
    old.m_pchData = m_pchData;
    m_pchData = pOwn->Text();
}

void CString::Release() noexcept
{
    Buffer* pBuffer = GetBufferHeader();
    // fetch_sub returns the count before the subtraction, so 1 means the last owner. The
    // acquire-release order makes the other owners' accesses finish before the block is freed.
    if (!pBuffer->IsStatic() && pBuffer->nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        pBuffer->~Buffer();
        ::operator delete(pBuffer);
    }
}

int CString::CharBoundaryAtOrAfter(int nStart) const noexcept
{
    const int nLength = GetLength();
    if (nStart < 0)
        nStart = 0;
    if (nStart > nLength)
        return -1;
    const CAnsiCodePage& codePage = CAnsiCodePage::System();
    if (!codePage.HasLeadBytes())
        return nStart;
    // Boundaries are found only by walking from the start, since a trail byte can have the value
    // of a lead byte. With a double-byte character at 0 and 1, nStart 1 gives 2.
    int i = 0;
    while (i < nStart)
        i = NextCharBoundary(i);
    return i;
}

int CString::NextCharBoundary(int nIndex) const noexcept
{
    // A lead byte at the very end counts as one byte, so a step from inside the text never passes
    // its length.
    const bool bDoubleByte =
        CAnsiCodePage::System().IsLeadByte(static_cast<unsigned char>(m_pchData[nIndex])) &&
        nIndex + 1 < GetLength();
    return nIndex + (bDoubleByte ? 2 : 1);
}

bool operator==(const CString& a, const CString& b) noexcept
{
    // Comparing lengths and then bytes takes in embedded null characters, at which the comparison
    // with a plain pointer stops.
    return a.GetLength() == b.GetLength() &&
           std::memcmp(static_cast<const char*>(a), static_cast<const char*>(b),
                       static_cast<size_t>(a.GetLength())) == 0;
}

bool operator==(const CString& a, const char* b) noexcept
{
    // A null pointer equals an empty text.
    return std::strcmp(a, b ? b : "") == 0;
}

bool operator==(const char* a, const CString& b) noexcept
{
    return b == a;
}

bool operator!=(const CString& a, const CString& b) noexcept
{
    return !(a == b);
}

bool operator!=(const CString& a, const char* b) noexcept
{
    return !(a == b);
}

bool operator!=(const char* a, const CString& b) noexcept
{
    return !(b == a);
}

CString operator+(const CString& a, const CString& b)
{
    // result first shares a's buffer; appending text then moves it to a buffer of its own, so a is
    // unchanged.
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b)
{
    // The length is passed because no terminator follows a single character.
    CString result(&a, 1);
    result += b;
    return result;
}
