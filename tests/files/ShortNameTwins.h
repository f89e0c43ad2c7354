#pragma once

#include "tests/support/ScratchFolder.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

// Names to which Wine 8 gives the same short name within one folder: it makes short names by
// hashing the long ones ("ABCD~NCX.TXT" for both of the first pair). A path with that short
// name leads to whichever of the two the folder lists first. Elsewhere these are just names.
struct ShortNameTwins
{
    // "abcd", the Cyrillic "privet" and a number: code page 1252 spells it "abcd??????117.txt",
    // and the walk names it by its short name.
    int nNumber;
    const char* pszPlain;

    std::wstring Unspellable() const
    {
        return L"abcd\x043F\x0440\x0438\x0432\x0435\x0442" + std::to_wstring(nNumber) + L".txt";
    }
    std::string UnspellableContent() const { return "unspellable " + std::to_string(nNumber); }
    std::string PlainContent() const { return "plain " + std::to_string(nNumber); }
};

inline const std::vector<ShortNameTwins> kShortNameTwins = {
    {117, "abcd-mqpemh.txt"}, {172, "abcd-rteulw.txt"}, {130, "abcd-qoppql.txt"},
    {225, "abcd-gwcday.txt"}, {235, "abcd-qvrltg.txt"}, {88, "abcd-jrymys.txt"},
    {108, "abcd-akdumy.txt"}, {59, "abcd-vorrwk.txt"},  {25, "abcd-vycrye.txt"},
    {193, "abcd-figbgz.txt"}, {132, "abcd-lfhtqt.txt"}, {246, "abcd-qkwchu.txt"},
};

// Two folder names that share a short name ("TARV~1EH").
inline const char* const kShortNameTwinFolders[] = {"tarvelo500_5", "tarvelo544_18"};

// Puts every pair in the tree's root, each file holding its own content. Which of two entries a
// folder lists first may follow the order they were made in: the pairs are made in both orders.
inline void PutShortNameTwins(const CScratchFolder& tree)
{
    bool bPlainFirst = true;
    for (const ShortNameTwins& twins : kShortNameTwins)
    {
        if (bPlainFirst)
            tree.Put(twins.pszPlain, twins.PlainContent());
        tree.Put(twins.Unspellable(), twins.UnspellableContent());
        if (!bPlainFirst)
            tree.Put(twins.pszPlain, twins.PlainContent());
        bPlainFirst = !bPlainFirst;
    }
}

// Whether the short name of the unspellable file leads to its plain twin: where it does, the
// file must not be named by it. Elsewhere than under Wine no pair does.
inline bool ShortNameLeadsToPlainTwin(const CScratchFolder& tree, const ShortNameTwins& twins)
{
    WIN32_FIND_DATAW entry;
    const HANDLE hFind = FindFirstFileW(tree.WidePath(twins.Unspellable()).c_str(), &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    FindClose(hFind);
    WIN32_FIND_DATAW reached;
    const HANDLE hReached =
        FindFirstFileW(tree.WidePath(entry.cAlternateFileName).c_str(), &reached);
    if (hReached == INVALID_HANDLE_VALUE)
        return false;
    FindClose(hReached);
    const std::wstring plain(twins.pszPlain, twins.pszPlain + std::strlen(twins.pszPlain));
    return entry.cAlternateFileName[0] != L'\0' && plain == reached.cFileName;
}
