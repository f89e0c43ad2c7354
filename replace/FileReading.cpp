#include "replace/FileReading.h"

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

std::string SwapByteOrder(std::string_view units)
{
    std::string strSwapped(units);
    for (size_t i = 0; i + 1 < strSwapped.size(); i += 2)
        std::swap(strSwapped[i], strSwapped[i + 1]);
    return strSwapped;
}
} // namespace

CFileReading::CFileReading(const TextForms& forms)
    : m_forms(forms), m_strUtf16BigEndianFind(SwapByteOrder(m_forms.strUtf16Find)),
      m_strUtf16BigEndianReplace(SwapByteOrder(m_forms.strUtf16Replace))
{
}

bool CFileReading::Start(std::string_view head)
{
    m_bWatching = false;
    m_validator.Reset();
    const Encoding encoding = m_settled == Encoding::Undecided ? EncodingFromHead(head) : m_settled;
    const bool bUtf16 =
        encoding == Encoding::Utf16LittleEndian || encoding == Encoding::Utf16BigEndian;
    // UTF-16 text is full of NUL bytes, and its line ends are no CR LF bytes.
    if (bUtf16 && m_bTextMode)
    {
        m_bTextMode = false;
        return false;
    }
    m_rule = RuleFor(encoding);
    return true;
}

// Settles the encoding when the head decides it; otherwise guesses UTF-8 for a head that is
// valid UTF-8 so far, and watches the rest.
CFileReading::Encoding CFileReading::EncodingFromHead(std::string_view head)
{
    // The strings could not be converted: every file is read as code page text.
    if (!m_forms.HasUnicodeForms())
    {
        m_settled = Encoding::CodePage;
        return m_settled;
    }
    Encoding encoding = Encoding::CodePage;
    if (StartsWith(head, "\xFF\xFE"))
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
bool CFileReading::UnicodeMayMatter() const
{
    return m_forms.leadBytes.Any() || m_forms.strUtf8Find != m_forms.strFind ||
           m_forms.strUtf8Replace != m_forms.strReplace;
}

ScanRule CFileReading::RuleFor(Encoding encoding) const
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
    default:
        rule.find = m_forms.strFind;
        rule.replace = m_forms.strReplace;
        rule.pLeadBytes = pLeadBytes;
        rule.bOnlyCharacterStarts = true;
        break;
    }
    return rule;
}

bool CFileReading::Finish(const OccurrencesSeen& seen)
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
bool CFileReading::CodePageReadingWouldDiffer(const OccurrencesSeen& seen) const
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
