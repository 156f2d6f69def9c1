/*
 * Gives the template path compiled in as ZOR_TEMPLATE, a string literal.
 */
#include "BenchTemplate.h"

namespace zorbench {

QString TemplatePath()
{
    return QStringLiteral(ZOR_TEMPLATE);
}

}  // namespace zorbench
