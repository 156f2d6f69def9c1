// The entry fee dialog: OK for whatever stands in the field, handed back as
// it stands (the competitions view converts it and tells an amount it cannot
// read). With ZOR_SCREENSHOT_DIR set, its picture.

#include "ResourceIds.h"
#include "competitions/view/ui/EnterEntryFeeDlg.h"

#include "port/UiPort.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(EnterEntryFee, OkHandsBackTheFieldAsItStands)
{
    for (const char* text : {"12.5", "1,2,3", ","}) {
        SCOPED_TRACE(text);
        CEnterEntryFeeDlg dlg;
        dlg.m_strValue = QStringLiteral("8,00");
        dlg.m_ptCursor = QPoint(100, 100);
        QTimer::singleShot(0, &dlg, [&dlg, text] {
            QWidget* ok = dlg.GetDlgItem(IDOK);
            EXPECT_TRUE(ok->isEnabled());
            EXPECT_EQ(dlg.GetDlgItemText(IDC_VALUE_EDIT), QStringLiteral("8,00"));
            const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
            if (!dir.isEmpty())
                dlg.grab().save(QDir(dir).filePath(QStringLiteral("entry-fee.png")));
            dlg.SetDlgItemText(IDC_VALUE_EDIT, QString::fromUtf8(text));
            EXPECT_TRUE(ok->isEnabled());
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &enter);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strValue, QString::fromUtf8(text));
    }
}

}  // namespace
