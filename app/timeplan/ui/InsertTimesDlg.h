#pragma once
#include "ui/UiOnly.h"
// "Zeiten in Zeitplan einfügen": start time, end time and the interval in
// minutes of the rows the time plan inserts. OK is on exactly while both
// texts read as start times and the two times differ.

#include "ui/Dialog.h"

#include <QString>

#include <functional>
#include <optional>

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
    std::function<std::optional<double>(const QString&)> m_readTime;  // none: OK stays off

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void updateOk();
};

int RunInsertTimesDialog(zor::timeplan::InsertTimesRequest& request, QWidget* parent);
// The time plan's dialogs, for the program's UI port.
void RegisterTimePlanDialogs(zor::QtUiPort& port);
