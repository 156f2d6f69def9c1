#include "dao/DaoException.h"

#include "dao/DaoDefs.h"
#include "port/StringTable.h"

CDaoException::CDaoException(int engineError, const QString& description)
    : m_scode(ScodeOf(engineError)), m_pErrorInfo(std::make_shared<CDaoErrorInfo>())
{
    m_pErrorInfo->m_lErrorCode = engineError;
    m_pErrorInfo->m_strSource = QStringLiteral("DAO.Database");
    m_pErrorInfo->m_strDescription = description;
    m_what = QStringLiteral("%1 (%2)").arg(description).arg(engineError).toUtf8();
}

namespace zor::dao {

namespace {

// Engine error number -> id of its text in the string table.
unsigned textId(int engineError)
{
    switch (engineError) {
    case errReserved: return 60100;
    case errInvalidArgument: return 60101;
    case errTableExists: return 60102;
    case errObjectExists: return 60103;
    case errIndexNotFound: return 60104;
    case errUpdateWithoutEdit: return 60105;
    case errNoCurrentRecord: return 60106;
    case errDuplicateKey: return 60107;
    case errReadOnly: return 60108;
    case errNoTransaction: return 60109;
    case errDiskIo: return 60110;
    case errCannotOpen: return 60111;
    case errTooFewParameters: return 60112;
    case errSyntaxInExpression: return 60113;
    case errSyntaxInCriteria: return 60114;
    case errInputNotFound: return 60115;
    case errUndefinedFunction: return 60116;
    case errInvalidBookmark: return 60117;
    case errFieldTooSmall: return 60118;
    case errRecordDeleted: return 60119;
    case errDuplicateFieldName: return 60120;
    case errDataChanged: return 60121;
    case errNotSupported: return 60122;
    case errLocked: return 60123;
    case errItemNotFound: return 60124;
    case errIndexExists: return 60125;
    case errRequired: return 60126;
    case errZeroLength: return 60127;
    case errValidationRule: return 60129;
    case errNumericOverflow: return 60130;
    case errObjectClosed: return 60131;
    case errSyntaxInSql: return 60132;
    case errFieldInIndex: return 60133;
    case errPrimaryKeyExists: return 60134;
    case errNoFields: return 60135;
    default: return 0;
    }
}

// Fills "%s" and "%d" from args in order; never reads past the list.
QString fill(const QString& text, const QStringList& args)
{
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
        text = zor::LoadString(60100);
    if (text.isEmpty())
        text = QStringLiteral("Fehler im Datenbankmodul: %s");
    return fill(text, args);
}

void ThrowEngineError(int engineError, const QStringList& args)
{
    throw CDaoException(engineError, EngineErrorText(engineError, args));
}

void ThrowEngineErrorText(int engineError, const QString& description)
{
    throw CDaoException(engineError, description);
}

}  // namespace zor::dao
