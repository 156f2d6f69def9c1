/*
 * Registers with the UI port one function per request type, which builds the matching dialog, runs
 * it modally and returns its result. Core code can thus ask with a request object and needs no
 * dialog class. Answers are written back into the request, in the two chooser functions only on
 * OK.
 */
#include "games/ui/GameListDialogs.h"

#include "games/CompChoiceRequest.h"
#include "games/GamePrinting.h"
#include "games/ui/GamesPage.h"
#include "games/ui/PrintMatchFormDlg.h"

#include "competitions/choosers/ui/CompetitionsDlg.h"
#include "competitions/config/ui/TeamKindConfDlg.h"
#include "document/ZorDoc.h"
#include "foundation/util/ItemList.h"
#include "ui/QtUiPort.h"
#include "ui/MainWnd.h"

void RegisterGameListDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<CompetitionChoiceRequest>([](CompetitionChoiceRequest& r) {
        CItemList chosen;
        // AddString returns the new entry's index, under which the competition's number is then
        // attached to its name.
        for (const auto& c : r.Chosen())
            chosen.SetItemData(chosen.AddString(c.first), static_cast<unsigned long>(c.second));
        CCompetitionsDlg dlg(r.doc, AfxGetMainWnd());
        // The dialog edits this local list through the pointer, so the list must outlive DoModal.
        dlg.m_pCompList = &chosen;
        dlg.m_strFilter = r.filter;
        const int result = dlg.DoModal();
        if (result == IDOK) {
            QList<QPair<QString, long>> answer;
            for (int i = 0; i < chosen.GetCount(); ++i)
                answer << qMakePair(chosen.GetText(i), long(chosen.GetItemData(i)));
            r.SetChosen(answer);
        }
        return result;
    });
    port.RegisterDialog<gameprint::PrintOptionsRequest>([](gameprint::PrintOptionsRequest& r) {
        CPrintMatchFormDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<gameprint::BlankPlaySystemRequest>([](gameprint::BlankPlaySystemRequest& r) {
        CItemList systems;
        // Names and codes belong together by index; the shorter list sets the end, so a name
        // without a code is left out.
        for (int i = 0; i < r.names.size() && i < r.codes.size(); ++i)
            systems.SetItemData(systems.AddString(r.names.at(i)), static_cast<unsigned long>(r.codes.at(i)));
        zor::compconf::CPlaySystemDlg dlg(AfxGetMainWnd());
        dlg.m_pPlaySystems = &systems;
        dlg.m_nPlaySystem = r.code;
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.code = dlg.m_nPlaySystem;
        return result;
    });
    RegisterGamesOptionsPages();
}
