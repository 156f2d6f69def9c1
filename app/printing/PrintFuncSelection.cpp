/*
 * Holds the check-box and radio rules of the function choice and carries the answer on to the
 * printer table and the set-up dialog. pfsAsk shows the dialog and applies the operations on all
 * functions before it returns an index; ChoosePrintFunction hands that index back, while
 * RunPrinterSetupCommand goes on to RunPageSetup. In the state class, checking reset clears
 * skip-all and the reverse, and either one disables the radios until both are off.
 */
#include "printing/PrintFuncSelection.h"

#include "kit/PrintFunctions.h"
#include "printing/PrintPreparation.h"
#include "printing/PrinterTable.h"

#include "port/DialogRequest.h"
#include "foundation/util/NotBuilt.h"

namespace zor::printing {

void CPrintFuncSelectState::ClickRadio(int index)
{
    if (RadiosEnabled())
        m_radio = index;
}

void CPrintFuncSelectState::disableRadios()
{
    // The check keeps a -1 from overwriting the remembered choice.
    if (m_radio >= 0)
        m_saved = m_radio;
    m_radio = -1;
}

void CPrintFuncSelectState::enableRadios()
{
    m_radio = m_saved;
}

void CPrintFuncSelectState::SetReset(bool checked)
{
    // Comparing before and after means the radios change only when their enabled state really
    // flips. With radio 2 checked, skip-all saves 2 and shows -1; going straight to reset changes
    // nothing, and clearing reset brings 2 back.
    const bool wasEnabled = RadiosEnabled();
    m_reset = checked;
    if (checked) {
        m_skipAll = false;
        m_hide = false;
    }
    if (wasEnabled && !RadiosEnabled())
        disableRadios();
    else if (!wasEnabled && RadiosEnabled())
        enableRadios();
}

void CPrintFuncSelectState::SetSkipAll(bool checked)
{
    const bool wasEnabled = RadiosEnabled();
    m_skipAll = checked;
    if (checked)
        m_reset = false;
    else
        m_hide = false;
    if (wasEnabled && !RadiosEnabled())
        disableRadios();
    else if (!wasEnabled && RadiosEnabled())
        enableRadios();
}

void CPrintFuncSelectState::SetHide(bool checked)
{
    if (HideEnabled())
        m_hide = checked;
}

void ApplyFunctionSelection(const PrintFuncSelectRequest& answer, CPrinterTable& table)
{
    if (answer.reset)
        table.ResetAll();
    else if (answer.skipAll)
        table.SetSkipDialogAll(answer.hide ? 1 : 0);
}

QStringList OfferedFunctionNames(const QList<unsigned>& commands)
{
    QStringList names;
    for (unsigned command : commands.mid(0, kMaxOfferedFunctions))
        names << FunctionName(command);
    return names;
}

bool SetsUpAfterEveryChoice(const QList<unsigned>& commands)
{
    static const QList<unsigned> lists = {ID_CL_PRINT, ID_CV_PRINT, cmd::PrintClubsList, cmd::PrintPlacesList};
    return !commands.isEmpty() && lists.contains(commands.first());
}

namespace {

// The dialog's answer applied: the chosen index (-1 for none); confirmed
// tells OK from Cancel.
int pfsAsk(const QList<unsigned>& commands, CPrinterTable& table, bool& confirmed)
{
    PrintFuncSelectRequest request;
    request.functions = OfferedFunctionNames(commands);
    confirmed = zor::AskDialog(request) == IDOK;
    if (!confirmed)
        return -1;
    // Applied before the index is looked at, so the table can change although the caller gets -1.
    ApplyFunctionSelection(request, table);
    if (request.reset || request.skipAll)
        return -1;
    // There is one name per offered command, so an index inside the names is also valid in
    // commands.
    return request.selected >= 0 && request.selected < request.functions.size() ? request.selected : -1;
}

}  // namespace

int ChoosePrintFunction(const QList<unsigned>& commands, CPrinterTable& table)
{
    bool confirmed = false;
    return pfsAsk(commands, table, confirmed);
}

bool RunPrinterSetupCommand(const QList<unsigned>& commands, IPrintJobHost& host, CPrinterTable& table, bool setUpFirst,
                            SetupTitle title)
{
    // A view without print functions still offers the operations on all of them.
    bool confirmed = false;
    int index = pfsAsk(commands, table, confirmed);
    if (!confirmed)
        return false;
    // A reset or skip-all also arrives here as -1, so with setUpFirst it is followed by the set-up
    // of the first function. Cancel has already returned.
    if (index < 0 && setUpFirst && !commands.isEmpty())
        index = 0;
    if (index < 0)
        return false;
    const PrintFunction* function = FindPrintFunction(commands[index]);
    // Every print command of the views stands in the function table; one
    // that does not has no key to keep its settings under.
    if (!function) {
        zor::ServiceNotBuilt(FunctionName(commands[index]));
        return false;
    }
    if (title == SetupTitle::None) {
        // The title is cleared on a copy, because the function found is const and must keep its
        // title for other callers.
        PrintFunction untitled = *function;
        untitled.setupTitle = 0;
        return RunPageSetup(untitled, host, table);
    }
    return RunPageSetup(*function, host, table);
}

}  // namespace zor::printing
