#pragma once
// The files a tournament refers to (its forms, its fee forms, its Q-TTR
// list), stored in the configuration record relative to the tournament
// file's folder. The document owns one.

#include <QString>

class CZorDocument;

class CTourneyFiles
{
public:
    explicit CTourneyFiles(const CZorDocument& doc) : m_doc(doc) {}

    // A path as stored: relative to the tournament file where it can be.
    QString GetRelFileName(const QString& path) const;
    // A stored name as a full path.
    QString GetFullFileName(const QString& name) const;
    // The setters write the record (no retries; engine errors reach the
    // caller); false without a record or when the stored name would not fit.
    // which: 1 the first form, 2 the second, any other both.
    bool SetDocFormName(const QString& path, int which);
    QString GetDocFormName(int which) const;
    bool SetFeeFormName(const QString& path, bool second);
    QString GetFeeFormName(bool second) const;
    bool SetQTTRListName(const QString& path);
    QString GetQTTRListName() const;

private:
    const CZorDocument& m_doc;
};
