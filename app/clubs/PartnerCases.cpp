/*
 * Translates a case code and the parallel lists of an InconsDoubleRequest into the texts and rows
 * of the dialog. The code's high four bits choose the case and its low four bits the kind of
 * pairing, so doubles and mixed share every path. PartnerRows gives the rows as stored, and
 * CorrectedPartnerRows changes a copy of them to preview an option; nothing is written to the
 * tournament here.
 */
#include "clubs/PartnerCases.h"

#include "stringids/listmatch.h"

namespace zor::clubs {

namespace {

const QString kNoPartnerText = QStringLiteral("---");

QString partnerRowText(const QStringList& list, int row)
{
    // value() gives an empty text for a row past the end, so lists shorter than the names do no
    // harm.
    return list.value(row);
}

QString partnerPlayerText(const InconsDoubleRequest& r, int row)
{
    const QString club = partnerRowText(r.clubs, row);
    const QString name = partnerRowText(r.names, row);
    return club.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, club);
}

}  // namespace

int PartnerCaseOf(int caseCode)
{
    return caseCode & 0xF0;
}

bool IsMixedCase(int caseCode)
{
    return (caseCode & 0xF) == InconsDoubleRequest::kKindMixed;
}

PartnerCaseTexts DescribePartnerCase(int caseCode)
{
    const bool mixed = IsMixedCase(caseCode);
    PartnerCaseTexts t;
    if (mixed)
        t.title = IDS_LM_MIXED_PAIR_TITLE;
    switch (PartnerCaseOf(caseCode)) {
    case 0x10: t.headline = mixed ? IDS_LM_MIXED_PARTNERS : 0; break;
    case 0x20:
        t.headline = mixed ? IDS_LM_MIXED_PARTNERS : 0;
        t.option1 = IDS_LM_CHANGE_PARTNER_2;
        break;
    case 0x40:
        t.headline = mixed ? IDS_LM_MIXED_CLASS : IDS_LM_DOUBLE_CLASS;
        t.option0 = mixed ? IDS_LM_DELETE_MIXED_PAIR : IDS_LM_DELETE_DOUBLE_PAIR;
        t.option1Shown = false;
        break;
    case 0x60:
        t.headline = mixed ? IDS_LM_MIXED_PARTNER_CLASS : IDS_LM_DOUBLE_PARTNER_CLASS;
        t.option1Shown = false;
        break;
    case 0x80:
        t.headline = mixed ? IDS_LM_MIXED_CLASS_MISSING : IDS_LM_DOUBLE_CLASS_MISSING;
        t.option0 = mixed ? IDS_LM_SET_MIXED_CLASS_2 : IDS_LM_SET_DOUBLE_CLASS_2;
        t.option1Shown = false;
        break;
    default: break;
    }
    return t;
}

// A partner is stored as a bare name. If it equals the name in the row before or after, it is
// replaced by that person's text with the club. The neighbour test uses all persons, not just the
// shown ones, so the third row can take its partner's club from a fourth person.
QList<PartnerRowTexts> PartnerRows(const InconsDoubleRequest& r)
{
    const int persons = int(r.names.size());
    const int shown = qMin(persons, 3);
    QList<PartnerRowTexts> rows;
    for (int i = 0; i < shown; ++i) {
        PartnerRowTexts row;
        row.player = partnerPlayerText(r, i);
        const QString partner = partnerRowText(r.partners, i);
        if (partner.isEmpty())
            row.partner = kNoPartnerText;
        else if (i > 0 && partner == partnerRowText(r.names, i - 1))
            row.partner = partnerPlayerText(r, i - 1);
        else if (i + 1 < persons && partner == partnerRowText(r.names, i + 1))
            row.partner = partnerPlayerText(r, i + 1);
        else
            row.partner = partner;  // someone the case does not list
        const QString cls = partnerRowText(r.classes, i);
        row.cls = cls.isEmpty() ? kNoPartnerText : cls;
        rows << row;
    }
    return rows;
}

int PreselectedOption(const InconsDoubleRequest& r)
{
    switch (PartnerCaseOf(r.caseCode)) {
    case 0x10: return 1;
    case 0x20:
        // The partner's partner names the partner again: that pair stands, row 1 gives way.
        return r.names.size() >= 3 && partnerRowText(r.partners, 2) == partnerRowText(r.names, 1) ? 0 : 1;
    default: return 0;
    }
}

// Fewer than two rows come back unchanged, as do options other than 0 and 1. Option 0 gives the
// second row the first one's class in case 0x80; otherwise it empties the first row, and in case
// 0x40 the second too. Option 1 pairs the second row with the first.
QList<PartnerRowTexts> CorrectedPartnerRows(const InconsDoubleRequest& r, int option)
{
    QList<PartnerRowTexts> rows = PartnerRows(r);
    if (rows.size() < 2)
        return rows;
    const int partnerCase = PartnerCaseOf(r.caseCode);
    if (option == 0 && partnerCase == 0x80) {
        rows[1].cls = rows[0].cls;
    } else if (option == 0) {
        rows[0].partner = rows[0].cls = kNoPartnerText;
        if (partnerCase == 0x40)
            rows[1].partner = rows[1].cls = kNoPartnerText;
    } else if (option == 1) {
        // The texts can be compared because PartnerRows has already replaced the partner's bare
        // name by the same text as rows[1].player. The third person loses the partner who now goes
        // to the first.
        if (rows.size() >= 3 && rows[2].partner == rows[1].player)
            rows[2].partner = rows[2].cls = kNoPartnerText;
        rows[1].partner = rows[0].player;
        rows[1].cls = rows[0].cls;
    }
    return rows;
}

}  // namespace zor::clubs
