#pragma once
// Lists of numbers kept in one text field: every number followed by ";".

#include <QList>
#include <QString>

namespace zor {

// "12;7;" from {12, 7}.
QString EncodeNumberList(const QList<long>& numbers);
// The number before each ";", read as a decimal (optional sign, then digits
// up to the first other character, 0 when there are none); what follows the
// last ";" is ignored.
QList<long> DecodeNumberList(const QString& text);

}  // namespace zor
