#pragma once
// One form: the printable layout of a certificate (".urk") or an entry-fee
// receipt (".qit"). It owns the form's objects in drawing order (index 0 is
// drawn first, at the bottom), the focus index, the paper size in 0.01 mm and
// the path of its form file, and reads and writes the form file:
//
//   int32 format version (2; 0 and 1 in files of older editions, which hold
//         every length in 0.1 mm and are converted when read)
//   int32 focus index (-1 for none)
//   int32 width, int32 height (absent in format version 0: A4 portrait)
//   int32 object count, then per object its type code and its record.
//
// Load reads into a fresh form and takes it over only when the whole file was
// read: a damaged or truncated file leaves the form as it was. Save writes a
// temporary file beside the form file and renames it over the old one.
//
//   graphics::CDocFormDef form;
//   if (const quint32 rc = form.Load(path))
//       AfxMessageBox(graphics::CDocFormDef::ErrorText(rc, path));
//   for (int i = 0; i < form.GetSize(); ++i)
//       form.GetAt(i)->DrawObject(dc, &variables);

#include "graphics/GraObject.h"

#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class CArchive;

namespace graphics {

class CGraGroupObject;

class CDocFormDef
{
public:
    static constexpr int kFormatVersion = 2;
    static constexpr int kA4Width = 21000;
    static constexpr int kA4Height = 29700;

    // Result codes of Load, Save and SaveAs besides the operating system's
    // (2 file not found, 3 path not found, 5 access denied ...).
    static constexpr quint32 kOk = 0;
    static constexpr quint32 kNoFileName = 161;  // the system's "bad path name"
    static constexpr quint32 kDamaged = 13;      // the system's "invalid data"
    static constexpr quint32 kWriteFault = 29;

    CDocFormDef() = default;
    CDocFormDef(const CDocFormDef& other);
    CDocFormDef& operator=(const CDocFormDef& other);
    CDocFormDef(CDocFormDef&&) noexcept = default;
    CDocFormDef& operator=(CDocFormDef&&) noexcept = default;
    virtual ~CDocFormDef();

    // Empties the form for a new one: no objects, no file name, no focus. The
    // size and the format version stay.
    void Init();

    // The list of objects; it never holds null entries (a null object is not
    // taken). Out-of-range indexes change nothing and give null.
    void Add(std::unique_ptr<CGraObject> object);
    // Before index (clamped to 0..count).
    void InsertAt(int index, std::unique_ptr<CGraObject> object);
    // Puts object at index and hands the object that was there back; out of
    // range (or a null object) changes nothing and hands object back.
    std::unique_ptr<CGraObject> SetAt(int index, std::unique_ptr<CGraObject> object);
    CGraObject* GetAt(int index) const;
    int GetSize() const { return int(m_objects.size()); }
    void DeleteAt(int index);
    // Takes the entry out and hands the object to the caller.
    std::unique_ptr<CGraObject> RemoveAt(int index);
    void DeleteAll();
    // Moves the object at from so that it ends up at index to (drawing order);
    // false when either index is out of range.
    bool MoveTo(int from, int to);
    // The index of object, -1 when the form does not hold it.
    int IndexOf(const CGraObject* object) const;

    int GetFocus() const { return m_nFocus; }
    void SetFocus(int index) { m_nFocus = index; }
    // The last selected object gets the focus bit and becomes the focus; -1
    // when nothing is selected. Other objects' focus bits stay.
    void SetFocusToNewestSel();
    // Selected objects of type (0: any type). For lines (type 2) a non-zero
    // orientation counts only horizontal (1) or vertical (2) lines.
    int GetSelectedCount(int type, int orientation = 0) const;
    // 1 when something is selected and every selected object is of type.
    int IsOneTypeSelection(int type) const;

    QSize GetFormSize() const { return m_size; }
    void SetFormSize(QSize size) { m_size = size; }
    QString GetFileName() const { return m_strFileName; }
    void SetFileName(const QString& path) { m_strFileName = path; }
    int GetFormatVersion() const { return m_nFormatVersion; }

    // 0, the system code of a file that cannot be opened, or kDamaged for a
    // file that is not a whole form; on failure the form is unchanged.
    quint32 Load(const QString& path);
    // 0, kNoFileName (nothing written) or the system code of the failure;
    // a failed save leaves the file as it was.
    quint32 Save();
    // The file name becomes path (also when saving then fails), then Save.
    quint32 SaveAs(const QString& path);
    // The German text for a result code of Load, Save or SaveAs.
    static QString ErrorText(quint32 code, const QString& path);

    // Storing writes the whole form; loading reads a whole form or throws
    // CArchiveException and leaves this form as it was.
    void Serialize(CArchive& ar);
    // The members of a group read from a format 0 or 1 file, from 0.1 mm to
    // 0.01 mm (the group's own rectangle is its caller's).
    static void CvtOldToNewGroup(CGraGroupObject& group);
    // One object of such a file: rectangle, then what its type keeps in lengths.
    static void CvtOldToNew(CGraObject& object);

private:
    void swap(CDocFormDef& other) noexcept;

    int m_nFormatVersion = kFormatVersion;
    QString m_strFileName;
    std::vector<std::unique_ptr<CGraObject>> m_objects;
    int m_nFocus = -1;
    QSize m_size{kA4Width, kA4Height};
};

}  // namespace graphics
