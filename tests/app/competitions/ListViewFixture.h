#pragma once
// A list view of the competitions folder in the program window, as the view
// tests drive it: rows found by record id, cells by logical column, the
// selection set as the user sets it, and fields of the file read back.

#include "app/document/DocTestUtil.h"

#include "dao/OleVariant.h"
#include "docview/ViewBase.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedUiPort.h"

#include <QList>
#include <QSize>
#include <QString>

namespace comptest {

template <class View> class ListViewFixture : public zortest::ProgramFixture
{
protected:
    ListViewFixture() : ProgramFixture(QSize(1280, 760)) {}

    // Field values as the tournament files hold them.
    static COleVariant L(long v) { return COleVariant(v); }
    static COleVariant S(int v) { return COleVariant(short(v)); }
    static COleVariant T(const char* v) { return COleVariant(QString::fromUtf8(v)); }

    int rowOf(View* view, long id) { return view->GetList()->FindItemID(id); }
    QString cell(View* view, long id, int column)
    {
        return view->GetList()->GetItemText(rowOf(view, id), view->Columns().VisiblePos(column));
    }
    void select(View* view, QList<long> ids)
    {
        CRepListCtrl* list = view->GetList();
        list->SetItemState(-1, 0, LVIS_SELECTED);
        for (long id : ids)
            list->SetItemState(rowOf(view, id), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // A field of the record that meets criteria; "<null>" for null.
    QString field(CZorDoc* doc, const char* table, const QString& criteria, const char* name)
    {
        const COleVariant v = zordoctest::FieldOf(doc->GetDatabase(), table, criteria, name);
        return v.IsNull() ? QStringLiteral("<null>") : v.ToString();
    }

    // A view that notes the hints the document sends its views.
    struct HintRecorder : CViewBase
    {
        QList<long> hints;
        void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    };

    zortest::ScriptedUiPort& ui = port;  // the view tests' name for the scripted port
};

}  // namespace comptest
