#include "foundation/sets/EntryName.h"

#include "dao/DaoDefs.h"
#include "dao/JetSql.h"
#include "foundation/names/FirstNamePrefix.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/util/Registry.h"

#include <QList>

namespace {

bool entryNameRealId(long id)
{
    return id > 0 && id != AFX_RFX_LONG_PSEUDO_NULL;
}

}  // namespace

namespace zor {

int EntryNameFirstNameForm()
{
    CRegistry reg;
    switch (reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), 1)) {
    case 0: return kEntryNameShortFirst;
    case 2: return kEntryNameFullFirst;
    default: return kEntryNameShortInPairs;
    }
}

QString EntryPlayerName(CPersonsSet& set, CClubsSet& clubSet, long firstID, long secondID, int flags)
{
    if (!(flags & (kEntryNameShortFirst | kEntryNameShortInPairs | kEntryNameFullFirst)))
        flags |= EntryNameFirstNameForm();
    const bool pair = entryNameRealId(secondID);
    QList<long> ids{firstID};
    if (pair)
        ids << secondID;

    QString name;
    QList<long> clubIDs;
    for (int i = 0; i < ids.size(); ++i) {
        if (!set.FindFirst(QStringLiteral("ID = %1").arg(ids[i])))
            break;
        const QString storedName = set.m_Name;
        const QString last = set.GetLastName();
        QString first = set.GetFirstName();
        const bool hasFirst = !set.IsFieldNull(&set.m_PreName);
        const long personID = set.m_ID;
        clubIDs << (set.IsFieldNull(&set.m_ClubID) ? AFX_RFX_LONG_PSEUDO_NULL : set.m_ClubID);
        const short startNum = set.m_StartNum;
        const bool hasStartNum = !set.IsFieldNull(&set.m_StartNum);

        if (i > 0)
            name += QStringLiteral(" / ");
        name += last;
        if (hasFirst && ((flags & kEntryNameShortFirst) || ((flags & kEntryNameShortInPairs) && pair))) {
            // The shortest prefix that tells the first name from every namesake's.
            qsizetype length = 1;
            const QString criteria = QStringLiteral("Name = '%1' And ID <> %2")
                                         .arg(zor::dao::CriteriaText(storedName), QString::number(personID));
            for (bool found = set.FindFirst(criteria); found; found = set.FindNext(criteria)) {
                if (set.m_Name != storedName || set.IsFieldNull(&set.m_PreName))
                    continue;
                length = zor::GrowFirstNamePrefix(first, set.GetFirstName(), length);
            }
            first = zor::ShortFirstName(first, length);
        }
        name += QStringLiteral(", ") + first;
        if ((flags & kEntryNameWithStartNum) && hasStartNum)
            name += QStringLiteral(" [%1]").arg(startNum);
    }

    if ((flags & kEntryNameWithClub) && !clubIDs.isEmpty() && entryNameRealId(clubIDs[0])) {
        if (clubSet.FindFirst(QStringLiteral("ID = %1").arg(clubIDs[0]))) {
            name += QStringLiteral(" (") + clubSet.GetName();
            if (clubIDs.size() > 1 && entryNameRealId(clubIDs[1]) && clubIDs[1] != clubIDs[0] &&
                clubSet.FindFirst(QStringLiteral("ID = %1").arg(clubIDs[1])))
                name += QStringLiteral(" / ") + clubSet.GetName();
            name += QLatin1Char(')');
        }
    }
    return name.left(kMaxEntryName);
}

}  // namespace zor
