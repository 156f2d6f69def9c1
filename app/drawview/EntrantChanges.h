#pragma once
// What changed meanwhile of the entrants a list of the draw showed: each
// entrant as the user saw it beside what the file holds of it now, told in
// one German line per entrant. The draw board and the seeding list dialog
// read other rows and match them each in their own way; the lines are this
// one rule's, so both lists tell the same change in the same words.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zor::drawview {

// An entrant as a list showed it, or as the file holds it now.
struct ShownEntrant
{
    QString name;
    bool entered = true;  // its player, pair or team is still entered in the class
    bool present = true;
    bool waiting = false;
    QVariantList values;  // what else the list showed of it, compared as it is (null stays null)

    bool operator==(const ShownEntrant& o) const
    {
        return entered == o.entered && present == o.present && waiting == o.waiting && values == o.values;
    }
};

class CEntrantChanges
{
public:
    // added: the line of an entrant the user did not see; changed: of one whose
    // state is the same but another value it showed is not (0: none is shown).
    CEntrantChanges(unsigned addedText, unsigned changedText) : m_added(addedText), m_changed(changedText) {}

    // An entrant the user saw, beside its row now (null: the file holds none).
    void Compare(const ShownEntrant& seen, const ShownEntrant* now);
    // An entrant the file holds now that the user did not see.
    void Added(const ShownEntrant& now);
    // A line of the caller's own (a change beside the entrants).
    void Add(const QString& line) { m_lines << line; }
    const QStringList& Lines() const { return m_lines; }

private:
    unsigned m_added;
    unsigned m_changed;
    QStringList m_lines;
};

}  // namespace zor::drawview
