#pragma once
// The competitions view's commands over the selected competitions, on the
// records: play mode, winning sets, team play system, start and end time,
// entry fee, participant limit and the names formed from class and type.
//
// Each command first asks what it must (16631 for a competition that has
// started, the limit question) with no lock held, then writes every change in
// one transaction, which announces the change. A selected competition another
// computer deleted meanwhile is skipped; what was found is written.

#include "ole/OleDateTime.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class CCompetitionsSet;
class CViewBase;
class CZorDoc;

namespace compview {

class CCompLookups;

class CCompListCommands
{
public:
    struct Result
    {
        QList<long> changed;  // written
        QList<long> skipped;  // refused (started, or the user said no)
        QList<long> missing;  // no longer in the file
        long hint = 0;        // what was announced (0 with nothing announced)
        bool published = false;
    };

    // sender: the view whose hint it is (may be null).
    CCompListCommands(CZorDoc& doc, const CCompLookups& lookups, bool team, CViewBase* sender = nullptr);

    Result SetPlayMode(const QList<long>& ids, int playMode);
    Result SetWinSets(const QList<long>& ids, int winSets);
    Result SetPlaySystem(const QList<long>& ids, int code);
    enum class Time { Start, End };
    // No value: cleared.
    Result SetTime(const QList<long>& ids, Time which, std::optional<COleDateTime> value);
    // amount: the stored text ("12.50"); empty clears.
    Result SetFee(const QList<long>& ids, const QString& amount);
    // 0 clears. A limit below a competition's entries is asked as in the cell (17527/17528).
    Result SetLimit(const QList<long>& ids, int limit);
    // Name, common name and stage text from class, second class and type.
    // partShown: whether rows may share a name that differs in the part competition.
    Result FormNames(const QList<long>& ids, bool partShown);

private:
    using Change = std::function<void(CCompetitionsSet&)>;
    using Decide = std::function<bool(CCompetitionsSet&)>;  // false: skip this competition
    Result run(const QList<long>& ids, const Decide& decide, const Change& change, long hint);
    bool started(long id, const QString& name);

    CZorDoc& m_doc;
    const CCompLookups& m_lookups;
    bool m_team;
    CViewBase* m_sender;
};

}  // namespace compview
