#pragma once

#include "platform/CDataExchange.h"
#include "platform/CWnd.h"

#include <windows.h>

// A dialog built from a template resource of the program and run modally, owned by its
// parent or, without one, by the application's main window. Its messages reach the derived
// class's message table; the cancel and OK commands reach the virtual OnCancel and OnOK.
class CDialog : public CWnd
{
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Returns once the dialog's window is gone: the code given to EndDialog, or -1 when the
    // window could not be created.
    virtual INT_PTR DoModal();

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    void OnPaint();
    const MessageMap* GetMessageMap() const override;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam,
                                       LPARAM lParam) noexcept;
    INT_PTR HandleInitDialog();
    INT_PTR HandleMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    void CenterOnWorkArea();

    HWND OwnerWindow() const;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
};
