#pragma once

#include <cstddef>
#include <string>

// The two inputs every replace benchmark runs on, generated the same way on every run.
namespace BenchCorpus
{
constexpr size_t kSize = 256u << 20;

// CR LF text of ordinary words with an occurrence of kSparseFind, in varying letter case,
// about every 30 KB. kSparseReplace differs from it only in case, so that a file rewritten
// once is the same work to rewrite again.
constexpr const char* kSparseFind = "needle";
constexpr const char* kSparseReplace = "Needle";
std::string SparseText(size_t nSize);

// The same text with every word of the given list put in, in turn, about one word in eight:
// words beyond ASCII in UTF-8 or in Shift-JIS.
std::string SparseTextWith(size_t nSize, const char* const* ppszWords, size_t nWords);
extern const char* const kUtf8Words[4];
extern const char* const kShiftJisWords[4];

// Text as UTF-16 in little-endian byte order behind its byte order mark, each byte of the
// ASCII text becoming one code unit.
std::string Utf16FromAscii(const std::string& strAscii);

// Nothing but the letter a: every window of the find a^9b nearly matches.
constexpr const char* kBacktrackFind = "aaaaaaaaab";
constexpr const char* kBacktrackReplace = "X";
std::string RunOfA(size_t nSize);
} // namespace BenchCorpus
