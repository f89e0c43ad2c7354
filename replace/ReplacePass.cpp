/*
 * Hands each file's path and the pass's converted strings to one rewriter.
 */
#include "replace/ReplacePass.h"

#include "replace/SystemTextForms.h"

#include <string_view>
#include <utility>

namespace
{
std::string_view View(const CString& str)
{
    return std::string_view(str, static_cast<size_t>(str.GetLength()));
}
} // namespace

// m_forms and m_rewriter are built from m_job, so it must stay declared first.
CReplacePass::CReplacePass(Job job)
    : m_job(std::move(job)), m_forms(SystemTextForms(View(m_job.strFind), View(m_job.strReplace))),
      m_rewriter(m_job.bCancel)
{
}

void CReplacePass::ReplaceInFile(const CFileInfo& file)
{
    m_rewriter.ReplaceInFile(file.OpenPath().c_str(), m_forms);
}
