// The list editors' file dialog in the program's port starts with the filter
// the editor asks for (the ".qttr" one after a ".qttr" file) and ends with
// Escape choosing nothing.

#include "clubs/ui/ListFileChooser.h"

#include "port/StringTable.h"
#include "ui/QtUiPort.h"
#include "stringids/listmatch.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ListFileChooserTest, TheDialogStartsWithTheGivenFilter)
{
    zor::QtUiPort port;
    zor::ProgramPart<zor::IUiPort> inFront(&port);
    struct Case
    {
        bool open;
        int startFilter;
        const char* selected;
    } cases[] = {
        {true, 1, "Trennzeichen-getrennt (*.csv)"},
        {true, 2, "Q-TTR-Datei (*.qttr)"},
        {false, 2, "Q-TTR-Datei (*.qttr)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startFilter);
        zor::FileDialogRequest request;
        request.open = c.open;
        request.title = zor::LoadString(IDS_LM_QTTR_OPEN_TITLE);
        request.filter = zor::LoadString(IDS_LM_QTTR_FILTER);
        QString selected;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) {
                ADD_FAILURE() << "no file dialog open";
                return;
            }
            selected = dlg->selectedNameFilter();
            QTest::keyClick(dlg, Qt::Key_Escape);
            if (dlg->isVisible())
                dlg->reject();
        });
        EXPECT_TRUE(zor::clubs::ChooseListFiles(request, c.open, c.startFilter).isEmpty());
        EXPECT_EQ(selected, QString::fromUtf8(c.selected));
    }
}

}  // namespace
