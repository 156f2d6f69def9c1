// Forms in memory: the list of objects in drawing order, the focus, the
// selection counts, copies; the form file: its layout, older formats, damaged
// and truncated files, failed saves, and a run over mutated files.

#include "graphics/DocFormDef.h"

#include "archive/Archive.h"
#include "graphics/BitmapObject.h"
#include "graphics/GraGroupObject.h"
#include "graphics/LineObject.h"
#include "graphics/PolygonObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/TextObject.h"
#include "graphics/TriangleObject.h"
#include "stringids/dib.h"
#include "support/ScriptedUiPort.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <iterator>
#include <random>
#include <sys/resource.h>

namespace doc_form_def_test {

using namespace graphics;

// The object is used at once, so the code has to be one that CreateGraObject knows. The state
// replaces whatever the new object had.
std::unique_ptr<CGraObject> Object(int code, unsigned state = 0)
{
    auto o = CreateGraObject(code);
    o->SetState(state);
    return o;
}

// The direction fields are set by hand and no end points are given, so a test can also make a line
// that is neither horizontal nor vertical.
std::unique_ptr<CGraObject> Line(unsigned state, int horizontal, int vertical)
{
    auto line = std::make_unique<CLineObject>();
    line->m_nHorz = horizontal;
    line->m_nVert = vertical;
    line->SetState(state);
    return line;
}

// The numbers go through the archive itself, so expected bytes and form files share one encoding,
// four bytes to an integer. Hand-made files below are put together from such pieces.
QByteArray Ints(std::initializer_list<std::int32_t> ints)
{
    CArchive ar(CArchive::store);
    for (std::int32_t v : ints)
        ar << v;
    return ar.Buffer();
}

// Gives the bytes SaveAs would put into the file, without a disk. Comparing two of these is how
// the tests compare whole forms, objects, focus and page size included; the file name is not part
// of it.
QByteArray Stored(CDocFormDef& form)
{
    CArchive ar(CArchive::store);
    form.Serialize(ar);
    return ar.Buffer();
}

TEST(DocFormDef, ANewFormIsAnEmptyA4PageAndStoresInTwentyBytes)
{
    CDocFormDef form;
    EXPECT_EQ(form.GetSize(), 0);
    EXPECT_EQ(form.GetFocus(), -1);
    EXPECT_EQ(form.GetFormSize(), QSize(21000, 29700));
    EXPECT_EQ(form.GetFormatVersion(), 2);
    EXPECT_TRUE(form.GetFileName().isEmpty());
    // Five integers make the twenty bytes: format, focus, width, height and number of objects.
    // Sizes are in hundredths of a millimetre, so 21000 x 29700 is 210 x 297 mm.
    EXPECT_EQ(Stored(form), Ints({2, -1, 21000, 29700, 0}));
}

TEST(DocFormDef, TheListKeepsDrawingOrderAndIgnoresIndexesOutOfRange)
{
    CDocFormDef form;
    form.Add(Object(kGraRectangle));
    form.Add(Object(kGraLine));
    form.Add(nullptr);  // never a null entry
    form.InsertAt(1, Object(kGraEllipse));
    // Index 99 lies beyond the three objects there, and the new one goes to the end instead of
    // being lost.
    form.InsertAt(99, Object(kGraText));
    auto types = [&form] {
        QList<int> t;
        for (int i = 0; i < form.GetSize(); ++i)
            t << form.GetAt(i)->GetType();
        return t;
    };
    EXPECT_EQ(types(), (QList<int>{kGraRectangle, kGraEllipse, kGraLine, kGraText}));
    // Valid indexes are 0 to 3 here, so both -1 and the size itself have to give null.
    EXPECT_EQ(form.GetAt(-1), nullptr);
    EXPECT_EQ(form.GetAt(4), nullptr);

    form.DeleteAt(-1);
    form.DeleteAt(4);
    EXPECT_EQ(form.RemoveAt(4), nullptr);
    EXPECT_EQ(form.GetSize(), 4);

    // SetAt hands the old object back; out of range it hands the new one back.
    CGraObject* ellipse = form.GetAt(1);
    auto old = form.SetAt(1, Object(kGraChord));
    // The address is compared while old still owns the object, which shows that SetAt passes
    // ownership back and does not delete.
    EXPECT_EQ(old.get(), ellipse);
    auto refused = form.SetAt(4, Object(kGraBitmap));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->GetType(), kGraBitmap);

