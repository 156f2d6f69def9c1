#pragma once
// What the receipt example dialog offers: the classes, and for a class the
// persons (individual tournaments) or teams (team tournaments) of a single
// receipt, or the clubs of a club receipt. An entry is its text and ID.

#include <QList>
#include <QString>

#include <utility>

class CZorDoc;

namespace zor::forms {

using ReceiptExampleItem = std::pair<long, QString>;

// All classes by name.
QList<ReceiptExampleItem> ReceiptExampleClasses(CZorDoc& doc);
// The clubs of a club receipt: all by city for kAllClasses, else those
// with a person in the class, by name.
QList<ReceiptExampleItem> ReceiptExampleClubs(CZorDoc& doc, long classId);
// The persons or teams of the class: "PreName Name (Club)"; a team's name
// with its units in parentheses unless the name holds them already (the
// units follow the team kind: clubs, districts or regions).
QList<ReceiptExampleItem> ReceiptExampleParticipants(CZorDoc& doc, long classId);
// The class of a person or team; 0 when there is none.
long ReceiptExampleClassOf(CZorDoc& doc, long subjectId);

}  // namespace zor::forms
