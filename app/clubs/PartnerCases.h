#pragma once
// What the dialog of an inconsistent double or mixed pairing shows for each
// case: its title, headline, the labels and visibility of the two options,
// the option chosen at first, and the rows before and after a correction.
// The caller (the partner check of the competitions) applies the choice.

#include "competitions/InconsDoubleRequest.h"

#include <QList>
#include <QString>

namespace zor::clubs {

struct PartnerCaseTexts
{
    unsigned title = 0;     // string id; 0: the template's caption
    unsigned headline = 0;  // string id; 0: the template's headline
    unsigned option0 = 0;   // string id; 0: the template's label
    unsigned option1 = 0;   // string id; 0: the template's label
    bool option1Shown = true;
};

// The high bits of the case code (0x10, 0x20, 0x40, 0x60, 0x80).
int PartnerCaseOf(int caseCode);
bool IsMixedCase(int caseCode);

PartnerCaseTexts DescribePartnerCase(int caseCode);

struct PartnerRowTexts
{
    QString player;   // "Name, first name (club)"
    QString partner;  // "---" without partner
    QString cls;      // "---" without class
};

// The rows as stored (at most three; a fourth person only names row 3's partner).
QList<PartnerRowTexts> PartnerRows(const InconsDoubleRequest& request);
// The option the dialog starts with.
int PreselectedOption(const InconsDoubleRequest& request);
// The rows as they will be after the option is carried out.
QList<PartnerRowTexts> CorrectedPartnerRows(const InconsDoubleRequest& request, int option);

}  // namespace zor::clubs
