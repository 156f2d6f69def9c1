/*
 * Keeps a form's list of owned objects and turns the form into its file and back. Load reads the
 * file into memory and hands it to Serialize, which builds a second form, brings lengths of older
 * formats to 0.01 mm through CvtOldToNew and swaps the result in, so an exception on the way
 * leaves the current form alone. Save runs the same Serialize in the other direction, into a
 * buffer, before it opens the file. The selection functions call through the list's pointers
 * unchecked, relying on Add, InsertAt and SetAt to refuse null.
 */
#include "graphics/DocFormDef.h"

#include "archive/Archive.h"
#include "graphics/GraFormObject.h"
#include "graphics/GraGroupObject.h"
#include "graphics/LineObject.h"
#include "graphics/TextObject.h"
#include "port/StringTable.h"
#include "runtime/SystemErrors.h"
#include "stringids/dib.h"
#include "foundation/util/ErrorDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <climits>

namespace graphics {

namespace {

// Type code and base record: the least an object entry takes.
constexpr qint64 kLeastEntry = 40;

// 0.1 mm to 0.01 mm; a value of a damaged file that would overflow stops at the limit.
int x10(int v)
{
    // The product is formed in 64 bits, where it cannot overflow, and then clamped: 300,000,000
    // becomes 2,147,483,647 instead of wrapping.
    return int(std::clamp<qint64>(qint64(v) * 10, INT_MIN, INT_MAX));
}

WinRect times10(const WinRect& r)
{
    return WinRect{x10(r.left), x10(r.top), x10(r.right), x10(r.bottom)};
}

}  // namespace

CDocFormDef::CDocFormDef(const CDocFormDef& other)
{
    *this = other;
}

// The objects are cloned into a local list first, so an exception from CreateCopy leaves this form
// unchanged. The copy constructor comes through here as well, so a new member has to be added both
// here and in swap.
CDocFormDef& CDocFormDef::operator=(const CDocFormDef& other)
{
    if (this == &other)
        return *this;
    std::vector<std::unique_ptr<CGraObject>> copies;
    copies.reserve(other.m_objects.size());
    for (const auto& o : other.m_objects)
        copies.push_back(o->CreateCopy());
    m_objects = std::move(copies);
    m_strFileName = other.m_strFileName;
    m_nFocus = other.m_nFocus;
    m_nFormatVersion = other.m_nFormatVersion;
    m_size = other.m_size;
    return *this;
}

CDocFormDef::~CDocFormDef() = default;

void CDocFormDef::swap(CDocFormDef& other) noexcept
{
    std::swap(m_nFormatVersion, other.m_nFormatVersion);
    m_strFileName.swap(other.m_strFileName);
    m_objects.swap(other.m_objects);
    std::swap(m_nFocus, other.m_nFocus);
    std::swap(m_size, other.m_size);
}

void CDocFormDef::Init()
{
    DeleteAll();
    m_strFileName.clear();
    m_nFocus = -1;
}

void CDocFormDef::Add(std::unique_ptr<CGraObject> object)
{
    if (object)
        m_objects.push_back(std::move(object));
}

void CDocFormDef::InsertAt(int index, std::unique_ptr<CGraObject> object)
{
    if (!object)
        return;
    // The upper bound is the count itself, not the last index, so an index past the end appends: 9
    // in a list of three becomes 3, which is end().
    index = std::clamp(index, 0, GetSize());
    m_objects.insert(m_objects.begin() + index, std::move(object));
}

std::unique_ptr<CGraObject> CDocFormDef::SetAt(int index, std::unique_ptr<CGraObject> object)
{
    if (!object || index < 0 || index >= GetSize())
        return object;
    // After the swap the parameter holds the object that was in the slot, so both returns hand out
    // the parameter: the refused object above, the replaced one here.
    std::swap(m_objects[size_t(index)], object);
    return object;
}

CGraObject* CDocFormDef::GetAt(int index) const
{
    return index >= 0 && index < GetSize() ? m_objects[size_t(index)].get() : nullptr;
}

void CDocFormDef::DeleteAt(int index)
{
    // The returned pointer is dropped at once, which destroys the object; an index out of range
    // yields null and changes nothing.
    RemoveAt(index);
}

std::unique_ptr<CGraObject> CDocFormDef::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the object together with its slot.
    auto object = std::move(m_objects[size_t(index)]);
    m_objects.erase(m_objects.begin() + index);
    return object;
}

void CDocFormDef::DeleteAll()
{
    m_objects.clear();
}

