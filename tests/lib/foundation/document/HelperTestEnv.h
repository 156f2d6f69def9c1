#pragma once
// Settings for the tests of the document's helpers: a clean store per test,
// profile values and a rule set's class table in stored order.

#include "foundation/util/Registry.h"
#include "registry/RegStore.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QPair>

#include <initializer_list>

namespace helpertest {

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

inline void SetProfileInt(const char* section, const char* value, int v)
{
    CRegistry reg;
    ASSERT_TRUE(reg.WriteProfileInt(QString::fromLatin1(section), QString::fromLatin1(value), v));
}

inline void SetProfileString(const char* section, const char* value, const QString& v)
{
    CRegistry reg;
    ASSERT_TRUE(reg.WriteProfileString(QString::fromLatin1(section), QString::fromLatin1(value), v));
}

// The class table of rule set "TestWO" with these values in this order, and
// the profile's rule set pointing at it. A value without data is written as a
// number, which the table cannot read.
inline void SetClassTable(std::initializer_list<QPair<QString, QString>> values)
{
    zor::RegStore& m = zor::RegStore::Hive(zor::RegHive::LocalMachine);
    const QString key = QStringLiteral("Software\\Mirexa\\Zor2020\\WO\\TestWO\\Classes");
    ASSERT_EQ(m.CreateKey(key), 0);
    for (const auto& v : values) {
        const zor::RegValue value =
            v.second.isNull() ? zor::RegValue::Dword(v.first, 1500) : zor::RegValue::String(v.first, v.second);
        ASSERT_EQ(m.SetValue(key, value), 0);
    }
    SetProfileString("Settings", "DefaultWO", QStringLiteral("TestWO"));
}

}  // namespace helpertest
