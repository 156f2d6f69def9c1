/*
 * Supplies report list tests with a recording parent and a ready-made list. The view turns the
 * listener calls it gets into short strings in one log and answers the list's questions from
 * fields a test sets beforehand. The fixture template builds the same 20 rows for whichever list
 * class it is given, passing the view as the list's parent and with no separate registration of
 * the listener. Its helpers send real mouse and key events and then run the event queue, so a test
 * can check log and list right after a call. Time comes from a counter that the test moves by
 * hand.
 */
#pragma once
// A view that owns a report list and records what the list tells it, with
// answers set by the test, and helpers to click and type.

#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/controls/RepListListener.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <functional>

class RecordingView : public QWidget, public IRepListListener
{
public:
    // Entries stand in call order across all kinds, and nothing here clears them, so a test that
    // wants only later events has to empty the list itself.
    QStringList events;
    int endAnswer = 0;
    QList<int> deleteAnswers;  // answers to the delete questions, in order; then 0
    int checkAnswer = 0;
    int winSets = 3;
    QStringList dropItems;
    QString lastCommit;
    // Not owned and not reset here: it still holds the old address after the control has been
    // deleted.
    QWidget* lastChecked = nullptr;

    void OnBeginLabelEdit(CRepListCtrl*, int row, quintptr, QString&, bool&) override
    {
        events << QStringLiteral("begin %1").arg(row);
    }
    int OnEndLabelEdit(CRepListCtrl*, int row, quintptr, QString& text) override
    {
        events << QStringLiteral("end %1").arg(row);
        // Keeps the text as it arrived; the reference is left unchanged, so the list goes on with
        // what was typed.
        lastCommit = text;
        return endAnswer;
    }
    void OnCancelLabelEdit(CRepListCtrl*, int row, quintptr) override
    {
        events << QStringLiteral("cancel %1").arg(row);
    }
    void OnSetDispInfo(CRepListCtrl*, int row, quintptr, const QString&) override
    {
        events << QStringLiteral("stored %1").arg(row);
    }
    void OnEditRefused(CRepListCtrl*, int row, quintptr) override { events << QStringLiteral("refused %1").arg(row); }
    void OnBeginDelete(CRepListCtrl*) override { events << QStringLiteral("begindelete"); }
    int OnQueryDelete(CRepListCtrl*, int row, long id) override
    {
        events << QStringLiteral("query %1 %2").arg(QString::number(row), QString::number(id));
        // Each question uses up one answer: with {6, 7} the first row gets 6, the second 7 and a
        // third 0.
        return deleteAnswers.isEmpty() ? 0 : deleteAnswers.takeFirst();
    }
    void OnItemDeleted(CRepListCtrl*, int row, long id) override
    {
        events << QStringLiteral("deleted %1 %2").arg(QString::number(row), QString::number(id));
    }
    void OnItemsMoved(CRepListCtrl*, int row, quintptr) override { events << QStringLiteral("moved %1").arg(row); }
    void OnCellFillList(CRepListCtrl*, unsigned id, CComboListbox* box) override
    {
        events << QStringLiteral("fill %1").arg(id);
        // Emptied first, so that a second fill of the same box does not double the entries.
        box->clear();
        box->addItems(dropItems);
    }
    int OnCellCheck(CRepListCtrl*, unsigned id, QWidget* control) override
    {
        events << QStringLiteral("check %1").arg(id);
        lastChecked = control;
        // Runs after the event is logged and before the answer is read, so the function may still
        // change checkAnswer.
        if (whileChecking)
            whileChecking();
        return checkAnswer;
    }
    // Run inside the check, as a view's message box would be.
    std::function<void()> whileChecking;
    void OnCellChanged(CRepListCtrl*, unsigned id) override { events << QStringLiteral("changed %1").arg(id); }
    int OnCellWinSets(CRepListCtrl*) override { return winSets; }

    // The events of one kind ("end", "deleted" ...).
    QStringList Of(const QString& kind) const
    {
        // Matches the whole first word: "begin" finds "begin 3" but not "begindelete", which has
        // no argument and is found by the equality test.
        QStringList out;
        for (const QString& e : events)
            if (e.startsWith(kind + QLatin1Char(' ')) || e == kind)
                out << e;
        return out;
    }
};

// A shown, active window with a list of rows "N<r>", "V<r>", "C<r>", "D<r>" and ids 100 + r.
template <class List> class ListFixture : public ::testing::Test
{
protected:
    RecordingView view;
    List* list = nullptr;
    qint64 now = 1000000;

    void SetUp() override
    {
        view.resize(520, 260);
        list = new List(&view);
        list->setGeometry(0, 0, 500, 240);
        const char* headings[] = {"Name", "Vorname", "Verein", "Punkte"};
        for (int c = 0; c < 4; ++c)
            list->InsertColumn(c, QString::fromUtf8(headings[c]), c == 3 ? LVCFMT_RIGHT : LVCFMT_LEFT, 110);
        for (int r = 0; r < 20; ++r) {
            list->InsertItem(r, QStringLiteral("N%1").arg(r));
            list->SetItemText(r, 1, QStringLiteral("V%1").arg(r));
            list->SetItemText(r, 2, QStringLiteral("C%1").arg(r));
            list->SetItemText(r, 3, QStringLiteral("D%1").arg(r));
            // The offset keeps identifiers apart from row numbers and from 0, which a row without
            // an identifier reports.
            list->SetItemID(r, 100 + r);
        }
        // The lambda reads the counter at each call, so later() takes effect without setting the
        // clock again.
        list->SetClock([this] { return now; });
        view.show();
        QApplication::setActiveWindow(&view);
        // Key events need an active window; if this fails, the fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    QPoint cell(int row, int column) const
    {
        QRect r;
        // The point is in viewport coordinates, which is why the mouse events go to the viewport
        // and not to the list itself.
        list->Geometry().GetSubItemRect(row, column, LVIR_BOUNDS, &r);
        return r.center();
    }
    void click(int row, int column = 0, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell(row, column));
        settle();
    }
    // Lets posted keys and deferred deletions run.
    static void settle()
    {
        // Several passes, because handling one event may post another. processEvents leaves
        // deferred deletions alone, so they are sent separately afterwards.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void later() { now += 2000; }
    // Selects the row with a click, then opens it with a second one.
    void open(int row, int column = 0)
    {
        click(row, column);
        // Puts 2000 on the list's clock between the clicks, so the second counts as a new click
        // and not as half of a double click.
        later();
        click(row, column);
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers modifiers = {})
    {
        // Keys go to whatever has the focus at this moment, the list or an open editing control,
        // so some widget must have it.
        QTest::keyClick(focus(), Qt::Key(k), modifiers);
        settle();
    }
    void type(const QString& text)
    {
        QTest::keyClicks(focus(), text);
        settle();
    }
    QStringList rowTexts(int row) const
    {
        QStringList t;
        for (int c = 0; c < 4; ++c)
            t << list->GetItemText(row, c);
        return t;
    }
};