    // The target is the index after the object has been taken out: rectangle, chord, line, text
    // becomes chord, line, text, rectangle. The highest target is therefore 3, and 4, the size, is
    // refused.
    EXPECT_TRUE(form.MoveTo(0, 3));  // to the top
    EXPECT_FALSE(form.MoveTo(0, 4));
    EXPECT_EQ(types(), (QList<int>{kGraChord, kGraLine, kGraText, kGraRectangle}));
    CGraObject* line = form.GetAt(1);
    EXPECT_EQ(form.IndexOf(line), 1);
    auto taken = form.RemoveAt(1);
    EXPECT_EQ(taken.get(), line);
    // The line is still alive, held by taken, so looking up its address is valid; it is just no
    // longer in the list.
    EXPECT_EQ(form.IndexOf(line), -1);
    form.DeleteAt(0);
    EXPECT_EQ(types(), (QList<int>{kGraText, kGraRectangle}));

    form.SetFileName(QStringLiteral("/tmp/a.urk"));
    form.SetFocus(1);
    form.SetFormSize(QSize(14800, 21000));
    form.Init();
    EXPECT_EQ(form.GetSize(), 0);
    EXPECT_EQ(form.GetFocus(), -1);
    EXPECT_TRUE(form.GetFileName().isEmpty());
    EXPECT_EQ(form.GetFormSize(), QSize(14800, 21000));  // the size stays
}

TEST(DocFormDef, TheFocusGoesToTheNewestSelectedObject)
{
    CDocFormDef form;
    // Objects 0 and 2 are selected. Later in the list means newer, so the focus has to go to 2,
    // the last selected one and not the last object.
    for (unsigned state : {kGraSelected, 0u, kGraSelected, 0u})
        form.Add(Object(kGraRectangle, state));
    form.SetFocusToNewestSel();
    EXPECT_EQ(form.GetFocus(), 2);
    // The focus is kept in two places, as an index in the form and as a bit in the object's state,
    // and both must agree. The other selected object stays selected without the bit.
    EXPECT_EQ(form.GetAt(2)->GetState(), kGraSelected | kGraFocus);
    EXPECT_EQ(form.GetAt(0)->GetState(), kGraSelected);

    for (int i = 0; i < form.GetSize(); ++i)
        form.GetAt(i)->SetState(0);
    // With nothing selected the earlier index 2 must not linger; it goes back to -1.
    form.SetFocusToNewestSel();
    EXPECT_EQ(form.GetFocus(), -1);
}

