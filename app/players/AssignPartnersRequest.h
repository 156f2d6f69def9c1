#pragma once
// The dialog that forms the doubles pairs of one class or the mixed pairs of
// two classes. It gets the persons of the class (and of the second class for
// mixed) and the pairs stored now, and answers the pairs the user settled on
// with IDOK ("Speichern"); it writes nothing itself.

#include "port/DialogRequest.h"

#include <QList>
#include <QStringList>

struct AssignPartnersRequest
{
    static constexpr const char* kDialog = "CAssignPartnersDlg";

    int compType = 0;        // 1 doubles, 2 mixed
    QStringList classNames;  // one name, or the two classes of a mixed competition
    QList<int> firstIds;     // persons of the (first) class
    QStringList firstNames;  // "Name, PreName (club)"
    QList<int> secondIds;    // mixed: persons of the second class
    QStringList secondNames;
    // Pairs: pairFirst[i] with pairSecond[i] (in: as stored; out: as chosen).
    QList<int> pairFirst;
    QList<int> pairSecond;
    // The draw by lot's seed; 0: a fresh one each time.
    int seed = 0;

    template <class Wire> void Inputs(Wire& w)
    {
        w("CompType", compType);
        w("ClassNames", classNames);
        w("FirstIds", firstIds);
        w("FirstNames", firstNames);
        w("SecondIds", secondIds);
        w("SecondNames", secondNames);
        w("PairFirst", pairFirst);
        w("PairSecond", pairSecond);
        w("Seed", seed);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("PairFirst", pairFirst);
        w("PairSecond", pairSecond);
    }
};
