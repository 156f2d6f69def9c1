#pragma once
// Views as the document's tests need them: some declare a sender bit and an
// options page. In a namespace of their own: the program's library defines views
// of these names, and two definitions of one class in a process break its type
// information and meta-object.

#include "document/DocServices.h"
#include "document/MaintenanceCommands.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/TourneySet.h"
#include "ui/View.h"

#include <memory>

namespace doctestviews {

class CClassesView : public CView
{
    Q_OBJECT
public:
    long SenderBit() const override { return hint::sender::Classes; }
};
class CTeamPlayersSubView : public CView
{
    Q_OBJECT
public:
    long SenderBit() const override { return hint::sender::Players; }
    int OptionsPage() const override { return CMaintenanceCommands::PAGE_PARTICIPANTS; }
};
// The base of the game lists is no game list itself.
class CMatchesView : public CView
{
    Q_OBJECT
};
class CCallMatchesView : public CMatchesView
{
    Q_OBJECT
public:
    long SenderBit() const override { return hint::sender::GameList; }
    int OptionsPage() const override { return CMaintenanceCommands::PAGE_GAMES; }
};
class CCallGamesView : public CCallMatchesView
{
    Q_OBJECT
};
class CResultsView : public CView
{
    Q_OBJECT
public:
    long SenderBit() const override { return hint::sender::Results; }
};
class CSomeOtherView : public CView
{
    Q_OBJECT
};

// The tournament form: a record view over its own configuration set; its
// "controls" hold a title.
class CTourneyView : public CView, public ITourneyFormView
{
    Q_OBJECT
public:
    long SenderBit() const override { return hint::sender::Tourney; }
    CTourneySet* GetTourneyRecordset() override { return set.get(); }
    bool UpdateData(bool) override
    {
        set->SetValue(set->m_TourneyTitle, titleControl);
        return true;
    }
    std::unique_ptr<CTourneySet> set;
    QString titleControl;
};

}  // namespace doctestviews
