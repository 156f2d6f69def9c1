/*
 * Turns engine error numbers into exceptions with a text, and exceptions back into the message
 * shown to the user. A throw by number looks up the text in the string table, fills in its
 * arguments and hands the result to the CDaoException constructor; the other throw functions bring
 * their own text. The source name in the error information carries a second signal: the file state
 * errors replace it after construction, and ErrorMessage tests it to choose the form of the
 * message.
 */
#include "dao/DaoException.h"

#include "dao/DaoDefs.h"
#include "dao/FileFaults.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/file-safety.h"

CDaoException::CDaoException(int engineError, const QString& description)
    : m_scode(ScodeOf(engineError)), m_pErrorInfo(std::make_shared<CDaoErrorInfo>())
{
    // Copies of the exception share this record through the shared pointer, so a source or
    // description changed later shows in each copy.
    m_pErrorInfo->m_lErrorCode = engineError;
    m_pErrorInfo->m_strSource = QStringLiteral("DAO.Database");
    m_pErrorInfo->m_strDescription = description;
    // Both values go into one arg call, so a "%1" or "%2" inside the description stays as it is.
    // The bytes are kept in the object because what() returns a pointer into them.
    m_what = QStringLiteral("%1 (%2)").arg(description, QString::number(engineError)).toUtf8();
}

