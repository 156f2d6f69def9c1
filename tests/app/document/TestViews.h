#pragma once
// Views of the classes the document tells apart, for the document's tests.
// Outside any namespace: their run-time class names are the bare names.

#include "document/DocServices.h"
#include "foundation/sets/TourneySet.h"
#include "ui/View.h"

#include <memory>

class CClassesView : public CView
{
    Q_OBJECT
};
class CTeamPlayersSubView : public CView
{
    Q_OBJECT
};
class CMatchesView : public CView
{
    Q_OBJECT
};
class CCallMatchesView : public CMatchesView
{
    Q_OBJECT
};
class CCallGamesView : public CCallMatchesView
{
    Q_OBJECT
};
class CResultsView : public CView
{
    Q_OBJECT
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
    CTourneySet* GetTourneyRecordset() override { return set.get(); }
    bool UpdateData(bool) override
    {
        set->SetValue(set->m_TourneyTitle, titleControl);
        return true;
    }
    std::unique_ptr<CTourneySet> set;
    QString titleControl;
};
