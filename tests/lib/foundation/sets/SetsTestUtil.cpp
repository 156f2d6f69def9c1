/*
 * Puts a computer number into the user's settings, from which the sets under test take it.
 */
#include "SetsTestUtil.h"

#include "dao/DaoException.h"
#include "foundation/util/Registry.h"
#include "strings/Collation.h"

#include <stdexcept>

namespace setstest {

void SetComputerNumber(int number)
{
    CRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("ComputerNumber"), number);
}

}  // namespace setstest
