#pragma once
#include "ui/UiOnly.h"
// "Zeiten in Zeitplan einfügen": start time, end time and the interval in
// minutes of the rows the time plan inserts. OK stays off while a time is
// empty, both are equal or the interval is below one minute.

#include "ui/Dialog.h"

#include <QString>

namespace zor {
class QtUiPort;
}
namespace zor::timeplan {
struct InsertTimesRequest;
}

class CInsertTimesDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CInsertTimesDlg(QWidget* parent = nullptr);

    QString m_strStart;
    QString m_strEnd;
    int m_nInterval = 30;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void updateOk();
};

int RunInsertTimesDialog(zor::timeplan::InsertTimesRequest& request, QWidget* parent);
// The time plan's dialogs, for the program's UI port.
void RegisterTimePlanDialogs(zor::QtUiPort& port);
