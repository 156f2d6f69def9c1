#pragma once
// What the example view dialog of certificates offers: the finished
// competitions (without groups or with one) of the form's competition types,
// and the entries of one competition with their places.

#include <QList>
#include <QString>

class CZorDocument;

namespace zor::forms {

struct ExampleItem
{
    long id = 0;
    QString text;
    bool operator==(const ExampleItem&) const = default;
};

class CCertificateExampleLists
{
public:
    explicit CCertificateExampleLists(CZorDocument& doc) : m_doc(doc) {}
    // By name; selection as the certificate view's (0 all, 1 singles, 2 doubles and mixed).
    QList<ExampleItem> FinishedCompetitions(int selection);
    // "n. Name" by place; rankedOnly leaves out entries without a place.
    QList<ExampleItem> Entries(long compId, bool rankedOnly);
    // The competition of an entry; 0 when the entry is gone.
    long CompetitionOf(long entryId);

private:
    QString entryTable() const;
    CZorDocument& m_doc;
};

}  // namespace zor::forms
