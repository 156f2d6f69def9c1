#pragma once
#include "ui/UiOnly.h"
// The game lists of team tournaments: calling through the team-match calling
// dialog, results on the match sheet, line-ups deleted. The running score and
// the walk-over preparation are the base list's (CTeamMatchLists does the work).

#include "games/ui/MatchesView.h"

class CCallTeamMatchesView : public CMatchesView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::CallTeamMatches; }
    explicit CCallTeamMatchesView(QWidget* parent = nullptr);
    void OnCallTeamMatches();
    void OnDeleteLineups();
};

class CCurrTeamMatchesView : public CMatchesView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::CurrTeamMatches; }
    explicit CCurrTeamMatchesView(QWidget* parent = nullptr);
    void OnEnterTeamResult();
    void OnChangeTeamTables();
};

class CResultTeamMatchesView : public CMatchesView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::ResultTeamMatches; }
    explicit CResultTeamMatchesView(QWidget* parent = nullptr);
    void OnEnterTeamResult();
};
