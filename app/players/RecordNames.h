#pragma once
// The names and IDs of the clubs or the classes, sorted by name, as the
// partner form and the individual players' cell checks offer and look them up.

#include <QList>
#include <QPair>
#include <QString>

class CZorDoc;

namespace players {

QList<QPair<QString, long>> RecordNames(CZorDoc* doc, bool clubs);
// The first record of that name (0: none).
long IdOfName(const QList<QPair<QString, long>>& names, const QString& text);
// The name of the record (empty: none).
QString NameOfId(const QList<QPair<QString, long>>& names, long id);

}  // namespace players
