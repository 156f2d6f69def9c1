#pragma once
// The choice of the print function whose printer is set up, with the two
// operations on all functions' settings (reset them all, or set for all
// whether a preview shows the set-up dialog): the dialog's check-box rules
// as a state, and what OK does to the printer table.

#include "printing/PrintRequests.h"

#include <QList>

namespace zor::printing {

class CPrinterTable;
class IPrintJobHost;

// At most this many functions are offered.
constexpr int kMaxOfferedFunctions = 6;

class CPrintFuncSelectState
{
public:
    void ClickRadio(int index);
    void SetReset(bool checked);
    void SetSkipAll(bool checked);
    void SetHide(bool checked);

    int CheckedRadio() const { return m_radio; }  // -1: none
    bool Reset() const { return m_reset; }
    bool SkipAll() const { return m_skipAll; }
    bool Hide() const { return m_hide; }
    bool RadiosEnabled() const { return !m_reset && !m_skipAll; }
    bool HideEnabled() const { return m_skipAll; }

private:
    void disableRadios();
    void enableRadios();

    int m_radio = 0;
    int m_saved = 0;
    bool m_reset = false;
    bool m_skipAll = false;
    bool m_hide = false;
};

// What OK of the dialog does to the table: the reset, else the skip flag of all.
void ApplyFunctionSelection(const PrintFuncSelectRequest& answer, CPrinterTable& table);

// The names the dialog offers for the commands (at most six).
QStringList OfferedFunctionNames(const QList<unsigned>& commands);

// Asks which of commands to set up and applies the general operations;
// returns the chosen index, -1 for none or on Cancel.
int ChoosePrintFunction(const QList<unsigned>& commands, CPrinterTable& table);

// Whether the view offering commands sets up its first function after every
// OK of the choice, also when none was chosen: the classes, clubs and
// competitions views, whose one function is their list.
bool SetsUpAfterEveryChoice(const QList<unsigned>& commands);

// The printer set-up command of a view: the choice, then the set-up dialog
// of the chosen function (with setUpFirst, of the first function also when
// none was chosen). True when settings were stored. Untitled: the set-up
// dialog's caption names no function (the draw-sheet view's set-up).
enum class SetupTitle { Function, None };
bool RunPrinterSetupCommand(const QList<unsigned>& commands, IPrintJobHost& host, CPrinterTable& table,
                            bool setUpFirst = false, SetupTitle title = SetupTitle::Function);

}  // namespace zor::printing