TEST(DocFormDef, SelectionCountsByTypeAndLineDirection)
{
    CDocFormDef form;
    EXPECT_EQ(form.IsOneTypeSelection(kGraRectangle), 0);  // empty form
    form.Add(Object(kGraRectangle, kGraSelected));
    form.Add(Object(kGraRectangle, 0));
    form.Add(Object(kGraEllipse, 0));
    // The unselected objects do not matter, so one selected rectangle beside an unselected ellipse
    // still counts as a selection of one type.
    EXPECT_EQ(form.IsOneTypeSelection(kGraRectangle), 1);
    EXPECT_EQ(form.IsOneTypeSelection(kGraEllipse), 0);
    form.GetAt(0)->SetState(0);
    EXPECT_EQ(form.IsOneTypeSelection(kGraRectangle), 0);  // nothing selected
    form.GetAt(0)->SetState(kGraSelected);
    form.GetAt(2)->SetState(kGraSelected);
    // Rectangle and ellipse are both selected now, and a mixed selection is 0 for either type.
    EXPECT_EQ(form.IsOneTypeSelection(kGraRectangle), 0);

    form.Add(Line(kGraSelected, 1, 0));
    form.Add(Line(kGraSelected, 0, 1));
    form.Add(Line(kGraSelected, 0, 0));
    form.Add(Line(0, 1, 0));
    // Type 0 takes every type. Orientation 1 is horizontal, 2 vertical and 0 either or neither; it
    // matters for lines alone.
    struct Case
    {
        int type;
        int orientation;
        int count;
    };
    for (const Case& c :
         {Case{0, 0, 5}, Case{0, 1, 5}, Case{kGraLine, 0, 3}, Case{kGraLine, 1, 1}, Case{kGraLine, 2, 1},
          Case{kGraLine, 3, 0}, Case{kGraRectangle, 1, 1}, Case{kGraText, 0, 0}}) {
        // Selected are a rectangle, an ellipse and three lines, which makes 5. Of the lines one is
        // horizontal and one vertical, and the third counts only with orientation 0. A rectangle
        // is still counted when orientation 1 is asked for.
        EXPECT_EQ(form.GetSelectedCount(c.type, c.orientation), c.count) << c.type << "/" << c.orientation;
    }
}

TEST(DocFormDef, ACopyHoldsCopiesOfTheObjects)
{
    CDocFormDef form;
    auto rect = std::make_unique<CRectangleObject>();
    rect->InitObject(WinRect{1000, -1000, 3000, -2000}, nullptr);
    form.Add(std::move(rect));
    form.SetFocus(0);
    form.SetFileName(QStringLiteral("/tmp/b.qit"));
    form.SetFormSize(QSize(10500, 14800));

    CDocFormDef copy(form);
    ASSERT_EQ(copy.GetSize(), 1);
    // Different addresses with equal stored bytes: the copy has objects of its own with the same
    // contents.
    EXPECT_NE(copy.GetAt(0), form.GetAt(0));
    EXPECT_EQ(Stored(copy), Stored(form));
    EXPECT_EQ(copy.GetFileName(), form.GetFileName());

    CDocFormDef other;
    other.Add(Object(kGraLine));
    other.Add(Object(kGraLine));
    // The target already holds two lines. Assignment has to replace them; adding to them would
    // give three objects and different bytes.
    other = form;
    EXPECT_EQ(Stored(other), Stored(form));
    // Moving the original after the copy was made must not move the copied rectangle, so the
    // stored bytes part company here.
    form.GetAt(0)->MoveObject(QPoint(10, 10));
    EXPECT_NE(Stored(other), Stored(form));
}

// --- the form file ---

// A 24-bit BMP file of width x height pixels.
QByteArray Bmp(int width, int height)
{
    // Rows are rounded up to 4 bytes: 3 pixels take 9 bytes and are stored in 12, so the 3 x 2
    // picture used below has 24 bytes of bits and 78 in the file.
    const int row = (width * 3 + 3) / 4 * 4;
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<qint32>(54 + row * height, b.data() + 2);
    qToLittleEndian<qint32>(54, b.data() + 10);
    qToLittleEndian<qint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<qint16>(1, b.data() + 26);
    qToLittleEndian<qint16>(24, b.data() + 28);
    qToLittleEndian<qint32>(row * height, b.data() + 34);
    return b + QByteArray(row * height, '\x5a');
}

QByteArray Text(const char* s)
{
    CArchive ar(CArchive::store);
    ar.WriteString(QString::fromUtf8(s));
    return ar.Buffer();
}

QByteArray Doubles(std::initializer_list<double> values)
{
    CArchive ar(CArchive::store);
    for (double v : values)
        ar << v;
    return ar.Buffer();
}

// The record is what the object's own Serialize reads. The type code that stands before each entry
// in a form file is not part of it and is given as the argument.
std::unique_ptr<CGraObject> Read(int code, const QByteArray& record)
{
    auto o = CreateGraObject(code);
    CArchive in(CArchive::load, record);
    o->Serialize(in);
    return o;
}

