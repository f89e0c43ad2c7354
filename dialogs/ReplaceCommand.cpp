// The Replace command of the main dialog: its handlers and the replace worker.
#include "dialogs/OstrelDlg.h"

#include "dialogs/TypedText.h"

#include "platform/AfxMessageBox.h"

void COstrelDlg::OnReplace()
{
    // Replace stays disabled while a worker runs and while the list is empty, but Enter on
    // the focused button still sends the command: a running pass must keep its strings, its
    // cancel flag and its thread object.
    if (m_activity != Activity::Idle || m_arrFiles.IsEmpty())
        return;
    const bool bFindHeld = TypedCodePageText(m_edtFind, m_strFind);
    const bool bReplaceHeld = TypedCodePageText(m_edtReplace, m_strReplace);
    if (m_strFind.IsEmpty())
    {
        AfxMessageBox("You have to enter a search string", MB_OK, 0);
        return;
    }
    if (m_strReplace.IsEmpty())
    {
        AfxMessageBox("You have to enter a replace string", MB_OK, 0);
        return;
    }
    // A character that the code page lacks would be searched or written as its best fit or
    // as '?': other text than the user's, in every listed file.
    if (!bFindHeld)
    {
        AfxMessageBox("The search string holds characters outside the system code page", MB_OK, 0);
        return;
    }
    if (!bReplaceHeld)
    {
        AfxMessageBox("The replace string holds characters outside the system code page", MB_OK, 0);
        return;
    }
    m_bCancelReplace = false;
    m_replacePass.emplace(CReplacePass::Job{m_arrFiles, m_strFind, m_strReplace, m_bCancelReplace});

    // No thread, no completion: the dialog stays as it was, ready.
    if (!StartWorker(m_pReplaceThread, ReplaceThreadProc))
    {
        m_replacePass.reset();
        return;
    }

    m_stcStatus.SetWindowText("Replacing...");
    SetActivity(Activity::Replacing);
}

UINT ReplaceThreadProc(LPVOID pParam)
{
    if (pParam == nullptr)
        return static_cast<UINT>(-1);
    auto* pDlg = static_cast<COstrelDlg*>(pParam);
    const CReplacePass::Job& job = pDlg->CurrentReplacePass().GetJob();
    const INT_PTR nFiles = job.arrFiles.GetSize();
    for (INT_PTR i = 0; i < nFiles; ++i)
    {
        if (job.bCancel)
            break;
        pDlg->ReplaceInFile(job.arrFiles[i], job.strFind, job.strReplace);
    }
    pDlg->PostCompletion(WM_REPLACE_DONE);
    return 0;
}

CReplacePass& COstrelDlg::CurrentReplacePass()
{
    return *m_replacePass;
}

void COstrelDlg::ReplaceInFile(const CFileInfo& file, CString /*strFind*/, CString /*strReplace*/)
{
    m_replacePass->ReplaceInFile(file);
}

void COstrelDlg::OnCancelReplace()
{
    m_bCancelReplace = true;
}

LRESULT COstrelDlg::OnReplaceDone(WPARAM wParam, LPARAM lParam)
{
    if (!TakeIfPostedByWorker(m_bReplaceDonePosted, wParam, lParam))
    {
        DeclineMessage();
        return 0;
    }
    m_replacePass.reset();
    SetActivity(Activity::Idle);
    m_stcStatus.SetWindowText("Ready");
    return 0;
}
