#pragma once
// The classes the teams list shows and chooses from, by ID, read from the
// file in one pass (again after classes changed, or when a typed name is not
// known yet: another computer may have made it).

#include <QHash>
#include <QString>

class CZorDoc;

class CTeamClasses
{
public:
    void Load(CZorDoc* doc);
    // All classes, ID -> name.
    const QHash<long, QString>& All() const { return m_names; }
    // The name of a class; empty for 0 or an unknown ID.
    QString NameOf(long id) const { return m_names.value(id); }
    // The first class of that name; 0 when none (and for an empty name).
    long IdOf(const QString& name) const;
    // How many classes carry the name (namesakes: more than one).
    int Named(const QString& name) const;

private:
    QHash<long, QString> m_names;
};
