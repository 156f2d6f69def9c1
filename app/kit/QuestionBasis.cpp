#include "kit/QuestionBasis.h"

#include "dao/DaoTransaction.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/meanwhile.h"

namespace zor::kit {

CQuestionBasis::CQuestionBasis(Reader read)
{
    Add(std::move(read));
}

void CQuestionBasis::Add(Reader read)
{
    m_readers << std::move(read);
    m_seen = readAll();
}

void CQuestionBasis::Seen()
{
    m_seen = readAll();
}

QString CQuestionBasis::readAll() const
{
    QStringList parts;
    for (const Reader& read : m_readers)
        parts << read();
    return parts.join(QLatin1Char('\n'));
}

bool CQuestionBasis::Holds() const
{
    return readAll() == m_seen;
}

void TellBasisChanged()
{
    AfxMessageBox(zor::LoadString(IDS_MW_RECORD_CHANGED_NAMELESS), MB_OK | MB_ICONEXCLAMATION);
}

bool HoldsInTransaction(CDaoTransaction& trans, const CQuestionBasis& basis)
{
    if (basis.Holds())
        return true;
    trans.Rollback();
    TellBasisChanged();
    return false;
}

bool WriteOnBasis(CDaoDatabase* db, const CQuestionBasis& basis, const std::function<void(CDaoTransaction&)>& write)
{
    bool moved = false;
    CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction& trans) {
        moved = !basis.Holds();
        if (moved) {
            trans.Rollback();
            return;
        }
        write(trans);
    });
    if (moved)
        TellBasisChanged();
    return !moved;
}

}  // namespace zor::kit
