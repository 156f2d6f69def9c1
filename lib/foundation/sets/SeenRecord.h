#pragma once
// What a list row or a form showed of one record when editing began, field
// by field as texts, and the rule of every write that starts from it: only
// the fields whose text the user changed are written; inside the write's
// transaction each field the user changed is compared with what was shown of
// it (by the caller's test of the stored values, else by its text as it would
// be shown now), and when another computer changed a field the user changed
// too, nothing is written and the user is told what that computer stored.
// Fields only the other computer changed keep its values.
//
//   seen.Begin(titles, shown);              // editing began
//   ... in the transaction, the set on the record:
//   if (QString text = seen.Refusal(edited, now); !text.isEmpty())
//       throw Refusal{text};
//   write(seen.Merged(edited, now));

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CSeenRecord
{
public:
    // The record's fields as shown (one text each) and their titles for the
    // message; a check box field (its text "1" when ticked) is named as ticked or not.
    void Begin(const QStringList& titles, const QStringList& shown, const QList<bool>& checkBoxes = {});
    void Clear();
    bool IsBegun() const { return m_begun; }
    const QStringList& Shown() const { return m_shown; }

    // The fields whose edited text differs from what was shown.
    QList<int> Changed(const QStringList& edited) const;
    // Empty when the write may go on; else the German text naming, for every
    // field the user changed that another computer changed to something else
    // meanwhile, its title and what that computer stored (its text in now).
    // changedMeanwhile(i) tells whether field i differs from what was shown;
    // without its answer the texts tell.
    QString Refusal(const QStringList& edited, const QStringList& now,
                    const std::function<std::optional<bool>(int)>& changedMeanwhile = {}) const;
    // The texts to write: the user's where the user changed a field, what the record holds now elsewhere.
    QStringList Merged(const QStringList& edited, const QStringList& now) const;

private:
    QStringList m_titles;
    QStringList m_shown;
    QList<bool> m_checkBoxes;
    bool m_begun = false;
};
