#pragma once
// One merge as the user runs it: the dialog is asked with the candidates;
// after OK a refusal shows its message and asks the dialog again as the user
// left it; else a backup is made and the whole merge is written in one
// transaction (all or nothing). A database error rolls everything back and
// is shown. Cancel changes nothing.

#include "assistant/PutTogetherRequest.h"

class CViewBase;
class CZorDoc;

namespace assistant {

class CPutTogetherJob
{
public:
    virtual ~CPutTogetherJob() = default;

    // True when the merge was written; its commit announced MergeHint to
    // every view but sender (which refills itself).
    bool Run(CViewBase* sender = nullptr);

    // The dialog's request as the job opens it; no rows when the record is missing.
    virtual PutTogetherRequest BuildRequest() = 0;

    // The hint word a merge announces.
    static long MergeHint(const CZorDoc& doc);

    // Writes the merge of answers inside the caller's transaction; false when
    // the selected record is missing (nothing to do).
    virtual bool Apply(const PutTogetherRequest& answers) = 0;

    // A string id of the message that refuses the answers, 0 to go on; text
    // receives the message's argument. Refuses nothing by itself.
    virtual unsigned Refusal(const PutTogetherRequest& answers, QString& text);

protected:
    CPutTogetherJob(CZorDoc& doc, long id) : m_doc(doc), m_id(id) {}

    // The checked identifiers of the answers' list other than row 0, in list
    // order; ticks that are not rows of the mode's list are dropped.
    QList<long> Absorbed(const PutTogetherRequest& answers) const;

    // Row 0 of both lists: the selected record under name, ticked; both proposals start from it.
    void SeedRequest(PutTogetherRequest& request, const QString& name) const;

    // True when a record of set from its current row on bears name (ignoring case) and excluded(ID) is false.
    template <class Set, class Skip> static bool NameTaken(Set& set, const QString& name, Skip excluded)
    {
        for (; !set.IsEOF(); set.MoveNext())
            if (set.m_Name.compare(name, Qt::CaseInsensitive) == 0 && !excluded(set.m_ID))
                return true;
        return false;
    }

    CZorDoc& m_doc;
    long m_id;
    QString m_mixedName;  // the mixed-competition name of the "Unterschiedlich" proposal
};

}  // namespace assistant
