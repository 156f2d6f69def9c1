#pragma once
// Deleting a class: a class with competitions stays; the teams of a team
// tournament's class go with their line-ups when the user agrees; the
// persons entered in the class lose that entry (singles, doubles with the
// doubles partner, mixed with the mixed partner), and a person left in no
// class is deleted; in team tournaments the class's persons are deleted.
// Query asks (before any write); Delete writes inside the caller's transaction.

#include <QString>

class CZorDoc;

namespace classview {

class CClassDeleter
{
public:
    CClassDeleter(CZorDoc& doc, bool team);

    // listview::DeleteRow, KeepRow or StopRun; severalRows adds Cancel to the boxes.
    int Query(long classId, const QString& name, bool severalRows);
    // What Query's answer rests on: the class's competitions, teams and entered persons.
    QString Basis(long classId) const;
    // The class's teams, persons' entries and persons (not the class record).
    void DeleteDependants(long classId);
    // The hint words of what Delete changed (besides the class).
    long Hints() const { return m_hints; }

private:
    CZorDoc& m_doc;
    bool m_team;
    long m_hints = 0;
};

}  // namespace classview