std::unique_ptr<CGraObject> Made(int code)
{
    const QList<QPoint> corners{{1000, -1000}, {4000, -1200}, {3500, -3000}, {1200, -2800}};
    if (code == kGraBitmap) {
        // The picture is made by loading a record with the BMP file embedded in the middle. The
        // geometry has to agree with itself: the rectangle from (1000, -1000) to (5000, -3000) has
        // its centre at (3000, -2000), width 4000 and height 2000, and the four points are its
        // corners.
        return Read(kGraBitmap, Ints({5, 4, 1000, -1000, 5000, -3000, 0, 1, 1, 1}) + Text("logo") + Ints({0, 1}) +
                                    Bmp(3, 2) + Ints({3000, -2000, 4000, 2000}) + Doubles({15.0}) +
                                    Ints({4, 1000, -1000, 5000, -1000, 5000, -3000, 1000, -3000}));
    }
    auto o = CreateGraObject(code);
    o->SetRect(WinRect{500, -600, 2500, -1200});
    // The first cast that succeeds decides, so a class derived from another one tested here has to
    // come before it. A kind that matches none keeps just the rectangle set above.
    if (auto* t = dynamic_cast<CTextObject*>(o.get())) {
        t->SetText(QStringLiteral("Urkunde für $Name"));
        TextFontDesc font;
        font.height = -500;
        font.weight = 700;
        std::memcpy(font.faceName.data(), "Arial", 5);
        t->SetFontDesc(font);
        // The height is held both in the font description and in a field of the text object. Both
        // are set to the same value.
        t->SetFontHeight(-500);
        t->SetColours(0x0000FF, 0xFFFFFF);
        t->SetAngleField(30);
    } else if (auto* p = dynamic_cast<CPolygonObject*>(o.get())) {
        // A triangle takes the first three corners; the other polygon kinds take all four.
        const QList<QPoint> c = code == kGraTriangle ? corners.mid(0, 3) : corners;
        p->InitObject(WinRect{}, &c);
        p->SetFilled(1);
        p->SetFrame(20, 0x123456);
    } else if (auto* f = dynamic_cast<CFilledFormObject*>(o.get())) {
        f->InitObject(WinRect{1000, -1000, 4000, -2500}, nullptr);
        f->SetFillColour(0xABCDEF);
        f->SetAngleField(12.5);
        f->CalcBoundingRect();
    } else if (auto* l = dynamic_cast<CLineObject*>(o.get())) {
        l->m_nPenWidth = 7;
        // Runs from x = 4000 back to x = 1000, so the round trip also covers a line whose first
        // end lies to the right of its second.
        l->InitObject(WinRect{4000, -1000, 1000, -3000}, nullptr);
    }
    return o;
}

// One object of each kind, the last a group holding a group with a text and a picture.
CDocFormDef EveryKind()
{
    // Eleven single objects and one outer group make the twelve entries the file test counts.
    // Index 3, which gets the focus, is the rectangle.
    CDocFormDef form;
    for (int code : {kGraPlain, kGraText, kGraLine, kGraRectangle, kGraEllipse, kGraBitmap, kGraChord, kGraPolygon,
                     kGraTriangle, kGraTrapezium, kGraRhombus})
        form.Add(Made(code));
    auto inner = std::make_unique<CGraGroupObject>();
    inner->Add(Made(kGraText));
    inner->Add(Made(kGraBitmap));
    // The inner group is completed, rectangle included, before it is moved into the outer one;
    // inner must not be used after that. The outer rectangle is worked out last, when its members
    // and angle are in place.
    inner->CalcWholeRect();
    auto outer = std::make_unique<CGraGroupObject>();
    outer->Add(Made(kGraEllipse));
    outer->Add(std::move(inner));
    outer->SetAngleField(30);
    outer->CalcWholeRect();
    form.Add(std::move(outer));
    form.GetAt(3)->SetState(kGraSelected | kGraFocus);
    form.SetFocus(3);
    form.SetFormSize(QSize(14800, 21000));
    return form;
}

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that care
// about the difference ask QFile::exists.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing empties an existing file, so one path can serve many damaged versions. The
// QFile closes on return, which puts the bytes on disk before a Load. A failed ASSERT leaves just
// this function, not the calling test.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Damaged pictures inside damaged forms say so; whatever they say is answered with OK.
struct AnyBoxPort : zortest::ScriptedUiPort
{
    int MessageBox(const QString&, const QString&, unsigned) override { return IDOK; }
};

