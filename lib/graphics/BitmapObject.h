#pragma once
// A BMP picture on a form (type code 5): a logo, a signature or a scan of the
// pre-printed paper that helps to place the other objects. The picture is
// loaded from a BMP file once and from then on lives inside the form file.
// Copies of an object (undo snapshots, clipboard, copied forms) share one
// CDib: the owner that lets it go deletes it only when CanBeDestroyed says so.
//
// Its record after the base record: fixed-ratio flag, base name (version 2),
// no-print flag (version 3), has-image flag, the complete BMP file, and the
// point-list record (version 4).

#include "graphics/GraFormObject.h"

#include <QString>

namespace graphics {

class CDib;

class CBitmapObject : public CGraFormObject
{
public:
    CBitmapObject();
    CBitmapObject(const CBitmapObject& other);
    CBitmapObject& operator=(const CBitmapObject& other);
    ~CBitmapObject() override;

    std::unique_ptr<CGraObject> CreateCopy() const override { return std::make_unique<CBitmapObject>(*this); }
    void CopyObject(const CGraObject& source) override;
    void Serialize(CArchive& ar) override;
    void DrawObject(CFormDC& dc, const void* variables) override;
    void CalcBoundingRect() override;
    void CalcTrackerRect(CFormDC& dc) override;
    void ChangeSize(int handle, QPoint point) override;
    void SetPositionAndSize() override;
    // The box of the turned corners (after the last tracker calculation).
    WinRect GetBoundRect() const override { return m_rotBound; }

    // Reads the BMP file at path. A file that cannot be opened or read
    // returns false and keeps the picture the object had.
    bool LoadBitmap(const QString& path);
    // Pixels of the picture; (0, 0) without one.
    QSize GetImageSize() const;
    // Width over height of the picture; 1 without one or with a side <= 0.
    double GetImageSizeRatio() const;
    void SetFixRatio(int fix);
    int GetFixRatio() const { return m_nFixRatio; }
    void SetNoPrint(int flag) { m_nNoPrint = flag; }
    int GetNoPrint() const { return m_nNoPrint; }
    double GetRatio() const { return m_dRatio; }
    const QString& GetBaseName() const { return m_strBaseName; }
    const CDib* GetDib() const { return m_pDib; }

    // The part of path after its last folder separator and before the last
    // '.' of that part.
    static QString BaseNameOf(const QString& path);

protected:
    // Lets the shared picture go.
    void TryToDelete();
    void DrawContour(CFormDC& dc);

private:
    void share(CDib* dib);

    CDib* m_pDib = nullptr;
    QString m_strBaseName;
    int m_nFixRatio = 0;
    int m_nNoPrint = 0;
    double m_dRatio = 1.0;
    WinRect m_rotBound;
};

}  // namespace graphics
