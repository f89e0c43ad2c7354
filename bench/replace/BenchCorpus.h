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

// Nothing but the letter a: every window of the find a^9b nearly matches.
constexpr const char* kBacktrackFind = "aaaaaaaaab";
constexpr const char* kBacktrackReplace = "X";
std::string RunOfA(size_t nSize);
} // namespace BenchCorpus
