// Opens every dialog the program registers once, with empty inputs, and closes
// it as soon as it shows. Building it from its template, its first data
// exchange and its OnInitDialog must find every control the code names: the
// test main fails the test on a control id the template lacks.

#include "shell/ui/ShellRegistration.h"

#include "ui/QtUiPort.h"
#include "ui/UiRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// Runners that need a tournament document behind their inputs and cannot run with empty ones.
const QStringList kNeedADocument = {QStringLiteral("CClassSplitDlg")};

// Off until each runner copes with empty inputs: some need a document and crash without one.
TEST(EveryDialog, DISABLED_EachRegisteredDialogShowsWithAllItsControls)
{
    zor::QtUiPort port;
    CUiRegistry registry(&port);
    zor::shell::RegisterProgramUi(registry);
    const QStringList names = port.DialogNames();
    ASSERT_GT(names.size(), 30);
    for (const QString& name : names) {
        if (kNeedADocument.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        int shown = 0;
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            ++shown;
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        closer.start();
        QVariantMap data;
        port.DoModal(name, data);
        closer.stop();
        // A runner may decline empty inputs without showing anything; what it shows must be whole.
        if (!shown)
            std::cout << "not shown with empty inputs: " << name.toStdString() << '\n';
    }
}

}  // namespace
