#pragma once
// A small list view over [Persons] as the tests drive the base view: seven
// columns (name, first name, licence, birth date, rating, start number,
// remark), the standard set name to rating, name and first name the most
// important ones, the name fixed.

#include "kit/ListViewTypes.h"
#include "kit/ui/ZorView.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/PersonsSet.h"
#include "port/StringTable.h"
#include "stringids/listview.h"

#include <functional>
#include <memory>
#include <utility>

// The view's set; meanwhile (when given) runs once right after the set next reads its rows (an Open, a
// Requery): another program's commit that lands between a read and what the view does next.
class CPersonsViewSet : public CPersonsSet
{
public:
    using CPersonsSet::CPersonsSet;
    using CPersonsSet::Open;
    void Open(int nOpenType, const QString& sql, int nOptions) override
    {
        CPersonsSet::Open(nOpenType, sql, nOptions);
        if (auto then = std::exchange(meanwhile, nullptr))
            then();
    }
    void Requery() override
    {
        CPersonsSet::Requery();
        if (auto then = std::exchange(meanwhile, nullptr))
            then();
    }

    std::function<void()> meanwhile;
};

class CPersonsListView : public CZorView
{
public:
    enum Column { Name, PreName, License, BirthDate, Rating, StartNum, Remark, ColumnCount };
    static constexpr int kForm = 900;
    static constexpr unsigned kStandard = 0x1F;  // name .. rating
    static constexpr unsigned kImportant = 0x3;

    // onDocument: the set reads through the document's connection, else through one it opens itself.
    explicit CPersonsListView(CZorDoc* doc, bool onDocument = false)
        : CZorView(kForm), m_set(doc, onDocument ? doc->GetDatabase() : nullptr)
    {
        m_pSet = &m_set;
        m_columns.SetSection(QStringLiteral("ViewTestPersons"));
        m_listCtrl.SetEditStyle(true);
        doc->AddView(this);
    }
    ~CPersonsListView() override
    {
        if (GetDocument())
            GetDocument()->RemoveView(this);
    }

    int changesPublished = 0;
    QList<long> hintsHandled;
    CPersonsViewSet& Set() { return m_set; }

protected:
    void DefineColumns(CColumnModel::Definition& d) override
    {
        d.columns = ColumnCount;
        d.all = listview::AllBits(ColumnCount);
        d.fixed = listview::ColumnBit(Name);
        d.defaultStandard = kStandard;
        d.defaultImportant = kImportant;
    }
    ListColumn ColumnDefinition(int column) const override
    {
        static const char* titles[] = {"Name", "Vorname", "Lizenz", "Geburtsdatum", "TTR", "Startnr.", "Bemerkung"};
        ListColumn c;
        c.title = QString::fromUtf8(titles[column]);
        c.width = column == Remark ? 160 : 90;
        c.format = column == Rating || column == StartNum ? LVCFMT_RIGHT : LVCFMT_LEFT;
        c.edit = 1;
        return c;
    }
    QList<ColMask> ColumnLinks() const override
    {
        // Rating and start number travel together; the name goes with its first name.
        return {{Name, 0, 0, 1, 0}, {PreName, 0, 0, 1, 0}, {Rating, 0, 0, 2, 0}, {StartNum, 0, 0, 2, 0}};
    }
    int InsertRecordItem(int row, bool insert) override
    {
        const QString texts[] = {
            m_set.m_Name,
            m_set.m_PreName,
            m_set.m_LicenseNum,
            m_set.IsFieldNull(&m_set.m_BirthDate) ? QString() : m_set.m_BirthDate.Format(QStringLiteral("%d.%m.%Y")),
            m_set.IsFieldNull(&m_set.m_TTRValue) ? QString() : QString::number(m_set.m_TTRValue),
            m_set.IsFieldNull(&m_set.m_StartNum) ? QString() : QString::number(m_set.m_StartNum),
            m_set.m_TextField,
        };
        if (insert) {
            row = m_listCtrl.InsertItem(row, QString());
            m_listCtrl.SetItemData(row, quintptr(m_set.m_ID));
        }
        for (int c = 0; c < ColumnCount; ++c)
            if (m_columns.IsShown(c))
                m_listCtrl.SetItemText(row, m_columns.VisiblePos(c), texts[c]);
        return row;
    }
    void WriteItemToRecord(int row) override
    {
        auto text = [&](int c) {
            return m_columns.IsShown(c) ? m_listCtrl.GetItemText(row, m_columns.VisiblePos(c)) : QString();
        };
        auto setText = [&](QString& member, int c) {
            if (!m_columns.IsShown(c))
                return;
            if (text(c).isEmpty())
                m_set.SetNull(member);
            else
                m_set.SetValue(member, text(c));
        };
        setText(m_set.m_Name, Name);
        setText(m_set.m_PreName, PreName);
        setText(m_set.m_LicenseNum, License);
        setText(m_set.m_TextField, Remark);
        if (m_columns.IsShown(Rating))
            m_set.SetValue(m_set.m_TTRValue, short(text(Rating).toInt()));
    }
    int QueryDeleteRecord(int row, long) override
    {
        const QString name = m_listCtrl.GetItemText(row, 0);
        if (m_deleteQuestion.Ask(zor::FormatString(IDS_LISTVIEW_DELETE_QUESTION, name)))
            return listview::DeleteRow;
        return m_deleteQuestion.Stopped() ? listview::StopRun : listview::KeepRow;
    }
    long ChangeHint() override { return hint::Participants; }
    void NotifyDataChanged() override { ++changesPublished; }
    void OnUpdateHint(long hint, CObject* object) override
    {
        hintsHandled << hint;
        CZorView::OnUpdateHint(hint, object);
    }

private:
    CPersonsViewSet m_set;
};
