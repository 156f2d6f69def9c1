// What the program tells the other instances about its own monitor: the
// "SetMonInfo" it sends when a tournament opens and its answer to another
// instance's "GetMonInfo" carry the settings of this instance's monitor slot,
// with the monitor count and monitor that only the main window knows.

#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/DocServices.h"
#include "document/ZorDoc.h"
#include "foundation/net/NetMessage.h"
#include "foundation/util/Registry.h"
#include "lib/foundation/net/NetTestUtil.h"
#include "monitors/MonitorInstances.h"
#include "support/ProgramFixture.h"
#include "support/TournamentBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class OwnMonitorInfo : public zortest::ProgramFixture
{
protected:
    void StartSettings() override
    {
        nettest::UseLoopback();
        ports = nettest::FreePorts(2);
        CRegistry reg;
        reg.WriteProfileString(QStringLiteral("Communication"), QStringLiteral("Ports"),
                               QStringLiteral("%1;%2").arg(ports[0]).arg(ports[1]));
        reg.WriteProfileInt(QStringLiteral("Communication"), QStringLiteral("AutoStart"), 1);
    }

    // The next line the other instance hears that starts with the word.
    QString NextOf(const QString& word)
    {
        for (int i = 0; i < 20; ++i) {
            const QString line = nettest::Next(*other);
            if (line.isEmpty() || line.startsWith(word + QLatin1Char(' ')))
                return line;
        }
        return QString();
    }

    QList<int> ports;
    std::unique_ptr<nettest::TestChannel> other;
};

struct Expected
{
    const char* key;
    QString value;
};

void ExpectValues(const QString& line, const QList<Expected>& values)
{
    const CNetMessage message = CNetMessage::Parse(line);
    for (const Expected& e : values)
        EXPECT_EQ(message.Value(QString::fromLatin1(e.key)).toStdString(), e.value.toStdString())
            << e.key << " in " << line.toStdString();
}

TEST_F(OwnMonitorInfo, AnnouncementAndAnswerCarryTheSettingsOfTheOwnSlot)
{
    ASSERT_TRUE(app->GetUdpCommunication() && app->GetUdpCommunication()->IsListening());
    // This instance's slot, as the monitor dialog left it: a monitor beyond
    // the computer's, an explicit list of competitions.
    MonitorInfo stored;
    stored.monitor = 7;
    stored.show = 3;
    stored.interval = 25;
    stored.view = 75;
    stored.select = -1;
    stored.idList = QStringLiteral("4;7;");
    stored.afterEnd = 20;
    ASSERT_TRUE(CMonitorInstances().WriteOwnInstance(stored, QString()));

    other = std::make_unique<nettest::TestChannel>(QStringLiteral("HOSTB/2"));
    ASSERT_TRUE(other->Create(&ports));
    ASSERT_TRUE(other->Listen());

    CZorDoc* doc = openFile(zortest::TournamentBuilder(QStringLiteral("Kreis Cup.zorx")));
    ASSERT_NE(doc, nullptr);
    const QString count = QString::number(frame->GetMonitorCount());
    const QString monitor = QString::number(std::min(7, frame->GetMonitorCount()));
    const QList<Expected> settings{{"-moncnt", count},
                                   {"-monitor", monitor},
                                   {"-active", QStringLiteral("0")},
                                   {"-intval", QStringLiteral("25")},
                                   {"-view", QStringLiteral("75")},
                                   {"-show", QStringLiteral("3")},
                                   {"-idlist", QStringLiteral("4;7;")},
                                   {"-select", QStringLiteral("-1")},
                                   {"-afterend", QStringLiteral("20")}};

    // Opening the tournament announces it.
    const QString announced = NextOf(QStringLiteral("SetMonInfo"));
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_EQ(CNetMessage::Parse(announced).Value(QStringLiteral("-file")).toStdString(),
              doc->GetPathName().toStdString());
    ExpectValues(announced, settings);

    // Another instance asks for the file: the answer goes to it alone.
    ASSERT_TRUE(other->Send(
        CNetMessage(QStringLiteral("GetMonInfo")).AddQuoted(QStringLiteral("-file"), doc->GetPathName()).Text()));
    const QString answer = NextOf(QStringLiteral("SetMonInfo"));
    ASSERT_FALSE(answer.isEmpty());
    EXPECT_EQ(CNetMessage::Parse(answer).Value(QStringLiteral("-rec")).toStdString(), "HOSTB/2");
    ExpectValues(answer, settings);
}

}  // namespace
