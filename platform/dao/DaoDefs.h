#pragma once
// Numbers and information records of the database layer: open types and
// options, Jet field types and attributes, edit modes, the engine error
// numbers callers test, and the information records of fields, indexes,
// table and query definitions.

#include <QList>
#include <QString>

#include <cstdint>

// Open types and options of record sets.
constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;
constexpr int dbOpenTable = 1;
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenSnapshot = 4;

constexpr int dbDenyWrite = 0x1;
constexpr int dbDenyRead = 0x2;
constexpr int dbReadOnly = 0x4;
constexpr int dbAppendOnly = 0x8;
constexpr int dbInconsistent = 0x10;
constexpr int dbConsistent = 0x20;
constexpr int dbSeeChanges = 0x200;
constexpr int dbFailOnError = 0x80;

// Jet field types (CDaoFieldInfo::m_nType).
constexpr short dbBoolean = 1;
constexpr short dbByte = 2;
constexpr short dbInteger = 3;
constexpr short dbLong = 4;
constexpr short dbCurrency = 5;
constexpr short dbSingle = 6;
constexpr short dbDouble = 7;
constexpr short dbDate = 8;
constexpr short dbText = 10;
constexpr short dbMemo = 12;

// Field attributes.
constexpr long dbFixedField = 0x1;
constexpr long dbVariableField = 0x2;
constexpr long dbAutoIncrField = 0x10;
constexpr long dbUpdatableField = 0x20;
constexpr long dbDescending = 0x1;  // index field attribute

// Edit modes (GetEditMode).
constexpr short dbEditNone = 0;
constexpr short dbEditInProgress = 1;
constexpr short dbEditAdd = 2;

// How much information GetFieldInfo, GetIndexInfo ... fill in.
constexpr unsigned AFX_DAO_PRIMARY_INFO = 0x1;
constexpr unsigned AFX_DAO_SECONDARY_INFO = 0x2;
constexpr unsigned AFX_DAO_ALL_INFO = 0x3;

// Values a bound field holds while it is null (tested with IsFieldNull, never by value).
constexpr std::int16_t AFX_RFX_SHORT_PSEUDO_NULL = 0x7EE4;
constexpr std::int32_t AFX_RFX_LONG_PSEUDO_NULL = 0x4A4D4120;

// Engine error numbers raised by the layer (CDaoException::GetEngineError()).
namespace zor::dao {
enum EngineError : int {
    errReserved = 3000,  // unexpected engine failure (SQLite message attached)
    errInvalidArgument = 3001,
    errTableExists = 3010,
    errObjectExists = 3012,
    errIndexNotFound = 3015,
    errUpdateWithoutEdit = 3020,
    errNoCurrentRecord = 3021,
    errDuplicateKey = 3022,
    errReadOnly = 3027,
    errNoTransaction = 3034,
    errDiskIo = 3043,
    errCannotOpen = 3051,
    errTooFewParameters = 3061,
    errSyntaxInExpression = 3075,
    errSyntaxInCriteria = 3077,
    errInputNotFound = 3078,
    errUndefinedFunction = 3085,
    errInvalidBookmark = 3159,
    errFieldTooSmall = 3163,
    errRecordDeleted = 3167,
    errDuplicateFieldName = 3191,
    errNoFields = 3264,
    errDataChanged = 3197,
    errNotSupported = 3251,
    errLocked = 3260,
    errItemNotFound = 3265,
    errFieldInIndex = 3280,
    errPrimaryKeyExists = 3283,
    errIndexExists = 3284,
    errRequired = 3314,
    errZeroLength = 3315,
    errValidationText = 3316,
    errValidationRule = 3317,
    errNumericOverflow = 3349,
    errObjectClosed = 3420,
    errSyntaxInSql = 3131,  // syntax error in an SQL statement
};

// Why a file is open only for reading, for the refusal of a change: the file
// or its folder is write-protected (or reading was asked for), or a newer
// version of the program wrote it and it is kept unchanged.
enum class ReadOnlyCause { WriteProtected, NewerVersion };
}  // namespace zor::dao

// Full description of a field of a table, query or record set.
struct CDaoFieldInfo
{
    QString m_strName;
    short m_nType = 0;
    long m_lSize = 0;
    long m_lAttributes = 0;
    short m_nOrdinalPosition = 0;
    bool m_bRequired = false;
    bool m_bAllowZeroLength = false;
    long m_lCollatingOrder = 0;
    QString m_strForeignName;
    QString m_strSourceField;
    QString m_strSourceTable;
    QString m_strValidationRule;
    QString m_strValidationText;
    QString m_strDefaultValue;
};

struct CDaoIndexFieldInfo
{
    QString m_strName;
    bool m_bDescending = false;
};

struct CDaoIndexInfo
{
    QString m_strName;
    QList<CDaoIndexFieldInfo> m_fields;  // m_pFieldInfos / m_nFields of the class library
    bool m_bPrimary = false;
    bool m_bUnique = false;
    bool m_bClustered = false;
    bool m_bIgnoreNulls = false;
    bool m_bRequired = false;
    bool m_bForeign = false;
    long m_lDistinctCount = 0;
};

struct CDaoTableDefInfo
{
    QString m_strName;
    bool m_bUpdatable = true;
    long m_lAttributes = 0;
    QString m_strSrcTableName;
    QString m_strConnect;
    QString m_strValidationRule;
    QString m_strValidationText;
    long m_lRecordCount = 0;
};

struct CDaoParameterInfo
{
    QString m_strName;
    short m_nType = 0;
};

struct CDaoQueryDefInfo
{
    QString m_strName;
    short m_nType = 0;  // 0: select query
    bool m_bUpdatable = false;
    bool m_bReturnsRecords = true;
    QString m_strSQL;
};
