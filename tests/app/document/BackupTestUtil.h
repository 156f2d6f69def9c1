#pragma once
// A tournament document as the program's document uses it, and raw access to
// a tournament file (another program instance, in effect).

#include "dao/DaoDatabase.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/TourneySet.h"
#include "ui/View.h"

#include <QString>

class CBackupTestDocument : public CZorDocument
{
    Q_OBJECT
public:
    CBackupTestDocument() { m_bAutoDelete = false; }

    bool OpenDatabase(const QString& path) override
    {
        if (!CZorDocument::OpenDatabase(path))
            return false;
        OpenTourneySet();
        return true;
    }

    QList<long> hints;
    long ModifyHint(CViewBase*, long hint) override
    {
        hints << hint;
        return hint;
    }
};

// A view that keeps the hints it gets.
class CHintView : public CView
{
    Q_OBJECT
public:
    QList<long> hints;
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
};

struct sqlite3;

namespace backuptest {

// A raw connection with the text collation of tournament files.
sqlite3* OpenRaw(const QString& path);

void ExecRaw(const QString& path, const QString& sql);
long long QueryInt(const QString& path, const QString& sql);
QString QueryText(const QString& path, const QString& sql);
// Sets a file's modification time (ms since the epoch).
void SetMTime(const QString& path, qint64 ms);

}  // namespace backuptest
