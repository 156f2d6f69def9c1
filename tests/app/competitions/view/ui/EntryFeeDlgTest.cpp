// The entry fee dialog: OK only for an amount the list accepts, the amount
// handed back as the list shows it. With ZOR_SCREENSHOT_DIR set, its picture.

#include "ResourceIds.h"
#include "competitions/view/ui/EnterEntryFeeDlg.h"

#include "port/UiPort.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(EnterEntryFee, OkFollowsTheAmountAndGivesItWithTwoDecimals)
{
    CEnterEntryFeeDlg dlg;
    dlg.m_strValue = QStringLiteral("8,00");
    dlg.m_ptCursor = QPoint(100, 100);
    QTimer::singleShot(0, &dlg, [&] {
        QWidget* ok = dlg.GetDlgItem(IDOK);
        EXPECT_TRUE(ok->isEnabled());
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dlg.grab().save(QDir(dir).filePath(QStringLiteral("entry-fee.png")));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        for (const char* refused : {"1,2,3", "12.5,0", "zwölf", ","}) {
            dlg.SetDlgItemText(IDC_VALUE_EDIT, QString::fromUtf8(refused));
            EXPECT_FALSE(ok->isEnabled()) << refused;
            QApplication::sendEvent(&dlg, &enter);
            EXPECT_TRUE(dlg.isVisible()) << refused;
        }
        dlg.SetDlgItemText(IDC_VALUE_EDIT, QStringLiteral("12.5"));
        EXPECT_TRUE(ok->isEnabled());
        QApplication::sendEvent(&dlg, &enter);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strValue, QStringLiteral("12,50"));
}

}  // namespace