// Each test gets a fresh temporary folder that goes away with the fixture, so tests can use the
// same file names without meeting.
class FormFile : public ::testing::Test
{
protected:
    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir m_dir;
};

TEST_F(FormFile, EveryKindOfObjectIncludingNestedGroupsReadsBackByteForByte)
{
    CDocFormDef form = EveryKind();
    const QString first = Path("erste.urk");
    ASSERT_EQ(form.SaveAs(first), CDocFormDef::kOk);
    EXPECT_EQ(form.GetFileName(), first);
    const QByteArray bytes = FileBytes(first);
    // Format 2, focus 3, page size and 12 objects. The nested members are not in that number, as
    // they belong to the record of their group.
    EXPECT_EQ(bytes.left(20), Ints({2, 3, 14800, 21000, 12}));
    // Each entry is the type code and the object's own record.
    QByteArray entries;
    for (int i = 0; i < form.GetSize(); ++i) {
        CArchive ar(CArchive::store);
        ar << std::int32_t(form.GetAt(i)->GetType());
        form.GetAt(i)->Serialize(ar);
        entries += ar.Buffer();
    }
    EXPECT_EQ(bytes.mid(20), entries);

    CDocFormDef loaded;
    ASSERT_EQ(loaded.Load(first), CDocFormDef::kOk);
    EXPECT_EQ(loaded.GetFileName(), first);
    EXPECT_EQ(loaded.GetFocus(), 3);
    EXPECT_EQ(loaded.GetFormSize(), QSize(14800, 21000));
    ASSERT_EQ(loaded.GetSize(), 12);
    auto* outer = dynamic_cast<CGraGroupObject*>(loaded.GetAt(11));
    ASSERT_NE(outer, nullptr);
    auto* inner = dynamic_cast<CGraGroupObject*>(outer->GetAt(1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetAt(1)->GetType(), kGraBitmap);
    // The picture lies two groups deep, and its size shows that the embedded BMP was read there
    // and not skipped.
    EXPECT_EQ(dynamic_cast<CBitmapObject*>(inner->GetAt(1))->GetImageSize(), QSize(3, 2));
    const QString second = Path("zweite.urk");
    ASSERT_EQ(loaded.SaveAs(second), CDocFormDef::kOk);
    // Saving what was loaded must give the same bytes, so a field that is read but dropped, or
    // altered on the way, shows up here.
    EXPECT_EQ(FileBytes(second), bytes);
}

TEST_F(FormFile, OlderFormatsAreConvertedFromTenthsOfAMillimetre)
{
    // Format 0: no size, A4 portrait.
    WriteFile(Path("alt0.urk"), Ints({0, -1, 0}));
    CDocFormDef v0;
    ASSERT_EQ(v0.Load(Path("alt0.urk")), CDocFormDef::kOk);
    EXPECT_EQ(v0.GetFormSize(), QSize(21000, 29700));
    EXPECT_EQ(v0.GetSize(), 0);

    // Format 1: a rectangle (record version 1 with its points), a line, and a
    // group holding a group holding a text (record version 1: no angle).
    const QByteArray rect = Ints({3, 3, 1, 100, -100, 300, -200, 0, 1, 1}) + Ints({0, 1, 0, 0, 5}) +
                            Ints({200, -150, 200, 100}) + Doubles({0.0}) +
                            Ints({4, 100, -100, 300, -100, 300, -200, 100, -200});
    // In each entry the first number is the type code from the list and the second begins the
    // object's own record, which is why the code appears twice.
    const QByteArray line = Ints({2, 2, 1, 50, -50, 250, -50, 0, 1, 1}) + Ints({3, 0, 1, 0, 0});
    // Lengths are in tenths of a millimetre: font height -40 and width 12 have to come out as -400
    // and 120. The 400 after them is not a length and must not be scaled.
    const QByteArray text = Ints({1, 1, 1, 10, -10, 90, -30, 0, 1, 1}) + Ints({0}) + Text("$Turniername") +
                            Ints({1, -40, 12, 0, 0, 400}) + QByteArray(8, '\0') + QByteArray(32, '\0') +
                            Ints({0, 0xFFFFFF});
    // A group's record gives the number of members, then the angle, then the members, each with
    // its type code like the entries of the form.
    const QByteArray innerGroup = Ints({6, 6, 1, 5, -5, 95, -35, 0, 1, 1}) + Ints({1}) + Doubles({0.0}) + text;
    const QByteArray outerGroup = Ints({6, 6, 1, 0, 0, 100, -40, 0, 1, 1}) + Ints({1}) + Doubles({45.0}) + innerGroup;
    WriteFile(Path("alt1.urk"), Ints({1, 0, 1480, 2100, 3}) + rect + line + outerGroup);

    CDocFormDef v1;
    ASSERT_EQ(v1.Load(Path("alt1.urk")), CDocFormDef::kOk);
    EXPECT_EQ(v1.GetFormSize(), QSize(14800, 21000));
    ASSERT_EQ(v1.GetSize(), 3);
    auto* r = dynamic_cast<CGraFormObject*>(v1.GetAt(0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetRect(), (WinRect{1000, -1000, 3000, -2000}));
    EXPECT_EQ(r->GetCentre(), QPoint(2000, -1500));
    EXPECT_EQ(r->GetWidth(), 2000);
    EXPECT_EQ(r->GetHeight(), 1000);
    // Rectangle, centre, width, height and corner points are stored separately, so each has to be
    // multiplied by ten; one left out would pull the object apart.
    EXPECT_EQ(r->GetPoints(), (QList<QPoint>{{1000, -1000}, {3000, -1000}, {3000, -2000}, {1000, -2000}}));
    EXPECT_EQ(v1.GetAt(1)->GetRect(), (WinRect{500, -500, 2500, -500}));
    auto* outer = dynamic_cast<CGraGroupObject*>(v1.GetAt(2));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetRect(), (WinRect{0, 0, 1000, -400}));
    // An angle is not a length and comes through unchanged.
    EXPECT_DOUBLE_EQ(outer->GetAngle(), 45.0);
    auto* inner = dynamic_cast<CGraGroupObject*>(outer->GetAt(0));
    ASSERT_NE(inner, nullptr);
    // Scaling must happen once per object, however deep it lies: 5 becomes 50 inside one group.
    // Scaling again for each enclosing group would give 500 here and still more for the text.
    EXPECT_EQ(inner->GetRect(), (WinRect{50, -50, 950, -350}));
    auto* t = dynamic_cast<CTextObject*>(inner->GetAt(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetRect(), (WinRect{100, -100, 900, -300}));
    EXPECT_EQ(t->GetFontHeight(), -400);
    EXPECT_EQ(t->GetFontWidthField(), 120);
    EXPECT_EQ(t->GetFontDesc().height, -400);
    EXPECT_EQ(t->GetFontDesc().width, 120);
    // Loading also renames the old placeholder $Turniername to $Turniertitel.
    EXPECT_EQ(t->GetText(), QStringLiteral("$Turniertitel"));

    // Written again, it is a format 2 file and reads back unchanged.
    ASSERT_EQ(v1.SaveAs(Path("neu.urk")), CDocFormDef::kOk);
    const QByteArray written = FileBytes(Path("neu.urk"));
    EXPECT_EQ(written.left(8), Ints({2, 0}));
    CDocFormDef again;
    ASSERT_EQ(again.Load(Path("neu.urk")), CDocFormDef::kOk);
    // The new file says format 2, so its values must be taken as they are. Scaled a second time,
    // the left edge would be 10000.
    EXPECT_EQ(again.GetAt(0)->GetRect(), (WinRect{1000, -1000, 3000, -2000}));
    EXPECT_EQ(Stored(again), written);
}

TEST_F(FormFile, ATruncatedOrForeignFileIsRefusedAndTheFormKeepsWhatItHad)
{
    CDocFormDef source = EveryKind();
    ASSERT_EQ(source.SaveAs(Path("ganz.urk")), CDocFormDef::kOk);
    const QByteArray whole = FileBytes(Path("ganz.urk"));

    // The form has an object, a name and a focus of its own, so each refused load below can be
    // checked for leaving all three alone.
    CDocFormDef form;
    form.Add(Made(kGraLine));
    form.SetFileName(Path("vorher.urk"));
    form.SetFocus(0);
    const QByteArray before = Stored(form);

    AnyBoxPort port;
    const QString cutPath = Path("kaputt.urk");
    QList<QByteArray> damaged;
    // The step of 7 shares no factor with the 4 and 8 bytes of integers and doubles, so the cuts
    // also fall inside a value. The first cut is the empty file, and the complete file is not in
    // the list.
    for (qsizetype cut = 0; cut < whole.size(); cut += 7)
        damaged << whole.left(cut);
    damaged << Ints({3, -1, 21000, 29700, 0});   // a format this code does not know
    damaged << Ints({2, -1, 21000, 29700, -1});  // a negative count
    // The number claims a million objects while the file ends right there. It has to be refused
    // like a cut file.
    damaged << Ints({2, -1, 21000, 29700, 1000000});
    for (const QByteArray& bytes : damaged) {
        WriteFile(cutPath, bytes);
        EXPECT_EQ(form.Load(cutPath), CDocFormDef::kDamaged) << bytes.size();
        // The name must not change to that of the damaged file, or a later Save would write to the
        // wrong place.
        EXPECT_EQ(form.GetFileName(), Path("vorher.urk"));
        EXPECT_EQ(Stored(form), before) << bytes.size();
    }

    // A missing file or folder gives the system's code.
    EXPECT_EQ(form.Load(Path("fehlt.urk")), 2u);
    EXPECT_EQ(form.Load(Path("fehlt/fehlt.urk")), 3u);
    EXPECT_EQ(Stored(form), before);

    const QString message = CDocFormDef::ErrorText(CDocFormDef::kDamaged, cutPath);
    EXPECT_TRUE(zortest::Expect::Id(IDS_FORM_DAMAGED).Matches(message)) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(cutPath)));
}