namespace zor::dao {

namespace {

// Engine error number -> id of its text in the string table.
unsigned textId(int engineError)
{
    switch (engineError) {
    case errReserved: return IDS_DAO_UNEXPECTED;
    case errInvalidArgument: return IDS_DAO_INVALID_ARGUMENT;
    case errTableExists: return IDS_DAO_TABLE_EXISTS;
    case errObjectExists: return IDS_DAO_OBJECT_EXISTS;
    case errIndexNotFound: return IDS_DAO_INDEX_NOT_FOUND;
    case errUpdateWithoutEdit: return IDS_DAO_UPDATE_WITHOUT_EDIT;
    case errNoCurrentRecord: return IDS_DAO_NO_CURRENT_RECORD;
    case errDuplicateKey: return IDS_DAO_DUPLICATE_KEY;
    case errReadOnly: return IDS_DAO_READ_ONLY;
    case errNoTransaction: return IDS_DAO_NO_TRANSACTION;
    case errDiskIo: return IDS_DAO_DISK_IO;
    case errCannotOpen: return IDS_DAO_CANNOT_OPEN;
    case errTooFewParameters: return IDS_DAO_TOO_FEW_PARAMETERS;
    case errSyntaxInExpression: return IDS_DAO_SYNTAX_IN_EXPRESSION;
    case errSyntaxInCriteria: return IDS_DAO_SYNTAX_IN_CRITERIA;
    case errInputNotFound: return IDS_DAO_INPUT_NOT_FOUND;
    case errUndefinedFunction: return IDS_DAO_UNDEFINED_FUNCTION;
    case errInvalidBookmark: return IDS_DAO_INVALID_BOOKMARK;
    case errFieldTooSmall: return IDS_DAO_FIELD_TOO_SMALL;
    case errRecordDeleted: return IDS_DAO_RECORD_DELETED;
    case errDuplicateFieldName: return IDS_DAO_DUPLICATE_FIELD_NAME;
    case errDataChanged: return IDS_DAO_DATA_CHANGED;
    case errNotSupported: return IDS_DAO_NOT_SUPPORTED;
    case errLocked: return IDS_DAO_LOCKED;
    case errItemNotFound: return IDS_DAO_ITEM_NOT_FOUND;
    case errIndexExists: return IDS_DAO_INDEX_EXISTS;
    case errRequired: return IDS_DAO_REQUIRED;
    case errZeroLength: return IDS_DAO_ZERO_LENGTH;
    case errValidationRule: return IDS_DAO_VALIDATION_RULE;
    case errNumericOverflow: return IDS_DAO_NUMERIC_OVERFLOW;
    case errObjectClosed: return IDS_DAO_OBJECT_CLOSED;
    case errSyntaxInSql: return IDS_DAO_SYNTAX_IN_SQL;
    case errFieldInIndex: return IDS_DAO_FIELD_IN_INDEX;
    case errPrimaryKeyExists: return IDS_DAO_PRIMARY_KEY_EXISTS;
    case errNoFields: return IDS_DAO_NO_FIELDS;
    case errTypeConversion: return IDS_DAO_STORED_VALUE_TYPE;
    // 0 stands for no text of its own; EngineErrorText then takes the general one.
    default: return 0;
    }
}

// Fills "%s" and "%d" from args in order; never reads past the list.
QString fill(const QString& text, const QStringList& args)
{
    // One pass over the text, so a "%s" inside an argument is not filled again. "%s: %d" with the
    // single argument "A" gives "A: ", since a missing argument counts as empty. "%%" gives "%",
    // and a "%" before another character or at the end stays.
    QString out;
    out.reserve(text.size() + 32);
    int next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 1 < text.size()) {
            const QChar f = text.at(i + 1);
            if (f == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (f == u's' || f == u'd') {
                out += next < args.size() ? args.at(next) : QString();
                ++next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

QString EngineErrorText(int engineError, const QStringList& args)
{
    QString text;
    if (const unsigned id = textId(engineError))
        text = zor::LoadString(id);
    if (text.isEmpty())
        text = zor::LoadString(IDS_DAO_UNEXPECTED);
    // Last resort when the string table yields nothing, so the message is not blank. The first
    // argument, if there is one, still appears in it.
    if (text.isEmpty())
        text = QStringLiteral("Fehler im Datenbankmodul: %s");
    return fill(text, args);
}

QString ErrorMessage(const CDaoException& e)
{
    // File state errors show their description alone, without the engine number.
    if (e.m_pErrorInfo && e.m_pErrorInfo->m_strSource == kFileStateSource)
        return e.m_pErrorInfo->m_strDescription;
    if (e.m_pErrorInfo)
        return zor::FormatString(IDS_DAO_ERROR_WITH_CODE, e.m_pErrorInfo->m_strDescription,
                                 int(e.m_pErrorInfo->m_lErrorCode));
    // Without a record only the SCODE is left to show. 0x800A0BE3 splits into 3043 (low 16 bits),
    // 10 (the next 13 bits) and 1 for the sign bit.
    const auto bits = std::uint32_t(e.m_scode);
    return zor::FormatString(IDS_DAO_ERROR_SCODE, int(bits & 0xFFFF), int((bits >> 16) & 0x1FFF), e.m_scode < 0 ? 1 : 0,
                             int(e.m_scode));
}

void ThrowEngineError(int engineError, const QStringList& args)
{
    throw CDaoException(engineError, EngineErrorText(engineError, args));
}

QString FileReadOnlyText(ReadOnlyCause cause)
{
    return zor::LoadString(cause == ReadOnlyCause::NewerVersion ? IDS_DAO_FILE_NEWER_READ_ONLY
                                                                : IDS_DAO_FILE_READ_ONLY);
}

void ThrowFileReadOnly(ReadOnlyCause cause)
{
    CDaoException e(errReadOnly, FileReadOnlyText(cause));
    // The number stays errReadOnly for callers that test it; the source is what makes ErrorMessage
    // leave it out.
    e.m_pErrorInfo->m_strSource = kFileStateSource;
    throw e;
}

void ThrowFileReplaced(const QString& path)
{
    CDaoException e(errReadOnly, zor::FormatString(IDS_DAO_FILE_REPLACED, path));
    e.m_pErrorInfo->m_strSource = kFileStateSource;
    throw e;
}

void ThrowEngineErrorText(int engineError, const QString& description)
{
    // The description is used as it stands: no lookup, and "%s" is not filled.
    throw CDaoException(engineError, description);
}

}  // namespace zor::dao
