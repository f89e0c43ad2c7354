#pragma once

#include <objbase.h>

// COM in the apartment model on this thread for as long as the object lives, as the
// shell's dialogs need it. A thread that already runs COM keeps its own set-up.
class CComApartment
{
public:
    CComApartment() : m_hrInit(CoInitialize(nullptr)) {}
    ~CComApartment()
    {
        if (SUCCEEDED(m_hrInit))
            CoUninitialize();
    }
    CComApartment(const CComApartment&) = delete;
    CComApartment& operator=(const CComApartment&) = delete;

private:
    HRESULT m_hrInit;
};
