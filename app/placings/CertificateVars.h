#pragma once
// The 37 text variables of a certificate ("$Turniername" ... "$Konkurrenz-
// startzeit") for one placed entry, read from its competition, class,
// persons or team, clubs and the tournament's configuration; and the form a
// certificate is drawn from. The graphic forms are not built yet: until they
// are, the plain form prints the variables one below the other.

#include "canvas/Canvas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class CDaoDatabase;
class CZorDocument;

namespace zor::placings {

constexpr int kTextVarCount = 37;

struct TextVarTable
{
    QStringList names;                                                    // kTextVarCount names
    QStringList values;                                                   // and their values
    QString Value(int number) const { return values.value(number - 1); }  // 1-based as the list numbers them
};

// Number of certificates for rows: two per pair, and two per team of two
// players when one certificate per player is wanted.
int CertificateCount(int rows, int firstCompType, bool onePerPlayer);
// The row (0-based) of certificate page n (1-based) and whether it is the second of its row.
int CertificateRow(int page, int firstCompType, bool onePerPlayer, bool* second = nullptr);

struct CertificateRequest
{
    long entryId = 0;  // the competition entry ([CompPlayers] or [CompTeams])
    int maxGroupCount = 1;
    int firstCompType = 0;
    bool second = false;  // the second certificate of a pair or team
    bool onePerPlayer = false;
};

class CCertificateVars
{
public:
    explicit CCertificateVars(CZorDocument& doc) : m_doc(doc) {}
    TextVarTable Build(const CertificateRequest& request);
    // The start date of a competition, or of the first stage it comes from
    // when it has none; every competition visited once.
    QVariant CompetitionStart(long compId);

private:
    CZorDocument& m_doc;
};

// What draws a certificate from its variables.
class ICertificateForm
{
public:
    virtual ~ICertificateForm() = default;
    // The unit of the canvas Draw wants: 0.1 mm, or 0.01 mm for the graphic forms.
    virtual zor::canvas::Unit CanvasUnit() const { return zor::canvas::Unit::TenthMm; }
    // Draws on a canvas in CanvasUnit() from the printable area's top-left
    // corner (y up); width and height of the printable area in that unit.
    virtual void Draw(zor::canvas::ICanvas& canvas, const TextVarTable& vars, int width, int height) = 0;
};

// The variables as lines "$Name: value" (variables without value left out).
class CPlainCertificateForm : public ICertificateForm
{
public:
    void Draw(zor::canvas::ICanvas& canvas, const TextVarTable& vars, int width, int height) override;
};

// The form certificates are drawn from: the one the maker (the document's
// CServices::certificateForm) makes, else the plain one.
using CertificateFormMaker = std::unique_ptr<ICertificateForm> (*)(CZorDocument& doc, int formKind);
std::unique_ptr<ICertificateForm> MakeCertificateForm(CertificateFormMaker maker, CZorDocument& doc, int formKind);

}  // namespace zor::placings
