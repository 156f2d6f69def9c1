#pragma once
// A group of objects (type code 6): draws its members under its own rotation
// (a world transform about its centre), takes its rectangle and tracker from
// them, scales them about a point, and reads and writes them inside its
// record: member count, rotation angle (from record version 1), then each
// member's type code and record.

#include "graphics/GraObject.h"

#include <vector>

namespace graphics {

class CGraGroupObject : public CGraObject
{
public:
    CGraGroupObject();
    CGraGroupObject(const CGraGroupObject& other) : CGraObject(other) { *this = other; }
    CGraGroupObject& operator=(const CGraGroupObject& other);

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CGraGroupObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    void DrawObject(CFormDC& dc, const void* variables) override;
    void SetOriginalRect(const WinRect& scaled) override;
    void SetContour(int contour) override;
    void MoveObject(QPoint offset) override;
    void CalcTrackerRect(CFormDC& dc) override;
    WinRect GetBoundRect() const override { return m_bound; }

    // Takes the member over; its transform is pointed at the group's.
    void Add(std::unique_ptr<CGraObject> member);
    int GetSize() const { return int(m_members.size()); }
    CGraObject* GetAt(int i) const { return i >= 0 && i < GetSize() ? m_members[size_t(i)].get() : nullptr; }
    const XForm& GetTransform() const { return m_xform; }
    // The members in a new drawing order (index 0 drawn first). False, and
    // nothing changed, unless order holds each member exactly once.
    bool SetOrder(const QList<CGraObject*>& order);

    void CalcWholeRect();
    void CalcXForm();
    // Every member scaled by factor about anchor (form coordinates).
    void ChangeSize(CFormDC& dc, double factor, QPoint anchor);
    // A side handle (4 top, 5 right, 6 bottom, 7 left) dragged to point.
    void ChangeSize(CFormDC& dc, int handle, QPoint point);

protected:
    void DeleteAll() { m_members.clear(); }

private:
    std::vector<std::unique_ptr<CGraObject>> m_members;
    XForm m_xform;
    WinRect m_bound;
};

// The object of a form file's type code; unknown codes give a plain object,
// which reads only the base record.
std::unique_ptr<CGraObject> CreateGraObject(int typeCode);

}  // namespace graphics
