#include "forms/stock/StockForms.h"

#include "graphics/EllipseObject.h"
#include "graphics/LineObject.h"
#include "graphics/RectangleObject.h"
#include "graphics/TextObject.h"
#include "port/StringTable.h"
#include "stringids/placings.h"
#include "stringids/receipts.h"

#include "canvas/Canvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace zor::forms {

namespace {

using zor::canvas::Rgb;

// The colours of the forms.
constexpr unsigned kStockNavy = Rgb(0x1F, 0x3A, 0x6B);
constexpr unsigned kStockGold = Rgb(0xB0, 0x84, 0x1E);
constexpr unsigned kStockGreen = Rgb(0x0B, 0x5D, 0x3B);
constexpr unsigned kStockRed = Rgb(0xB8, 0x1E, 0x1E);
constexpr unsigned kStockWood = Rgb(0x8A, 0x5A, 0x2B);
constexpr unsigned kStockOrange = Rgb(0xF2, 0x8C, 0x28);
constexpr unsigned kStockGrey = Rgb(0x59, 0x59, 0x59);
constexpr unsigned kStockWhite = Rgb(0xFF, 0xFF, 0xFF);
constexpr unsigned kStockBlack = Rgb(0, 0, 0);

const char* const kStockSerif = "Times New Roman";
const char* const kStockSans = "Arial";

struct StockText
{
    const char* face = kStockSans;
    double points = 12;
    bool bold = false;
    unsigned colour = kStockBlack;
    bool italic = false;
    // Texts are drawn opaque: the colour of what lies below them.
    unsigned background = kStockWhite;
};

// A line of text centred on x with its middle at y (0.01 mm, y up).
void StockAddText(graphics::CDocFormDef& form, const QString& text, int x, int y, const StockText& style)
{
    auto object = std::make_unique<graphics::CTextObject>();
    object->SetText(text);
    // The form keeps the character height, negative, in 0.01 mm.
    const int height = int(std::lround(style.points * 2540.0 / 72.0));
    object->SetFontHeight(-height);
    graphics::TextFontDesc font;
    font.height = -height;
    font.weight = style.bold ? 700 : 400;
    font.flags[0] = style.italic ? 1 : 0;
    std::strncpy(font.faceName.data(), style.face, font.faceName.size() - 1);
    object->SetFontDesc(font);
    object->SetColours(style.colour, style.background);
    // The width is measured when the text is drawn; the middle stays.
    const int half = height * 3 / 5;
    object->SetRect(graphics::WinRect{x - 5000, y + half, x + 5000, y - half});
    form.Add(std::move(object));
}

void StockAddLine(graphics::CDocFormDef& form, int x1, int x2, int y, int width, unsigned colour)
{
    auto line = std::make_unique<graphics::CLineObject>();
    line->InitObject(graphics::WinRect{x1, y, x2, y}, nullptr);
    line->m_nPenWidth = width;
    line->m_crColour = colour;
    line->m_nHorz = 1;
    form.Add(std::move(line));
}

// A rectangle of the corners (left, top) and (right, bottom); filled when fill is given.
void StockAddFrame(graphics::CDocFormDef& form, graphics::WinRect corners, int width, unsigned colour,
                   const unsigned* fill = nullptr)
{
    auto frame = std::make_unique<graphics::CRectangleObject>();
    frame->InitObject(corners, nullptr);
    frame->SetFrame(width, colour);
    if (fill) {
        frame->SetFilled(1);
        frame->SetFillColour(*fill);
    }
    form.Add(std::move(frame));
}

void StockAddCircle(graphics::CDocFormDef& form, QPoint centre, int diameter, int width, unsigned colour, unsigned fill)
{
    auto circle = std::make_unique<graphics::CEllipseObject>();
    const int r = diameter / 2;
    circle->InitObject(graphics::WinRect{centre.x() - r, centre.y() + r, centre.x() + r, centre.y() - r}, nullptr);
    circle->SetFrame(width, colour);
    circle->SetFilled(1);
    circle->SetFillColour(fill);
    form.Add(std::move(circle));
}

QString StockVar(unsigned id)
{
    return zor::LoadString(id);
}

// The foot of a certificate: place and date over a line on the left, a line
// to sign on the right, each named below.
void StockAddSignatures(graphics::CDocFormDef& form, int y, unsigned colour)
{
    const StockText value{kStockSans, 12, false, kStockBlack};
    const StockText caption{kStockSans, 8.5, false, kStockGrey};
    StockAddText(form, StockVar(IDS_PL_VAR_CITY_DATE), 6000, y + 550, value);
    StockAddLine(form, 2800, 9200, y, 15, colour);
    StockAddText(form, QStringLiteral("Ort, Datum"), 6000, y - 450, caption);
    StockAddLine(form, 11800, 18200, y, 15, colour);
    StockAddText(form, QStringLiteral("Turnierleitung"), 15000, y - 450, caption);
}

// Classic: a double frame in navy with gold corner points, the tournament at
// the head, "Urkunde" over a gold rule with a ball in its middle, then the
// competition, the place, the player and the club.
graphics::CDocFormDef StockSinglesCertificate()
{
    graphics::CDocFormDef form;
    form.SetFormSize(QSize(graphics::CDocFormDef::kA4Width, graphics::CDocFormDef::kA4Height));
    StockAddFrame(form, graphics::WinRect{1000, -1000, 20000, -28700}, 90, kStockNavy);
    StockAddFrame(form, graphics::WinRect{1350, -1350, 19650, -28350}, 20, kStockNavy);
    for (const QPoint corner : {QPoint(1350, -1350), QPoint(19650, -1350), QPoint(1350, -28350), QPoint(19650, -28350)})
        StockAddCircle(form, corner, 500, 15, kStockNavy, kStockGold);

    // Titles run long ("Offene Stadtmeisterschaften der Damen und Herren ..."): sizes that keep them inside.
    StockAddText(form, StockVar(IDS_PL_VAR_TITLE), 10500, -4000, {kStockSerif, 16, true, kStockNavy});
    StockAddText(form, StockVar(IDS_PL_VAR_SUBTITLE), 10500, -5100, {kStockSans, 11, false, kStockGrey});
    StockAddText(form, QStringLiteral("URKUNDE"), 10500, -8600, {kStockSerif, 50, true, kStockNavy});
    StockAddLine(form, 4500, 9900, -10600, 35, kStockGold);
    StockAddCircle(form, QPoint(10500, -10600), 700, 20, kStockGold, kStockOrange);
    StockAddLine(form, 11100, 16500, -10600, 35, kStockGold);

    StockAddText(form, StockVar(IDS_PL_VAR_COMP), 10500, -12800, {kStockSans, 16, true, kStockBlack});
    StockAddText(form, StockVar(IDS_PL_VAR_RANK), 10500, -15600, {kStockSerif, 40, true, kStockNavy});
    // The longest names (two double-barrelled names, some fifty letters) fit the frame at this size.
    StockAddText(form, StockVar(IDS_PL_VAR_PARTICIPANT), 10500, -18400, {kStockSerif, 16, true, kStockBlack});
    StockAddText(form, StockVar(IDS_PL_VAR_CLUB), 10500, -19900, {kStockSans, 14, false, kStockBlack});

    StockAddSignatures(form, -25200, kStockNavy);
    return form;
}

// Modern: a green band at the head holding the tournament, "Urkunde" below
// it, and both partners of a pair with their clubs; at the foot a band with
// a bat and a ball.
graphics::CDocFormDef StockDoublesCertificate()
{
    graphics::CDocFormDef form;
    form.SetFormSize(QSize(graphics::CDocFormDef::kA4Width, graphics::CDocFormDef::kA4Height));
    StockAddFrame(form, graphics::WinRect{1000, -1000, 20000, -5800}, 10, kStockGreen, &kStockGreen);
    StockAddFrame(form, graphics::WinRect{1000, -27100, 20000, -28700}, 10, kStockGreen, &kStockGreen);
    StockAddFrame(form, graphics::WinRect{1000, -5800, 20000, -27100}, 25, kStockGreen);
    // The bat lies across the band, its handle to the right of the blade; the ball at the other end.
    StockAddFrame(form, graphics::WinRect{3000, -27750, 4300, -28050}, 10, kStockWood, &kStockWood);
    StockAddCircle(form, QPoint(2500, -27900), 1200, 20, kStockBlack, kStockRed);
    StockAddCircle(form, QPoint(18400, -27900), 550, 15, kStockGrey, kStockOrange);

    StockAddText(form, StockVar(IDS_PL_VAR_TITLE), 10500, -2900,
                 {kStockSans, 15, true, kStockWhite, false, kStockGreen});
    StockAddText(form, StockVar(IDS_PL_VAR_SUBTITLE), 10500, -4200,
                 {kStockSans, 11, false, kStockWhite, false, kStockGreen});

    StockAddText(form, QStringLiteral("Urkunde"), 10500, -9300, {kStockSerif, 48, true, kStockGreen});
    StockAddText(form, StockVar(IDS_PL_VAR_COMP), 10500, -11800, {kStockSans, 16, true, kStockBlack});
    StockAddText(form, StockVar(IDS_PL_VAR_RANK), 10500, -14300, {kStockSerif, 36, true, kStockGreen});
    StockAddText(form, StockVar(IDS_PL_VAR_PARTICIPANT1), 10500, -16900, {kStockSerif, 18, true, kStockBlack});
    StockAddText(form, StockVar(IDS_PL_VAR_CLUB1), 10500, -18200, {kStockSans, 13, false, kStockGrey});
    StockAddText(form, StockVar(IDS_PL_VAR_PARTICIPANT2), 10500, -19900, {kStockSerif, 18, true, kStockBlack});
    StockAddText(form, StockVar(IDS_PL_VAR_CLUB2), 10500, -21200, {kStockSans, 13, false, kStockGrey});

    StockAddSignatures(form, -25200, kStockGreen);
    return form;
}

// The single receipt, 148.5 x 105 mm: a frame, the heading and the
// tournament, who paid for which class, the fee, and place, date and a line
// to sign at the foot.
graphics::CDocFormDef StockReceipt()
{
    graphics::CDocFormDef form;
    form.SetFormSize(QSize(14850, 10500));
    StockAddFrame(form, graphics::WinRect{400, -400, 14450, -10100}, 30, kStockNavy);
    StockAddText(form, QStringLiteral("Quittung"), 7425, -1250, {kStockSerif, 20, true, kStockNavy});
    StockAddText(form, StockVar(IDS_PL_VAR_TITLE), 7425, -2350, {kStockSans, 11, true, kStockBlack});
    StockAddLine(form, 1500, 13350, -2950, 15, kStockGold);
    StockAddText(form, QStringLiteral("Das Startgeld erhalten von"), 7425, -3650, {kStockSans, 9, false, kStockGrey});
    StockAddText(form, StockVar(IDS_PL_VAR_PARTICIPANT), 7425, -4650, {kStockSans, 12, true, kStockBlack});
    StockAddText(form, StockVar(IDS_PL_VAR_CLUB), 7425, -5600, {kStockSans, 10, false, kStockBlack});
    StockAddText(form, QStringLiteral("Klasse: ") + StockVar(IDS_PL_VAR_CLASS), 7425, -6450,
                 {kStockSans, 10, false, kStockBlack});
    StockAddText(form, QStringLiteral("Betrag: ") + StockVar(IDS_RV_VAR_FEE), 7425, -7550,
                 {kStockSans, 13, true, kStockNavy});
    StockAddText(form, StockVar(IDS_PL_VAR_CITY_DATE), 4200, -8950, {kStockSans, 9, false, kStockBlack});
    StockAddLine(form, 8600, 13300, -9150, 15, kStockNavy);
    StockAddText(form, QStringLiteral("Unterschrift"), 10950, -9600, {kStockSans, 7.5, false, kStockGrey});
    return form;
}

}  // namespace

std::vector<StockForm> StockForms()
{
    std::vector<StockForm> forms;
    forms.push_back({QStringLiteral("TemplateUrkundeEinzel.urk"), StockSinglesCertificate()});
    forms.push_back({QStringLiteral("TemplateUrkundeDoppel.urk"), StockDoublesCertificate()});
    forms.push_back({zor::printing::ShippedReceiptFileName(), StockReceipt()});
    return forms;
}

QStringList CopyMissingStockForms(const QString& from, const QString& to)
{
    QStringList copied;
    const QDir source(from);
    if (from.isEmpty() || to.isEmpty() || !source.exists() || !QFileInfo(to).isDir())
        return copied;
    for (const QString& name : source.entryList({QStringLiteral("Template*")}, QDir::Files, QDir::Name)) {
        const QString target = QDir(to).filePath(name);
        // A link of that name counts as there: nothing is written through it.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (QFile::copy(source.filePath(name), target)) {
            // Installed read-only, the copy is the user's to change.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            copied << name;
        }
    }
    return copied;
}

}  // namespace zor::forms
