#pragma once
// A record set that belongs to a tournament document: created without a
// database, it opens the document's file by itself.

#include "dao/DaoRecordset.h"
#include "foundation/vocab/Kinds.h"

class IRecordsetDocument;

class CZorRecordset : public CDaoRecordset
{
public:
    // Without a database the set opens its own connection to the document's file on Open.
    CZorRecordset(IRecordsetDocument* pDocument, CDaoDatabase* pDatabase);
    ~CZorRecordset() override;

    IRecordsetDocument* GetDocument() const { return m_pDocument; }
    // A format number the set may carry; nothing consults it.
    void SetVersion(int version) { m_nVersion = version; }
    int GetVersion() const { return m_nVersion; }

    // The document's tournament file; empty without a document.
    QString GetDefaultDBName() override;

protected:
    // For GetDefaultSQL: the class's source with its default sort, which
    // applies only when the caller set no sort before Open.
    QString WithDefaultSort(const QString& sql, const QString& sort);
    // The document's tournament kind; 0 without a document.
    int GetTourneyKind() const;

    IRecordsetDocument* m_pDocument;
    int m_nVersion = 0;
};
