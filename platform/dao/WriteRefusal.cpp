/*
 * Turns the text a file's own check raises into a structured refusal and back, so that it can
 * travel inside a database exception. ReferenceRefusalText and NameRefusalText build the text and
 * ParseWriteRefusal reads it, both sides sharing the two tags. ThrowWriteRefusal shows the user a
 * message naming the kind of record and stores the raised text in the exception, where
 * WriteRefusalOf finds it again.
 */
#include "dao/WriteRefusal.h"

#include "dao/DaoDefs.h"
#include "dao/DaoException.h"
#include "dao/FileFaults.h"
#include "port/StringTable.h"
#include "stringids/writechecks.h"

#include <QStringList>

namespace zor::dao {

namespace {
// The blank at the end belongs to the tag: parsing cuts off exactly this many characters, and a
// longer first word is not taken for the tag.
const QString kRefTag = QStringLiteral("zor_ref ");
const QString kNameTag = QStringLiteral("zor_name ");
}  // namespace

QString ReferenceRefusalText(const QString& table, const QString& field, const QString& target)
{
    return kRefTag + table + u'.' + field + u' ' + target;
}

QString NameRefusalText(const QString& table)
{
    return kNameTag + table;
}

std::optional<WriteRefusal> ParseWriteRefusal(const QString& message)
{
    // "zor_ref Teams.Club Clubs" gives table Teams, field Club and target Clubs. Anything but two
    // words, the first with exactly one dot, is no refusal; value(0) keeps an empty rest from
    // being indexed.
    if (message.startsWith(kRefTag)) {
        const QStringList words = message.mid(kRefTag.size()).split(u' ', Qt::SkipEmptyParts);
        const QStringList field = words.value(0).split(u'.');
        if (words.size() != 2 || field.size() != 2)
            return std::nullopt;
        return WriteRefusal{errRelatedRecordMissing, field[0], field[1], words[1]};
    }
    if (message.startsWith(kNameTag)) {
        const QString table = message.mid(kNameTag.size()).trimmed();
        // A blank left inside after trimming means more than one word, so the text is not a table
        // name alone.
        if (table.isEmpty() || table.contains(u' '))
            return std::nullopt;
        return WriteRefusal{errNameTaken, table, QString(), QString()};
    }
    return std::nullopt;
}

std::optional<WriteRefusal> WriteRefusalOf(const CDaoException& e)
{
    // The number only filters: the result, its engineError included, comes from the stored text,
    // so an exception with a matching number but other text yields none.
    const int error = e.GetEngineError();
    if ((error != errRelatedRecordMissing && error != errNameTaken) || !e.m_pErrorInfo)
        return std::nullopt;
    return ParseWriteRefusal(e.m_pErrorInfo->m_strHelpFile);
}

QString RecordKindText(const QString& table)
{
    static const struct
    {
        const char* table;
        unsigned text;
    } kinds[] = {
        {"Classes", IDS_WC_KIND_CLASS},
        {"Clubs", IDS_WC_KIND_CLUB},
        {"Persons", IDS_WC_KIND_PERSON},
        {"Teams", IDS_WC_KIND_TEAM},
        {"Competitions", IDS_WC_KIND_COMPETITION},
        {"SubCompetitions", IDS_WC_KIND_GROUP},
        {"CompPlayers", IDS_WC_KIND_ENTRY},
        {"CompTeams", IDS_WC_KIND_ENTRY},
        {"Games", IDS_WC_KIND_GAME},
        {"TeamMatches", IDS_WC_KIND_GAME},
        {"TeamSelections", IDS_WC_KIND_LINEUP},
        {"TeamPlaySystems", IDS_WC_KIND_PLAY_SYSTEM},
        {"Districts", IDS_WC_KIND_UNIT},
        {"Regions", IDS_WC_KIND_UNIT},
    };
    // Case is ignored in table names, and several tables may share one text, as Games and
    // TeamMatches do.
    for (const auto& k : kinds)
        if (table.compare(QLatin1String(k.table), Qt::CaseInsensitive) == 0)
            return zor::LoadString(k.text);
    return zor::LoadString(IDS_WC_KIND_RECORD);
}

void ThrowWriteRefusal(const WriteRefusal& refusal)
{
    const bool reference = refusal.engineError == errRelatedRecordMissing;
    // A missing reference is described by the kind of record that is gone (the target), a taken
    // name by the kind being written.
    const QString text = reference ? zor::FormatString(IDS_WC_RECORD_GONE, RecordKindText(refusal.target))
                                   : zor::FormatString(IDS_WC_NAME_TAKEN, RecordKindText(refusal.table));
    CDaoException e(refusal.engineError, text);
    e.m_pErrorInfo->m_strHelpFile =
        reference ? ReferenceRefusalText(refusal.table, refusal.field, refusal.target) : NameRefusalText(refusal.table);
    // The text says all the user needs: shown without the engine's number.
    e.m_pErrorInfo->m_strSource = kFileStateSource;
    throw e;
}

}  // namespace zor::dao
