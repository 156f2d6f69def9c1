#pragma once
// The players of an import whose birth year or TTR value does not fit a class
// they were entered in (333 ages, 332 TTR values): one row of five texts per
// conflict. IDOK ("Ignorieren") lets the import go on; IDCANCEL ("Abbrechen",
// also the close box) stops it.

#include "players/PlayerListRows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zor::clubs {

struct InconsPlayersRequest
{
    static constexpr const char* kDialog = "CPlayersWithInconsDlg";
    enum Kind { Age = 0, TTR = 1 };

    int kind = Age;
    QList<players::PersonInfo> rows;

    template <class Wire> void Inputs(Wire& w)
    {
        w("Kind", kind);
        QStringList flat;
        for (const players::PersonInfo& p : rows)
            for (const QString& t : p.texts)
                flat << t;
        w("Rows", flat);
    }
    template <class Wire> void Answers(Wire&) {}
};

}  // namespace zor::clubs
