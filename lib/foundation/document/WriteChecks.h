#pragma once
// The file's own checks of every write: made from the references and unique
// names the schema declares (res/schema/tournament.schema: "ref=Table",
// "distinct Name[,Field]"), they refuse, inside the writing transaction, an
// insert or update that would leave a reference to a record the file does not
// hold or give a second record a name another has (dao/WriteRefusal.h). "None"
// (null, 0, an empty name) is always allowed. Only new writes are checked: an
// update that leaves a field as it was passes, so rows a file already holds
// (namesakes of an import, a reference another program left) stay usable.
// Deletions are not checked: the program deletes a record together with what
// depends on it.
//
// Two triggers per table, "zor_check_<Table>_insert" and "..._update". They are
// the program's own when name and text are those it makes for the file's
// tables (IsOwn), or those earlier versions made, which also refused a second
// class or club name; anything else is foreign to a tournament file.

#include <QList>
#include <QSet>
#include <QString>

class CDaoDatabase;
class CTournamentSchema;

class CWriteChecks
{
public:
    struct Trigger
    {
        QString name;
        QString table;
        QString sql;  // the CREATE TRIGGER statement, as SQLite keeps it
    };

    // The triggers for a file holding these tables (lower case names); a
    // reference to a table the file lacks is left out.
    static QList<Trigger> For(const CTournamentSchema& schema, const QSet<QString>& fileTables);
    // The tables of db (lower case).
    static QSet<QString> TablesOf(CDaoDatabase& db);

    // Makes db's checks those of the schema: missing ones added, changed or
    // left-over ones of the program ("zor_check_...") made again. Runs in the
    // caller's transaction; writes nothing when they are as they should be.
    // Raises CDaoException.
    static void Install(CDaoDatabase& db, const CTournamentSchema& schema);
    // Drops the program's checks of db in the caller's transaction: for rows an older
    // file holds, copied as they are (the conversion); Install gives them back.
    static void Remove(CDaoDatabase& db);
    // Whether db holds exactly the schema's checks (Install would write nothing). Reads only.
    static bool AreInstalled(CDaoDatabase& db, const CTournamentSchema& schema);
    // Whether a trigger of db is one of the program's checks for it.
    static bool IsOwn(const QString& name, const QString& sql, const CTournamentSchema& schema,
                      const QSet<QString>& fileTables);
};
