#pragma once
// What the record sets need of the tournament document. The document class
// implements it; tests plug in a small stand-in.

#include <QString>

class CDaoDatabase;

class IRecordsetDocument
{
public:
    virtual ~IRecordsetDocument() = default;
    // The open tournament database; null while none is open.
    virtual CDaoDatabase* GetDatabase() const = 0;
    // Full path of the tournament file; empty until a database is open.
    virtual QString GetDatabasePath() const = 0;
    // 4 individual tournament, 3 team tournament, 0 not yet chosen.
    virtual int GetTourneyKind() const = 0;
};
