#pragma once
// "click-TT-Parameter..." of the competitions view: the user picks a
// federation interface file, and for each chosen competition the adjustment
// question offers the file's fitting competitions (CCompParamMapping).

#include <QList>

class CZorDocument;
class IExchangeHost;

class CCompParamCommand
{
public:
    CCompParamCommand(CZorDocument* doc, IExchangeHost& host) : m_pDoc(doc), m_host(host) {}

    // False when no file was read or nothing was changed.
    bool Run(const QList<long>& compIds);
    // The competitions changed, for refreshing their rows.
    QList<long> ChangedIds() const { return m_changed; }
    // Whether a class was renamed, made or given up (the class lists change).
    bool ClassesChanged() const { return m_classesChanged; }

    // The interface file's competitions for the adjustment; the file dialog's
    // path first (empty: cancelled).
    bool Run(const QString& path, const QList<long>& compIds);

private:
    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    QList<long> m_changed;
    bool m_classesChanged = false;
};
