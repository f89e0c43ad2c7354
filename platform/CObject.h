#pragma once

// Root of the class layer: gives every derived object a virtual destructor so that
// objects can be destroyed through a base pointer.
class CObject
{
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual ~CObject() = default;
};
