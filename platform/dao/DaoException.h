#pragma once
// The database layer's one exception type. It carries the engine error number
// the way the class library did (m_scode = 0x800A0000 + number, the number in
// the low 16 bits) and a German description in its error information.
//
// Thrown by value: catch (const CDaoException& e) { DisplayDaoException(&e); }

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <memory>

class CDaoErrorInfo
{
public:
    long m_lErrorCode = 0;  // the engine error number
    QString m_strSource;
    QString m_strDescription;
    QString m_strHelpFile;
    long m_lHelpContext = 0;
};

class CDaoException : public std::exception
{
public:
    CDaoException() = default;
    CDaoException(int engineError, const QString& description);

    // The SCODE of an engine error number.
    static std::int32_t ScodeOf(int engineError) { return std::int32_t(0x800A0000u + unsigned(engineError)); }

    int GetEngineError() const { return int(std::uint32_t(m_scode) & 0xFFFF); }
    short GetErrorCount() const { return m_pErrorInfo ? 1 : 0; }
    void GetErrorInfo(int /*index*/) {}  // the one error is always loaded
    const char* what() const noexcept override { return m_what.constData(); }

    std::int32_t m_scode = 0;
    int m_nAfxDaoError = 0;  // 0: the error comes from the engine
    std::shared_ptr<CDaoErrorInfo> m_pErrorInfo;

private:
    QByteArray m_what;
};

namespace zor::dao {

// The German description of an engine error; "%s" and "%d" in the text are
// filled from args in order.
QString EngineErrorText(int engineError, const QStringList& args = {});

// What the user is shown for an engine error: its description and number
// ("Datenträger- oder Netzwerkfehler.   (3043)"), or the SCODE's parts when
// the error carries no description.
QString ErrorMessage(const CDaoException& e);

[[noreturn]] void ThrowEngineError(int engineError, const QStringList& args = {});
[[noreturn]] void ThrowEngineErrorText(int engineError, const QString& description);

}  // namespace zor::dao