bool CDocFormDef::MoveTo(int from, int to)
{
    if (from < 0 || from >= GetSize() || to < 0 || to >= GetSize())
        return false;
    auto object = RemoveAt(from);
    // The list is one shorter now, so inserting at the unadjusted index gives the final place in
    // both directions. With A B C D, moving 0 to 2 leaves B C D and then gives B C A D; moving to
    // the last index inserts at end().
    m_objects.insert(m_objects.begin() + to, std::move(object));
    return true;
}

int CDocFormDef::IndexOf(const CGraObject* object) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (m_objects[size_t(i)].get() == object)
            return i;
    }
    return -1;
}

void CDocFormDef::SetFocusToNewestSel()
{
    m_nFocus = -1;
    // Runs from the end so that the selected object highest in drawing order wins: with 1 and 4
    // selected the focus becomes 4.
    for (int i = GetSize() - 1; i >= 0; --i) {
        CGraObject* o = m_objects[size_t(i)].get();
        if (o->IsSelected()) {
            o->SetState(o->GetState() | kGraFocus);
            m_nFocus = i;
            return;
        }
    }
}

int CDocFormDef::GetSelectedCount(int type, int orientation) const
{
    int count = 0;
    for (const auto& o : m_objects) {
        if (!o->IsSelected() || (type != 0 && o->GetType() != type))
            continue;
        // Orientation matters only when lines are asked for by type; with type 0 it is ignored.
        // For lines, a value other than 0, 1 or 2 counts nothing.
        if (type == kGraLine && orientation != 0) {
            const auto* line = dynamic_cast<const CLineObject*>(o.get());
            const bool counts = line && ((orientation == 1 && line->m_nHorz) || (orientation == 2 && line->m_nVert));
            if (!counts)
                continue;
        }
        ++count;
    }
    return count;
}

int CDocFormDef::IsOneTypeSelection(int type) const
{
    bool any = false;
    for (const auto& o : m_objects) {
        if (!o->IsSelected())
            continue;
        if (o->GetType() != type)
            return 0;
        any = true;
    }
    // An empty selection passes the loop without a mismatch, so the flag is what keeps it from
    // being reported as a match.
    return any ? 1 : 0;
}

void CDocFormDef::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The field order and 32-bit widths are the file format, so the loading half below has to
        // follow any change here. Each type code precedes its record because the reader needs it
        // to create the right object.
        ar << std::int32_t(m_nFormatVersion) << std::int32_t(m_nFocus) << std::int32_t(m_size.width())
           << std::int32_t(m_size.height()) << std::int32_t(m_objects.size());
        for (const auto& o : m_objects) {
            ar << std::int32_t(o->GetType());
            o->Serialize(ar);
        }
        return;
    }

    // Read into a fresh form; this one takes it over only when all of it was read.
    CDocFormDef read;
    std::int32_t version = 0;
    std::int32_t focus = -1;
    const qint64 versionAt = ar.Position();
    ar >> version >> focus;
    // A layout this code does not know would be misread, then written back as its own.
    if (version < 0 || version > kFormatVersion)
        throw CArchiveException(CArchiveException::badSchema, versionAt);
    // Format 0 holds no size, so the defaults stand in for it. They are in that format's 0.1 mm,
    // 2100 by 2970, because the conversion below multiplies them by ten like sizes read from the
    // file.
    std::int32_t width = kA4Width / 10;
    std::int32_t height = kA4Height / 10;
    if (version > 0)
        ar >> width >> height;
    std::int32_t count = 0;
    const qint64 countAt = ar.Position();
    ar >> count;
    // Checked before the reserve, so a damaged count cannot ask for a huge allocation: 1000
    // objects need at least 40,000 bytes still to come. The product is taken in 64 bits because a
    // large count times 40 would overflow an int.
    if (count < 0 || qint64(count) * kLeastEntry > ar.Buffer().size() - ar.Position())
        throw CArchiveException(CArchiveException::endOfFile, countAt);
    read.m_objects.reserve(size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t code = 0;
        ar >> code;
        auto object = CreateGraObject(code);
        object->Serialize(ar);
        // The record names its kind again; an entry whose record names another
        // would be written back under the record's code and misread.
        if (object->GetType() != code)
            throw CArchiveException(CArchiveException::badSchema, ar.Position());
        read.m_objects.push_back(std::move(object));
    }
    read.m_size = QSize(width, height);
    if (version < kFormatVersion) {
        read.m_size = QSize(x10(width), x10(height));
        for (auto& o : read.m_objects)
            CvtOldToNew(*o);
    }
    read.m_nFormatVersion = kFormatVersion;
    // A focus the list cannot hold would point the designer past its objects.
    read.m_nFocus = focus >= 0 && focus < count ? focus : -1;
    // swap exchanges the file name too, so the current one is carried over first; without this,
    // loading would clear it. The former objects go to the local form and are destroyed with it.
    read.m_strFileName = m_strFileName;
    swap(read);
}

