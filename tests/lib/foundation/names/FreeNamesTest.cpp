// The first free name beside namesakes, also for names that hold placeholder-like
// text of their own ("%1" stays as typed).

#include "foundation/names/FreeNames.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(FreeNames, TheFirstNameNoRecordHolds)
{
    struct Case
    {
        const char* name;
        QStringList taken;
        const char* free;
    };
    const Case cases[] = {
        {"SV Neuland", {}, "SV Neuland"},
        {"SV Neuland", {"SV Neuland"}, "SV Neuland (2)"},
        {"SV Neuland", {"SV Neuland", "SV Neuland (2)"}, "SV Neuland (3)"},
        {"TTC %1", {"TTC %1"}, "TTC %1 (2)"},
        {"TTC %2 %1", {"TTC %2 %1", "TTC %2 %1 (2)"}, "TTC %2 %1 (3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(zor::names::FirstFreeName(name, [&](const QString& s) { return c.taken.contains(s); }),
                  QString::fromUtf8(c.free));
    }
}

}  // namespace
