/*
 * Works out replacements slowly and directly, as the expected value for the block scanner.
 * ReferenceReplace goes through a stream with a seek back, while the variants that know an
 * encoding share Walk and hand it their own start test, match test and step. ReferenceRewriteIn
 * picks one of them from the bytes of the whole input and, for plain text, runs it between
 * TextModeRead and TextModeWrite. The find must not be empty: ReferenceReplace reads its first
 * byte unchecked, and Walk would match without moving on.
 */
#include "tests/replace/ReferenceScan.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace
{
// A read-only stream over memory with the operations the algorithm uses.
class CCharStream
{
public:
    explicit CCharStream(std::string_view data) : m_data(data) {}

    size_t Tell() const { return m_nPosition; }
    void Seek(size_t nPosition) { m_nPosition = nPosition; }

    bool Get(char& ch)
    {
        if (m_nPosition == m_data.size())
            return false;
        ch = m_data[m_nPosition++];
        return true;
    }

private:
    std::string_view m_data;
    size_t m_nPosition = 0;
};

// The casts keep bytes above 0x7F from reaching tolower as negative values, which is undefined. In
// the default C locale only A to Z fold, so 0xC9 and 0xE9 stay different.
bool SameFolded(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

bool MatchesAt(std::string_view input, size_t i, std::string_view find)
{
    // The subtraction is unsigned, so i must not lie beyond the end of the input.
    if (input.size() - i < find.size())
        return false;
    for (size_t k = 0; k < find.size(); ++k)
    {
        if (!SameFolded(input[i + k], find[k]))
            return false;
    }
    return true;
}

// The input walked from its start: where bBegins(i) holds and the find matches, the
// replacement goes out; otherwise nStep(i) bytes go out unchanged.
template <class Begins, class Matches, class Step>
std::string Walk(std::string_view input, std::string_view find, std::string_view replace,
                 Begins bBegins, Matches bMatches, Step nStep)
{
    std::string strOutput;
    for (size_t i = 0; i < input.size();)
    {
        if (bBegins(i) && bMatches(i))
        {
            strOutput += replace;
            i += find.size();
            continue;
        }
        const size_t nBytes = nStep(i);
        strOutput += input.substr(i, nBytes);
        i += nBytes;
    }
    return strOutput;
}

// Folds by the value of the whole unit, whatever the locale: 0x0141 has the low byte of 'A' but
// stays as it is.
unsigned long FoldedUnit(unsigned long nUnit)
{
    return nUnit >= 'A' && nUnit <= 'Z' ? nUnit + ('a' - 'A') : nUnit;
}

// The code unit of nUnit bytes at i, read in the given byte order.
unsigned long UnitAt(std::string_view text, size_t i, size_t nUnit, bool bBigEndian)
{
    unsigned long nValue = 0;
    for (size_t k = 0; k < nUnit; ++k)
    {
        const unsigned long nByte = static_cast<unsigned char>(text[i + k]);
        // The bytes 41 00 give 0x41 in little-endian order and 0x4100 in big-endian order.
        nValue |= nByte << (8 * (bBigEndian ? nUnit - 1 - k : k));
    }
    return nValue;
}

std::string SwapByteOrder(std::string_view units)
{
    std::string strSwapped(units);
    // An odd byte at the end has no partner and stays where it is.
    for (size_t i = 0; i + 1 < strSwapped.size(); i += 2)
        std::swap(strSwapped[i], strSwapped[i + 1]);
    return strSwapped;
}

// UTF-32 in the given byte order from UTF-16 in little-endian order: a pair of surrogates is
// one code point.
std::string Utf32FromUtf16(std::string_view utf16, bool bBigEndian)
{
    std::string strUtf32;
    for (size_t i = 0; i + 1 < utf16.size(); i += 2)
    {
        unsigned long nCodePoint = UnitAt(utf16, i, 2, false);
        // The size check makes sure that the second unit is there in full. A surrogate without its
        // partner is written out under its own value.
        if (nCodePoint >= 0xD800 && nCodePoint <= 0xDBFF && i + 3 < utf16.size())
        {
            const unsigned long nLow = UnitAt(utf16, i + 2, 2, false);
            if (nLow >= 0xDC00 && nLow <= 0xDFFF)
            {
                // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. The extra step of 2
                // below keeps the low surrogate from being read again as a character.
                nCodePoint = 0x10000 + (nCodePoint - 0xD800) * 0x400 + (nLow - 0xDC00);
                i += 2;
            }
        }
        for (size_t k = 0; k < 4; ++k)
            strUtf32 += static_cast<char>(nCodePoint >> (8 * (bBigEndian ? 3 - k : k)) & 0xFF);
    }
    return strUtf32;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clips its length, so a text shorter than the prefix compares unequal instead of being
    // read past its end.
    return text.substr(0, prefix.size()) == prefix;
}

// Steps 6 and 7: true when the characters after the first complete an occurrence.
bool RestMatches(CCharStream& input, std::string_view find)
{
    // Starts at 1 because the caller has matched find[0]. After a mismatch the stream stands
    // somewhere inside the candidate, and the caller has to seek back.
    for (size_t i = 1; i < find.size(); ++i)
    {
        char d;
        if (!input.Get(d) || !SameFolded(d, find[i]))
            return false;
    }
    return true;
}
} // namespace

std::string ReferenceReplace(std::string_view input, std::string_view find,
                             std::string_view replace)
{
    CCharStream stream(input);
    std::string strOutput;
    for (;;)
    {
        const size_t nSaved = stream.Tell();
        char c;
        if (!stream.Get(c))
            return strOutput;
        if (!SameFolded(c, find[0]))
        {
            strOutput += c;
            continue;
        }
        // After a match the stream already stands behind the occurrence, so occurrences never
        // overlap and the replacement is not searched.
        if (RestMatches(stream, find))
        {
            strOutput += replace;
            continue;
        }
        // Only the first character of a failed candidate is given up. With "aaab" and the find
        // "aab", the candidate at 0 fails on its third character, one 'a' goes out, and the
        // candidate at 1 matches: "aX". The Get below moves the stream past that character again.
        stream.Seek(nSaved);
        stream.Get(c);
        strOutput += c;
    }
}

std::string TextModeRead(std::string_view raw)
{
    std::string strText;
    for (size_t i = 0; i < raw.size(); ++i)
    {
        // Only the CR directly in front of an LF goes: CR CR LF reads as CR LF, and a CR at the
        // very end stays.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        strText += raw[i];
    }
    return strText;
}

std::string TextModeWrite(std::string_view text)
{
    std::string strRaw;
    for (char ch : text)
    {
        // A CR already in front of the LF makes no difference, so CR LF in the text becomes CR CR
        // LF. This gives back what TextModeRead took from CR CR LF, while a bare LF in the file
        // comes back as CR LF.
        if (ch == '\n')
            strRaw += '\r';
        strRaw += ch;
    }
    return strRaw;
}

bool IsPlainText(std::string_view raw)
{
    return raw.find('\0') == std::string_view::npos && raw.find('\x1a') == std::string_view::npos;
}

std::string ReferenceRewrite(std::string_view raw, std::string_view find, std::string_view replace)
{
    if (!IsPlainText(raw))
        return ReferenceReplace(raw, find, replace);
    return TextModeWrite(ReferenceReplace(TextModeRead(raw), find, replace));
}

std::string ReferenceReplaceCodeUnits(std::string_view input, std::string_view find,
                                      std::string_view replace, size_t nUnit, bool bBigEndian)
{
    const auto Matches = [&](size_t i) {
        if (input.size() - i < find.size())
            return false;
        // The find must be a whole number of units long, since UnitAt reads nUnit bytes at k
        // without a check.
        for (size_t k = 0; k < find.size(); k += nUnit)
        {
            if (FoldedUnit(UnitAt(input, i + k, nUnit, bBigEndian)) !=
                FoldedUnit(UnitAt(find, k, nUnit, bBigEndian)))
                return false;
        }
        return true;
    };
    // Every position may begin a match because the walk moves by whole units from 0. A remainder
    // shorter than a unit goes out byte by byte.
    return Walk(
        input, find, replace, [](size_t) { return true; }, Matches,
        [&](size_t i) { return i + nUnit <= input.size() ? nUnit : 1; });
}

std::string ReferenceReplaceUtf8(std::string_view input, std::string_view find,
                                 std::string_view replace)
{
    // Bytes 80 to BF continue a character. Walk can therefore step one byte at a time and still
    // never begin a match inside a character.
    const auto BeginsCharacter = [input](size_t i) {
        return (static_cast<unsigned char>(input[i]) & 0xC0) != 0x80;
    };
    return Walk(
        input, find, replace, BeginsCharacter, [&](size_t i) { return MatchesAt(input, i, find); },
        [](size_t) { return 1; });
}

std::string ReferenceReplaceDoubleByte(std::string_view input, std::string_view find,
                                       std::string_view replace, const CLeadBytes& leadBytes)
{
    // A lead byte at the end of the text, or in front of a byte below 0x40, counts as a character
    // of its own.
    const auto CharacterLength = [&](std::string_view text, size_t i) {
        const bool bPair = leadBytes.Contains(static_cast<unsigned char>(text[i])) &&
                           i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x40;
        return bPair ? 2 : 1;
    };
    // Only a character of its own is a letter: the second byte of a pair matches exactly.
    const auto Matches = [&](size_t i) {
        if (input.size() - i < find.size())
            return false;
        for (size_t k = 0; k < find.size(); k += CharacterLength(find, k))
        {
            // With 83 as a lead byte, 83 41 does not match 83 61, although 41 and 61 alone are 'A'
            // and 'a'.
            if (CharacterLength(find, k) == 1 ? !SameFolded(input[i + k], find[k])
                                              : input.substr(i + k, 2) != find.substr(k, 2))
                return false;
        }
        return true;
    };
    return Walk(
        input, find, replace, [](size_t) { return true; }, Matches,
        [&](size_t i) { return CharacterLength(input, i); });
}

// Empty text and pure ASCII count as valid, so a caller that wants proof of UTF-8 must also look
// for a byte above 0x7F.
bool IsValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        size_t nLength = 1;
        char32_t nCodePoint = ch;
        // F8 to FF begin no sequence; their low bits could still spell a code point in range.
        if (ch >= 0xF8)
            return false;
        // The tests go from the highest lead byte down because each checks a lower bound only.
        // What is left from 80 to BF is a continuation byte without a lead.
        if (ch >= 0xF0)
            nLength = 4, nCodePoint = ch & 0x07;
        else if (ch >= 0xE0)
            nLength = 3, nCodePoint = ch & 0x0F;
        else if (ch >= 0xC0)
            nLength = 2, nCodePoint = ch & 0x1F;
        else if (ch >= 0x80)
            return false;
        // Has to come before the loop, which reads nLength - 1 bytes further on.
        if (text.size() - i < nLength)
            return false;
        for (size_t k = 1; k < nLength; ++k)
        {
            const unsigned char chNext = static_cast<unsigned char>(text[i + k]);
            if ((chNext & 0xC0) != 0x80)
                return false;
            nCodePoint = nCodePoint << 6 | (chNext & 0x3F);
        }
        // Indexed by sequence length, to refuse a code point spelled longer than needed: C0 80
        // decodes to 0, which is below 0x80.
        const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (nCodePoint < kSmallest[nLength] || nCodePoint > 0x10FFFF ||
            (nCodePoint >= 0xD800 && nCodePoint <= 0xDFFF))
            return false;
        i += nLength;
    }
    return true;
}

