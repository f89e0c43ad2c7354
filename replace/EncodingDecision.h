#pragma once

#include "replace/ByteLanes.h"
#include "replace/TextForms.h"
#include "replace/Utf8Validator.h"

#include <string>
#include <string_view>

inline namespace TARVELO_LANES_FORM
{

// What a pass has replaced, as far as the file's encoding decision cares.
struct OccurrencesSeen
{
    bool bAny = false;
    // One began inside a character of the code page's double-byte reading.
    bool bInsideCharacter = false;
};

// What a scan of one file needs to know about the file's encoding: the find and the
// replacement in that encoding, and where an occurrence may begin.
struct ScanRule
{
    std::string_view find;
    std::string_view replace;
    // 2 for UTF-16, 4 for UTF-32: an occurrence is whole code units, letters folded per code
    // unit.
    size_t nUnit = 1;
    bool bBigEndian = false;
    // The lead bytes of a double-byte code page, or null. With bOnlyCharacterStarts an
    // occurrence begins only where a character does; without it the scan only notes one that
    // does not (see OccurrencesSeen).
    const CLeadBytes* pLeadBytes = nullptr;
    bool bOnlyCharacterStarts = false;
};

// The encoding decision of one file, made pass by pass: whether the file is read in text mode
// or byte for byte, and as UTF-32, UTF-16, UTF-8 or code page text.
//
// A byte order mark settles the encoding at once. Whether a file without one is UTF-8 (valid
// UTF-8 holding a byte above 0x7F) shows only at its end, so when the answer could change the
// output, the first pass reads the file as its first block suggests and notes what the other
// reading would have done differently. Only when the end disagrees with the guess, and the
// other reading would have given other bytes, must the file be read again. A pass can also
// call for another because text mode met a NUL or a Ctrl-Z byte, or met a UTF-16 or UTF-32
// file; each such call settles something for good, so a file takes at most three passes.
class CEncodingDecision
{
public:
    // Holds on to forms, which must outlive it.
    explicit CEncodingDecision(const TextForms& forms);
    CEncodingDecision(TextForms&&) = delete;

    bool TextMode() const { return m_bTextMode; }
    const TextForms& Forms() const { return m_forms; }

    // Text mode met a byte that it cannot carry.
    void CarryByteForByte() { m_bTextMode = false; }

    // Enough for every byte order mark.
    static constexpr size_t kHeadLength = 4;

    // Starts a pass on the first bytes of its input: kHeadLength or more, unless the input is
    // shorter. False when the input must be read again from its start instead (UTF-16 or
    // UTF-32 met in text mode).
    bool StartPass(std::string_view head);
    const ScanRule& Rule() const { return m_rule; }
    // The longest that the find is in any encoding.
    size_t LongestFind() const;

    // The pass watches its input when the end may still change the decision; Watch takes every
    // byte after the head.
    bool Watching() const { return m_bWatching; }
    void Watch(const char* pData, size_t nLength) { m_validator.Feed(pData, nLength); }

    // At the end of a whole pass: true when its output stands, false when the input must be
    // read again from its start.
    bool FinishPass(const OccurrencesSeen& seen);

private:
    enum class Encoding
    {
        Undecided,
        CodePage,
        Utf8,
        Utf16LittleEndian,
        Utf16BigEndian,
        Utf32LittleEndian,
        Utf32BigEndian,
    };

    Encoding EncodingFromHead(std::string_view head);
    bool UnicodeMayMatter() const;
    bool CodePageReadingWouldDiffer(const OccurrencesSeen& seen) const;
    ScanRule RuleFor(Encoding encoding) const;

    // Never copied here: a copy would be code of this form of the scan (ByteLanes.h).
    const TextForms& m_forms;
    std::string m_strUtf16BigEndianFind;
    std::string m_strUtf16BigEndianReplace;
    std::string m_strUtf32LittleEndianFind;
    std::string m_strUtf32LittleEndianReplace;
    std::string m_strUtf32BigEndianFind;
    std::string m_strUtf32BigEndianReplace;
    bool m_bTextMode = true;
    // Undecided until a pass has settled it.
    Encoding m_settled = Encoding::Undecided;
    ScanRule m_rule;
    bool m_bWatching = false;
    CUtf8Validator m_validator;
};
} // namespace TARVELO_LANES_FORM
