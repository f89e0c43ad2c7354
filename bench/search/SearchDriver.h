#pragma once

#include "tests/support/DialogUnderTest.h"

#include <string>

// Drives searches in the real dialog and times them from outside, reading the controls'
// texts without a message so that polling neither waits for nor disturbs the dialog's thread.

// The status line as last set.
std::wstring StatusNow(const CDialogUnderTest& dlg);
// The count is shown as the walk's completion arrives, just before the list is filled.
std::wstring FoundNow(const CDialogUnderTest& dlg);
bool IsReady(const CDialogUnderTest& dlg);
bool IsWalking(const CDialogUnderTest& dlg);

// Fills the inputs for a search of strRoot and its subfolders.
void EnterSearch(const CDialogUnderTest& dlg, const std::string& strRoot, const char* pszMasks);
// Clicks Search and returns once the click has been handled.
void StartSearch(const CDialogUnderTest& dlg, const std::string& strRoot,
                 const char* pszMasks = "*.*");
// Posts the click on Search and returns at once, however long its handling takes.
void PostSearch(const CDialogUnderTest& dlg, const std::string& strRoot);

struct SearchTimes
{
    double dClickMs; // the click's own handling: the previous rows go here
    double dWalkMs;  // from the click's return to the count: thread, walk, records, merge
    double dFillMs;  // from the count to "Ready"
    std::string strFound;

    double Total() const { return dClickMs + dWalkMs + dFillMs; }
};

SearchTimes TimeSearch(const CDialogUnderTest& dlg, const std::string& strRoot,
                       const char* pszMasks);

// Time from the click on "Cancel &search" to "Ready", the click coming dDelayMs after the
// click on Search was sent; -1 when the walk was over by then.
double TimeCancel(const CDialogUnderTest& dlg, const std::string& strRoot, double dDelayMs);

// Time from the close command to the end of the dialog, sent dDelayMs after the click on
// Search; -1 when the dialog did not end within ten minutes.
double TimeClose(CDialogUnderTest& dlg, const std::string& strRoot, double dDelayMs);
