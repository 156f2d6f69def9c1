#pragma once
// The import of a federation interface file into the open tournament, as
// the import command and the tournament form start it: a tournament without
// kind takes it from the file; an individual tournament's file is read by
// CIndivXmlFile inside one import command (backup first, all or nothing,
// the backup restored after a failure).

#include <QString>

class CZorDocument;
class IExchangeHost;

class CFederationImport
{
public:
    CFederationImport(CZorDocument* doc, IExchangeHost& host) : m_pDoc(doc), m_host(host) {}

    // Non-zero when the file was imported; 0 when refused, cancelled or rolled back (told).
    int Run(const QString& path);

private:
    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
};
