#pragma once

#include "platform/CObject.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

// A growable array holding its elements by value in one block. The block grows by a
// fixed step (the grow-by) so that the caller controls how often elements are moved.
template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject
{
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    ~CArray() override { SetSize(0, -1); }

    INT_PTR GetSize() const noexcept { return m_nSize; }
    bool IsEmpty() const noexcept { return m_nSize == 0; }

    // nGrowBy -1 keeps the step set before. A new size of 0 destroys every element and
    // releases the block.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize <= 0)
        {
            DestroyAll();
            return;
        }
        if (nNewSize > m_nMaxSize)
            Reallocate(std::max(nNewSize, m_nMaxSize + GrowStep()));
        if (nNewSize > m_nSize)
            std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
        else
            std::destroy(m_pData + nNewSize, m_pData + m_nSize);
        m_nSize = nNewSize;
    }

    TYPE& operator[](INT_PTR nIndex) noexcept { return m_pData[nIndex]; }
    const TYPE& operator[](INT_PTR nIndex) const noexcept { return m_pData[nIndex]; }
    TYPE* GetData() noexcept { return m_pData; }
    const TYPE* GetData() const noexcept { return m_pData; }

    INT_PTR Add(ARG_TYPE newElement)
    {
        const INT_PTR nIndex = m_nSize;
        InsertAt(nIndex, newElement);
        return nIndex;
    }

    // Elements from nIndex on move up by nCount places. newElement may be an element of
    // this array: it is copied before the block can move.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nCount <= 0)
            return;
        TYPE copy(newElement);
        const INT_PTR nOldSize = m_nSize;
        if (nIndex >= nOldSize)
        {
            SetSize(nIndex + nCount);
            std::fill(m_pData + nIndex, m_pData + nIndex + nCount, copy);
            return;
        }
        SetSize(nOldSize + nCount);
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
        std::fill(m_pData + nIndex, m_pData + nIndex + nCount, copy);
    }

    // Exchanges the blocks and steps: no element moves, so addresses into either stay valid.
    void Swap(CArray& other) noexcept
    {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nMaxSize, other.m_nMaxSize);
        std::swap(m_nGrowBy, other.m_nGrowBy);
    }

private:
    // Without a step set by the caller the block grows in proportion to its size.
    INT_PTR GrowStep() const noexcept
    {
        if (m_nGrowBy > 0)
            return m_nGrowBy;
        return std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
    }

    void Reallocate(INT_PTR nNewMax)
    {
        TYPE* pNew =
            static_cast<TYPE*>(::operator new(sizeof(TYPE) * static_cast<size_t>(nNewMax)));
        std::uninitialized_move(m_pData, m_pData + m_nSize, pNew);
        std::destroy(m_pData, m_pData + m_nSize);
        ::operator delete(m_pData);
        m_pData = pNew;
        m_nMaxSize = nNewMax;
    }

    void DestroyAll() noexcept
    {
        std::destroy(m_pData, m_pData + m_nSize);
        ::operator delete(m_pData);
        m_pData = nullptr;
        m_nSize = 0;
        m_nMaxSize = 0;
    }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};
