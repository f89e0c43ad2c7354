#include "replace/EncodingDecision.h"

#include <algorithm>
#include <utility>

inline namespace TARVELO_LANES_FORM
{

namespace
{
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool HasNonAscii(std::string_view text)
{
    for (char ch : text)
    {
        if (static_cast<unsigned char>(ch) > 0x7F)
            return true;
    }
    return false;
}

// Each code unit of nUnit bytes with its bytes in the other order.
std::string SwapByteOrder(std::string_view units, size_t nUnit)
{
    std::string strSwapped(units);
    for (size_t i = 0; i + nUnit <= strSwapped.size(); i += nUnit)
        std::reverse(strSwapped.begin() + i, strSwapped.begin() + i + nUnit);
    return strSwapped;
}

// UTF-32 in little-endian byte order from UTF-16 in little-endian byte order. A surrogate
// without its partner stays the code point it reads as.
std::string Utf32FromUtf16(std::string_view utf16)
{
    const auto UnitAt = [utf16](size_t i) {
        return static_cast<unsigned char>(utf16[i]) | static_cast<unsigned char>(utf16[i + 1]) << 8;
    };
    std::string strUtf32;
    for (size_t i = 0; i + 1 < utf16.size(); i += 2)
    {
        unsigned long nCodePoint = UnitAt(i);
        if (nCodePoint >= 0xD800 && nCodePoint < 0xDC00 && i + 3 < utf16.size() &&
            UnitAt(i + 2) >= 0xDC00 && UnitAt(i + 2) < 0xE000)
        {
            nCodePoint = 0x10000 + ((nCodePoint - 0xD800) << 10) + (UnitAt(i + 2) - 0xDC00);
            i += 2;
        }
        for (int nShift = 0; nShift < 32; nShift += 8)
            strUtf32 += static_cast<char>((nCodePoint >> nShift) & 0xFF);
    }
    return strUtf32;
}

bool HasCodeUnits(size_t nUnit)
{
    return nUnit > 1;
}
} // namespace

CEncodingDecision::CEncodingDecision(const TextForms& forms)
    : m_forms(forms), m_strUtf16BigEndianFind(SwapByteOrder(m_forms.strUtf16Find, 2)),
      m_strUtf16BigEndianReplace(SwapByteOrder(m_forms.strUtf16Replace, 2)),
      m_strUtf32LittleEndianFind(Utf32FromUtf16(m_forms.strUtf16Find)),
      m_strUtf32LittleEndianReplace(Utf32FromUtf16(m_forms.strUtf16Replace)),
      m_strUtf32BigEndianFind(SwapByteOrder(m_strUtf32LittleEndianFind, 4)),
      m_strUtf32BigEndianReplace(SwapByteOrder(m_strUtf32LittleEndianReplace, 4))
{
}

size_t CEncodingDecision::LongestFind() const
{
    return std::max({m_forms.strFind.size(), m_forms.strUtf8Find.size(),
                     m_forms.strUtf16Find.size(), m_strUtf32LittleEndianFind.size()});
}

bool CEncodingDecision::StartPass(std::string_view head)
{
    m_bWatching = false;
    m_validator.Reset();
    const Encoding encoding = m_settled == Encoding::Undecided ? EncodingFromHead(head) : m_settled;
    m_rule = RuleFor(encoding);
    // UTF-16 and UTF-32 text is full of NUL bytes, and its line ends are no CR LF bytes.
    if (HasCodeUnits(m_rule.nUnit) && m_bTextMode)
    {
        m_bTextMode = false;
        return false;
    }
    return true;
}

// Settles the encoding when the head decides it; otherwise guesses UTF-8 for a head that is
// valid UTF-8 so far, and watches the rest.
CEncodingDecision::Encoding CEncodingDecision::EncodingFromHead(std::string_view head)
{
    // The strings could not be converted: every file is read as code page text.
    if (!m_forms.HasUnicodeForms())
    {
        m_settled = Encoding::CodePage;
        return m_settled;
    }
    Encoding encoding = Encoding::CodePage;
    // UTF-32's little-endian mark begins with UTF-16's.
    if (StartsWith(head, std::string_view("\xFF\xFE\0\0", 4)))
        encoding = Encoding::Utf32LittleEndian;
    else if (StartsWith(head, std::string_view("\0\0\xFE\xFF", 4)))
        encoding = Encoding::Utf32BigEndian;
    else if (StartsWith(head, "\xFF\xFE"))
        encoding = Encoding::Utf16LittleEndian;
    else if (StartsWith(head, "\xFE\xFF"))
        encoding = Encoding::Utf16BigEndian;
    else if (StartsWith(head, "\xEF\xBB\xBF"))
        encoding = Encoding::Utf8;
    else if (UnicodeMayMatter())
    {
        m_validator.Feed(head.data(), head.size());
        m_bWatching = m_validator.ValidSoFar();
        if (m_bWatching)
            return Encoding::Utf8;
    }
    m_settled = encoding;
    return encoding;
}

// Without lead bytes, and with strings that UTF-8 spells as the code page does, both readings
// of a file without a byte order mark give the same bytes.
bool CEncodingDecision::UnicodeMayMatter() const
{
    return m_forms.leadBytes.Any() || m_forms.strUtf8Find != m_forms.strFind ||
           m_forms.strUtf8Replace != m_forms.strReplace;
}

ScanRule CEncodingDecision::RuleFor(Encoding encoding) const
{
    ScanRule rule;
    const CLeadBytes* pLeadBytes = m_forms.leadBytes.Any() ? &m_forms.leadBytes : nullptr;
    switch (encoding)
    {
    case Encoding::Utf8:
        rule.find = m_forms.strUtf8Find;
        rule.replace = m_forms.strUtf8Replace;
        // A UTF-8 string never begins inside a UTF-8 character: the rule needs no help. The
        // code page's characters are only watched, for the case that the guess was wrong.
        rule.pLeadBytes = m_bWatching ? pLeadBytes : nullptr;
        break;
    case Encoding::Utf16LittleEndian:
    case Encoding::Utf16BigEndian:
        rule.bBigEndian = encoding == Encoding::Utf16BigEndian;
        rule.find = rule.bBigEndian ? m_strUtf16BigEndianFind : m_forms.strUtf16Find;
        rule.replace = rule.bBigEndian ? m_strUtf16BigEndianReplace : m_forms.strUtf16Replace;
        rule.nUnit = 2;
        break;
    case Encoding::Utf32LittleEndian:
    case Encoding::Utf32BigEndian:
        rule.bBigEndian = encoding == Encoding::Utf32BigEndian;
        rule.find = rule.bBigEndian ? m_strUtf32BigEndianFind : m_strUtf32LittleEndianFind;
        rule.replace = rule.bBigEndian ? m_strUtf32BigEndianReplace : m_strUtf32LittleEndianReplace;
        rule.nUnit = 4;
        break;
    default:
        rule.find = m_forms.strFind;
        rule.replace = m_forms.strReplace;
        rule.pLeadBytes = pLeadBytes;
        rule.bOnlyCharacterStarts = true;
        break;
    }
    return rule;
}

bool CEncodingDecision::FinishPass(const OccurrencesSeen& seen)
{
    if (!m_bWatching)
        return true;
    m_bWatching = false;
    if (m_validator.ValidWhole() && m_validator.SawNonAscii())
    {
        m_settled = Encoding::Utf8;
        return true;
    }
    m_settled = Encoding::CodePage;
    return !CodePageReadingWouldDiffer(seen);
}

// The pass read the file as UTF-8 and it is not: would code page text have come out
// otherwise?
bool CEncodingDecision::CodePageReadingWouldDiffer(const OccurrencesSeen& seen) const
{
    // The code page reading rejects such an occurrence, and the scan goes on elsewhere.
    if (seen.bInsideCharacter)
        return true;
    if (m_forms.strUtf8Find == m_forms.strFind && m_forms.strUtf8Replace == m_forms.strReplace)
        return false;
    if (seen.bAny)
        return true;
    // Nothing was found; the code page's find could only match where UTF-8's could not when
    // it has a byte above 0x7F, and the file too.
    return HasNonAscii(m_forms.strFind) && m_validator.SawNonAscii();
}
} // namespace TARVELO_LANES_FORM
