/*
 * Holds a list row's texts from the start of an edit and hands them to a store together with the
 * typed ones. Begin takes the snapshot, ForStore bundles it with the current texts, and
 * RecordTexts borrows the same row to render the record. Answers noted through Asked are filtered
 * later by AskedFor.
 */
#include "kit/ui/EditedRow.h"

#include "foundation/controls/RepListCtrl.h"

void CEditedRow::Begin(int row, const std::function<bool(int pos)>& isCheckBox)
{
    QStringList titles;
    QList<bool> checkBoxes;
    for (int pos = 0; pos < m_list.GetColumnCount(); ++pos) {
        titles << m_list.GetColumnHeading(pos);
        checkBoxes << isCheckBox(pos);
    }
    m_seen.Begin(titles, Texts(row), checkBoxes);
}

QStringList CEditedRow::Texts(int row) const
{
    QStringList texts;
    for (int pos = 0; pos < m_list.GetColumnCount(); ++pos)
        texts << m_list.GetItemText(row, pos);
    return texts;
}

void CEditedRow::SetTexts(int row, const QStringList& texts)
{
    for (int pos = 0; pos < texts.size() && pos < m_list.GetColumnCount(); ++pos)
        if (m_list.GetItemText(row, pos) != texts.at(pos))
            m_list.SetItemText(row, pos, texts.at(pos));
}

QStringList CEditedRow::RecordTexts(int row, const std::function<bool()>& makeRow,
                                    const std::function<bool(int pos)>& namesRecord,
                                    const std::function<void()>& reloadNames)
{
    // Saved first because makeRow renders over the typed texts in this same row.
    const QStringList edited = Texts(row);
    QStringList now = makeRow() ? Texts(row) : QStringList();
    bool unknown = false;
    for (int pos = 0; pos < now.size() && !unknown; ++pos)
        unknown = now.at(pos).isEmpty() && namesRecord(pos);
    if (unknown) {
        reloadNames();
        // If the second rendering is declined, the texts of the first one stand.
        if (makeRow())
            now = Texts(row);
    }
    // Runs even when makeRow returned false, so the typed texts come back in either case.
    SetTexts(row, edited);
    return now;
}

CListRecordWriter::SeenRow CEditedRow::ForStore(int row, std::function<QStringList()> now)
{
    CListRecordWriter::SeenRow seen;
    // seen points to m_seen and merge captures this, so this object must outlive the returned
    // value.
    seen.seen = &m_seen;
    seen.edited = Texts(row);
    seen.now = std::move(now);
    seen.merge = [this, row](const QStringList& texts) { SetTexts(row, texts); };
    return seen;
}

void CEditedRow::Asked(int column, const QString& text, zor::kit::CQuestionBasis basis)
{
    m_asked.removeIf([column](const AskedCell& cell) { return cell.column == column; });
    m_asked << AskedCell{column, text, std::move(basis)};
}

QList<zor::kit::CQuestionBasis> CEditedRow::AskedFor(const std::function<bool(int column)>& changed,
                                                     const std::function<QString(int column)>& textNow) const
{
    QList<zor::kit::CQuestionBasis> bases;
    // An answer counts only while its text stands, outer blanks aside: one given for "12 " holds
    // for "12" but not for "13".
    for (const AskedCell& cell : m_asked)
        if (changed(cell.column) && textNow(cell.column).trimmed() == cell.text.trimmed())
            bases << cell.basis;
    return bases;
}