std::string ReferenceRewriteIn(std::string_view raw, const TextForms& forms)
{
    const bool bUnicode = forms.HasUnicodeForms();
    for (const bool bBigEndian : {false, true})
    {
        // The lengths are given because the marks hold NUL bytes, at which a view made from a
        // plain literal would end.
        const std::string_view mark =
            bBigEndian ? std::string_view("\0\0\xFE\xFF", 4) : std::string_view("\xFF\xFE\0\0", 4);
        if (bUnicode && StartsWith(raw, mark))
            return ReferenceReplaceCodeUnits(raw, Utf32FromUtf16(forms.strUtf16Find, bBigEndian),
                                             Utf32FromUtf16(forms.strUtf16Replace, bBigEndian), 4,
                                             bBigEndian);
    }
    // The input is passed with its mark, so units are counted from there and the mark is copied
    // like other text. The UTF-16 and UTF-32 branches return before the text mode step, so their
    // line ends stay as they are.
    if (bUnicode && StartsWith(raw, "\xFF\xFE"))
        return ReferenceReplaceCodeUnits(raw, forms.strUtf16Find, forms.strUtf16Replace, 2, false);
    // The UTF-16 forms are held in little-endian order, so both have to be swapped to compare with
    // this file.
    if (bUnicode && StartsWith(raw, "\xFE\xFF"))
        return ReferenceReplaceCodeUnits(raw, SwapByteOrder(forms.strUtf16Find),
                                         SwapByteOrder(forms.strUtf16Replace), 2, true);
    const bool bHasNonAscii = std::any_of(
        raw.begin(), raw.end(), [](char ch) { return static_cast<unsigned char>(ch) > 0x7F; });
    // A UTF-8 mark decides alone, even in front of invalid bytes. Without one, pure ASCII goes to
    // the code page rules although it is valid UTF-8.
    const bool bUtf8 =
        bUnicode && (StartsWith(raw, "\xEF\xBB\xBF") || (IsValidUtf8(raw) && bHasNonAscii));
    const auto Replace = [&](std::string_view text) {
        if (bUtf8)
            return ReferenceReplaceUtf8(text, forms.strUtf8Find, forms.strUtf8Replace);
        if (forms.leadBytes.Any())
            return ReferenceReplaceDoubleByte(text, forms.strFind, forms.strReplace,
                                              forms.leadBytes);
        return ReferenceReplace(text, forms.strFind, forms.strReplace);
    };
    if (!IsPlainText(raw))
        return Replace(raw);
    return TextModeWrite(Replace(TextModeRead(raw)));
}
