#pragma once
#include "ui/UiOnly.h"
// What the competitions view's commands ask of the view and tell it. The view
// is the one implementation; the commands include this header, not the view's.

#include <QList>

class CColumnModel;
class CRepListCtrl;
class CView;
class CZorDoc;
namespace compview {
class CCompLookups;
}

class ICompetitionsViewHost
{
public:
    virtual ~ICompetitionsViewHost() = default;

    // The view's document (null before it has one) and the view itself, as
    // the parent of dialogs and printing and the sender of changes.
    virtual CZorDoc* Document() const = 0;
    virtual CView& Window() = 0;
    // The tournament's kind, read with the document: teams; a mini championship (no second class).
    virtual bool IsTeamTournament() const = 0;
    virtual bool IsMiniChampionship() const = 0;

    // The list, its columns and the competitions chosen in it; an open cell
    // edit stored (false when it stays open).
    virtual CRepListCtrl* List() = 0;
    virtual const CColumnModel& ListColumns() const = 0;
    virtual QList<long> SelectedIDs() const = 0;
    // The tournament stage of a competition's row (its first sort parameter; 1 when not known).
    virtual long RowStage(long id) const = 0;
    virtual bool FinishEdit() = 0;

    // The classes and team play systems the rows translate between texts and
    // codes (read again after a new play system or a merge).
    virtual compview::CCompLookups& Lookups() = 0;

    // One optional column shown or hidden; the rows and the stage row read
    // again; the part-competition column shown by whether a competition has one.
    virtual void ToggleColumn(int column) = 0;
    virtual void Reread() = 0;
    virtual void UpdatePartCompetitionColumn() = 0;
    // The print functions the view's printer set-up offers.
    virtual void OfferPrintFunctions(QList<unsigned> functions) = 0;

protected:
    ICompetitionsViewHost() = default;
    ICompetitionsViewHost(const ICompetitionsViewHost&) = default;
    ICompetitionsViewHost& operator=(const ICompetitionsViewHost&) = default;
};
