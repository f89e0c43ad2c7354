#include "tests/replace/ReferenceScan.h"

#include <cctype>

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

bool SameFolded(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Steps 6 and 7: true when the characters after the first complete an occurrence.
bool RestMatches(CCharStream& input, std::string_view find)
{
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
        if (RestMatches(stream, find))
        {
            strOutput += replace;
            continue;
        }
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
