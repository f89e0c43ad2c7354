#pragma once

#include "files/FileInfoArray.h"
#include "platform/CString.h"
#include "replace/FileRewriter.h"
#include "replace/TextForms.h"

#include <atomic>

// One replace pass over the found files: the strings in every form a file may hold them,
// made once for the whole pass, and the rewriter whose buffers serve each of its files.
class CReplacePass
{
public:
    // What a pass is given, captured from the dialog before its worker starts.
    struct Job
    {
        // Rewritten in this order; unchanged while the pass runs.
        const CFileInfoArray& arrFiles;
        // In the system code page; the find is never empty.
        CString strFind;
        CString strReplace;
        // Read before each file and before each block of a file.
        const std::atomic<bool>& bCancel;
    };

    explicit CReplacePass(Job job);

    const Job& GetJob() const { return m_job; }

    // Rewrites the listed file by the path that opens it, with the pass's strings, as
    // CFileRewriter does.
    void ReplaceInFile(const CFileInfo& file);

private:
    const Job m_job;
    const TextForms m_forms;
    CFileRewriter m_rewriter;
};