TEST_F(FormFile, GroupsNestedWithoutEndAreRefusedNotFollowed)
{
    // Every level is a group with one member, save the innermost, which has none, so the file is
    // complete at whatever depth. A level takes 11 integers and a double, 52 bytes.
    auto nested = [](int depth) {
        QByteArray b = Ints({2, -1, 21000, 29700, 1});
        for (int i = 0; i < depth; ++i)
            b += Ints({6, 6, 1, 0, 0, 100, -100, 0, 1, 1, i + 1 < depth ? 1 : 0}) + Doubles({0.0});
        return b;
    };
    CDocFormDef form;
    {
        // Twenty levels are still accepted as one object. The test leaves open where between 20
        // and 200000 the limit lies.
        CArchive ar(CArchive::load, nested(20));
        form.Serialize(ar);
    }
    EXPECT_EQ(form.GetSize(), 1);
    // About 10 MB of groups. A loader calling itself once per level without a limit would run out
    // of stack, which no handler catches; the exception has to come first.
    CArchive deep(CArchive::load, nested(200000));
    EXPECT_THROW(form.Serialize(deep), CArchiveException);
    // The one object from the load above is still there, so the failed load did not clear the
    // form.
    EXPECT_EQ(form.GetSize(), 1);
}

TEST_F(FormFile, SavingWithoutANameOrIntoAMissingFolderWritesNothing)
{
    CDocFormDef form;
    EXPECT_EQ(form.Save(), CDocFormDef::kNoFileName);
    const QString nowhere = Path("fehlt/neu.urk");
    EXPECT_EQ(form.SaveAs(nowhere), 3u);
    EXPECT_EQ(form.GetFileName(), nowhere);  // kept, as the designer's title shows it
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(FormFile, AFailedWriteLeavesTheOldFileWhole)
{
    // An empty form takes 20 bytes and so fits under the limit of 64 set below.
    CDocFormDef small;
    const QString path = Path("formular.urk");
    ASSERT_EQ(small.SaveAs(path), CDocFormDef::kOk);
    const QByteArray old = FileBytes(path);

    // Files may not grow past 64 bytes: the bigger form cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without special rights.
    tight.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    CDocFormDef big = EveryKind();
    const quint32 rc = big.SaveAs(path);
    // The limit holds for the whole process, test output sent to a file included, so it is lifted
    // before the first expectation can print.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_NE(rc, CDocFormDef::kOk);
    // The old file has to be whole even though the save failed half way, so the new bytes may not
    // be written straight over it.
    EXPECT_EQ(FileBytes(path), old);
    // A single entry means that a temporary file from the failed save was cleared away too.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("formular.urk")});
}

// Mutated form files, their pictures included, are read or refused; what is
// read writes back a form that reads again.
TEST_F(FormFile, MutatedFilesAreReadOrRefused)
{
    CDocFormDef source = EveryKind();
    const QByteArray seed = Stored(source);
    // The first picture in the stream is that of the bitmap object in the form's own list. Its
    // position must be known for the rounds that aim at the BMP header.
    const qsizetype bmpAt = seed.indexOf(QByteArray("BM"));
    ASSERT_GT(bmpAt, 0);
    const std::int32_t extremes[] = {0, -1, 1, 2, 6, 0x7FFFFFFF, std::int32_t(0x80000000), 0xFFFF, 40, 54};
    std::mt19937 random(1412);
    AnyBoxPort port;
    for (int round = 0; round < 400; ++round) {
        QByteArray file = seed;
        // Half of the rounds change the embedded picture's header.
        const qsizetype from = round % 2 ? bmpAt : 0;
        // 60 bytes cover the 54 bytes of headers and the first few of the bits. Positions are
        // drawn from span - 4, so a four-byte value written there stays inside the array.
        const qsizetype span = round % 2 ? 60 : file.size();
        for (int k = 1 + int(random() % 3); k > 0; --k) {
            const qsizetype at = from + qsizetype(random() % quint32(span - 4));
            // Half of the changes hit a single byte, the other half put a whole extreme integer
            // over four bytes, not necessarily on a field's boundary.
            if (random() % 2)
                file[at] = char(random() % 256);
            else
                qToLittleEndian<qint32>(extremes[random() % std::size(extremes)], file.data() + at);
        }
        if (random() % 5 == 0)
            file.truncate(qsizetype(random() % quint32(file.size())));
        CDocFormDef form;
        try {
            CArchive in(CArchive::load, file);
            form.Serialize(in);
            EXPECT_LE(in.Position(), file.size());
        } catch (const CArchiveException&) {
            // The form was new, so a refused file must leave it empty and not with the objects
            // read before the fault.
            EXPECT_EQ(form.GetSize(), 0) << round;
            continue;
        }
        const QByteArray written = Stored(form);
        CDocFormDef again;
        CArchive in(CArchive::load, written);
        // What the loader accepts, the writer must store in a form that the loader accepts again;
        // otherwise a user could save a form and not open it any more.
        EXPECT_NO_THROW(again.Serialize(in)) << round;
    }
}

}  // namespace doc_form_def_test