// Each call multiplies by ten, so it must run just once per object. The rectangle is scaled for
// every type, and a type the switch does not list, such as a line, gets nothing more. Groups lead
// back here through CvtOldToNewGroup, so members of nested groups are reached too.
void CDocFormDef::CvtOldToNew(CGraObject& object)
{
    object.SetRect(times10(object.GetRect()));
    switch (object.GetType()) {
    case kGraText:
        if (auto* text = dynamic_cast<CTextObject*>(&object)) {
            text->SetFontHeight(x10(text->GetFontHeight()));
            text->SetFontWidth(x10(text->GetFontWidthField()));
            // The description repeats the height and width, and takes them from the fields just
            // converted. Scaling its own values as well would be a second multiplication if they
            // were copied from there.
            TextFontDesc font = text->GetFontDesc();
            font.height = text->GetFontHeight();
            font.width = text->GetFontWidthField();
            text->SetFontDesc(font);
        }
        break;
    case kGraGroup:
        if (auto* group = dynamic_cast<CGraGroupObject*>(&object))
            CvtOldToNewGroup(*group);
        break;
    case kGraRectangle:
    case kGraEllipse:
    case kGraBitmap:
    case kGraChord:
    case kGraPolygon:
    case kGraTriangle:
    case kGraTrapezium:
    case kGraRhombus:
        if (auto* shape = dynamic_cast<CGraFormObject*>(&object)) {
            shape->SetCentre(QPoint(x10(shape->GetCentre().x()), x10(shape->GetCentre().y())));
            shape->SetSize(x10(shape->GetWidth()), x10(shape->GetHeight()));
            // A local list is scaled, so the new corners count only once SetPoints hands them
            // back.
            QList<QPoint> points = shape->GetPoints();
            for (QPoint& p : points)
                p = QPoint(x10(p.x()), x10(p.y()));
            shape->SetPoints(points);
        }
        break;
    default: break;
    }
}

void CDocFormDef::CvtOldToNewGroup(CGraGroupObject& group)
{
    for (int i = 0; i < group.GetSize(); ++i)
        CvtOldToNew(*group.GetAt(i));
}

quint32 CDocFormDef::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return quint32(zor::FileOpenErrorCode(path));
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got and reports no failure itself, so a broken read shows only
    // in error(). Without this test the partial bytes would be parsed and called a damaged form.
    if (file.error() != QFileDevice::NoError)
        return kReadFault;
    file.close();
    try {
        CArchive ar(CArchive::load, bytes);
        Serialize(ar);
    } catch (const CArchiveException&) {
        return kDamaged;
    }
    // Set only after Serialize has succeeded, so a failed load also keeps the old path, and a
    // later Save still goes to the old file.
    m_strFileName = path;
    return kOk;
}

quint32 CDocFormDef::Save()
{
    if (m_strFileName.isEmpty())
        return kNoFileName;
    CArchive ar(CArchive::store);
    Serialize(ar);
    // Written beside the form file and renamed over it: a failed write keeps
    // the old form whole.
    QSaveFile file(m_strFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        // A failed open is reduced to two codes: a missing directory is reported as such, and
        // every other cause counts as access denied.
        if (!QFileInfo(m_strFileName).absoluteDir().exists())
            return quint32(ERROR_PATH_NOT_FOUND);
        return quint32(ERROR_ACCESS_DENIED);
    }
    // The bytes reach the disk on flush; a failure there would otherwise be
    // renamed over the old file as if all were well.
    if (file.write(ar.Buffer()) != ar.Buffer().size() || !file.flush() || file.error() != QFileDevice::NoError ||
        !file.commit()) {
        // Reached at the first step that fails. commit stands last in the chain, so the rename is
        // tried only after every byte was accepted and flushed.
        file.cancelWriting();
        return kWriteFault;
    }
    return kOk;
}

quint32 CDocFormDef::SaveAs(const QString& path)
{
    m_strFileName = path;
    return Save();
}

QString CDocFormDef::ErrorText(quint32 code, const QString& path)
{
    // Only the damaged-form text names the file; the remaining codes are looked up by number
    // alone.
    if (code == kDamaged)
        return zor::FormatString(IDS_FORM_DAMAGED, QDir::toNativeSeparators(path));
    return LastErrorText(code);
}

}  // namespace graphics
