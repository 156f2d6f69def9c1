#pragma once
// The competition chooser (IDD_CHOOSE_COMPETITIONS) as the game lists ask it: the
// competition filter and the result and game list printouts; the winner list
// asks it with criteria of its own. In: the competitions to preselect; out
// after OK: the chosen ones (part lines keep their leading tab), as pairs of
// text and competition ID.

#include "port/DialogRequest.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class CZorDoc;

struct CompetitionChoiceRequest
{
    static constexpr const char* kDialog = "CCompetitionsDlg";

    CZorDoc* doc = nullptr;  // in
    QString filter;          // in: criteria of the competitions offered; empty for all
    QStringList texts;
    QList<int> ids;

    template <class Wire> void Inputs(Wire& w)
    {
        w("doc", doc);
        w("Filter", filter);
        Answers(w);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Texts", texts);
        w("IDs", ids);
    }

    void SetChosen(const QList<QPair<QString, long>>& chosen)
    {
        texts.clear();
        ids.clear();
        for (const auto& c : chosen) {
            texts << c.first;
            ids << int(c.second);
        }
    }
    QList<QPair<QString, long>> Chosen() const
    {
        QList<QPair<QString, long>> chosen;
        for (int i = 0; i < texts.size() && i < ids.size(); ++i)
            chosen << qMakePair(texts.at(i), long(ids.at(i)));
        return chosen;
    }
};
