#pragma once
// The competition filter of the game lists without widgets: the entries of
// the competition box and of the part-competition box, the filter state of
// one list (its four criteria parts, flags and box choices), what each
// command does to it, how a list takes over another list's filter, and which
// box entries a choice made in the competition chooser selects.

#include "games/GameColumns.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class CCommonCompList;
class CZorDoc;

namespace gamelist {

// Filter flags of a list.
namespace filter {
constexpr unsigned AllGames = 0x1;
constexpr unsigned Competitions = 0x2;
constexpr unsigned OnlyCallable = 0x4;
constexpr unsigned WalkOvers = 0x8;
constexpr unsigned CurrentRound = 0x10;
}  // namespace filter

// Item data of the two fixed entries of the competition box.
constexpr long kAllCompsEntry = 1;
constexpr long kSeveralCompsEntry = 2;
// Item data of "Alle Teilwettb." in the part-competition box.
constexpr long kAllPartsEntry = 1;

struct CompBoxEntry
{
    QString text;
    QList<long> ids;  // competition IDs, or {1} / {2} for the fixed entries
};
struct PartBoxEntry
{
    QString text;
    long data = 0;  // 1 for "Alle Teilwettb.", else the competition ID
};

// What the filter needs to know of one competition.
struct CompFacts
{
    long id = 0;
    QString name, commonName, partCompetition;
    int stage = 1;
    long nextCompID = 0;
};

// The competitions of the tournament as the filter reads them.
class ICompFacts
{
public:
    virtual ~ICompFacts() = default;
    virtual std::optional<CompFacts> Find(long id) const = 0;
    virtual int CompetitionCount() const = 0;
    // The highest stage among the competitions of a common name (0 when none).
    virtual int HighestStageOf(const QString& commonName) const = 0;
};

// Reads the tournament's competitions on the document's connection.
class CDocCompFacts : public ICompFacts
{
public:
    explicit CDocCompFacts(CZorDoc* doc) : m_pDoc(doc) {}
    std::optional<CompFacts> Find(long id) const override;
    int CompetitionCount() const override;
    int HighestStageOf(const QString& commonName) const override;
    // The most winning sets of any competition, also of their deviating rounds (0 without competitions).
    int MaxWinSets() const;

private:
    CZorDoc* m_pDoc;
};

// "All", "several", then one entry per event.
QList<CompBoxEntry> CompetitionBoxEntries(const CCommonCompList& events);
// Empty (and disabled) unless the IDs have parts to choose from.
QList<PartBoxEntry> PartBoxEntries(const QList<long>& ids, const ICompFacts& facts);
// " And (CompID = a Or CompID = b)"; " And (CompID = 0)" for no IDs.
QString CompCriteria(const QList<long>& ids);

// The filter of one list.
struct FilterState
{
    ListKind kind = Callable;
    unsigned flags = filter::AllGames;
    QString base, comp, list, result;
    int compSel = -1;
    int partSel = -1;
    QList<long> compIDs;                 // of the competition box's entry chosen last
    QList<QPair<QString, long>> chosen;  // the competitions chosen in the chooser (text, ID)

    explicit FilterState(ListKind k = Callable);
    QString Criteria() const { return base + comp + list + result; }

    // "Alle Spiele": every list-kind restriction ends as well.
    void ShowAllGames();
    // An event of the competition box (index, its IDs).
    void SelectEvent(int index, const QList<long>& ids);
    // A part of the part-competition box.
    void SelectPart(int index, long data);
    // The chooser confirmed with these competitions.
    void ChooseCompetitions(const QList<QPair<QString, long>>& competitions);
    // Takes over another list's filter (the boxes' choices included).
    void ApplyFrom(const FilterState& source, bool copyChosen);
};

// Which entries the boxes select after the chooser: the text of the
// competition box's entry and of the part box's entry (empty: none).
QPair<QString, QString> BoxTextsForChoice(const QList<long>& chosen, const ICompFacts& facts,
                                          const QList<CompBoxEntry>& compBox);

}  // namespace gamelist
