/*
 * Builds the values that a receipt form's text variables take, as one string list per receipt
 * whose positions are the receiptvar indices. Values fills it from the database for a person, a
 * team or a club, ChosenClubValues for a given selection of persons, and Examples with sample
 * texts. All three start from tourneyValues, which sizes the list and fills in the tournament's
 * part. Table then pairs the list with the names by position. Fees travel as texts and become
 * numbers only to be multiplied or added up.
 */
#include "printing/receipts/ReceiptVars.h"

#include "document/ZorDoc.h"
#include "kit/RecordRows.h"

#include "dao/DaoRecordset.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "ole/OleDateTime.h"
#include "stringids/placings.h"
#include "stringids/receipts.h"
#include "stringids/common.h"
#include "port/StringTable.h"

namespace zor::printing {

using namespace zor::rows;

namespace {

// The order must follow the receiptvar indices, because Table gives the n-th name the n-th value.
// A name moved here without its index would print another variable's value.
const unsigned kNames[kReceiptVarCount] = {
    IDS_PL_VAR_TOURNEY_NAME, IDS_PL_VAR_TITLE,   IDS_PL_VAR_SUBTITLE,   IDS_PL_VAR_YEAR,     IDS_PL_VAR_CITY_DATE,
    IDS_PL_VAR_CITY,         IDS_PL_VAR_DATE,    IDS_PL_VAR_START_DATE, IDS_PL_VAR_END_DATE, IDS_PL_VAR_PARTICIPANT,
    IDS_PL_VAR_TEAM,         IDS_PL_VAR_CLASS,   IDS_PL_VAR_CLUB,       IDS_RV_VAR_FEE,      IDS_PL_VAR_ALTERNATIVE,
    IDS_PL_VAR_PLAYER1,      IDS_PL_VAR_PLAYER2, IDS_PL_VAR_PLAYER3,    IDS_PL_VAR_PLAYER4,  IDS_PL_VAR_PLAYER5,
    IDS_PL_VAR_PLAYER6,      IDS_RV_VAR_COUNT,
};

// The number of player variables, Player1 to Player6. The loops that write to Player1 + i rely on
// this limit to stay within those places.
constexpr int kListed = 6;

// A fee text ("12,50 €") as a number: the comma read as a point.
double FeeNumber(const QString& fee)
{
    // "12,50 €" is cut at the blank to "12,50", becomes "12.50" and then 12.5. A text that is no
    // number gives 0 and so adds nothing to a sum.
    QString number = fee.section(QLatin1Char(' '), 0, 0);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return number.toDouble();
}

QString FeeText(double amount, const QString& currency)
{
    // asprintf writes a point whatever the system's locale, so replacing it gives the comma
    // everywhere: 75 with "€" becomes "75,00 €".
    QString text = QString::asprintf("%.2f", amount);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QLatin1Char(' ') + currency;
}

}  // namespace

QStringList CReceiptVars::Names()
{
    QStringList names;
    for (unsigned id : kNames)
        names << zor::LoadString(id);
    return names;
}

QList<unsigned> CReceiptVars::DesignerOrder()
{
    // The same variables as in kNames but in another order, so a position in this list is no index
    // into a receipt's values.
    return {IDS_PL_VAR_TOURNEY_NAME, IDS_PL_VAR_TITLE,   IDS_PL_VAR_SUBTITLE,    IDS_PL_VAR_YEAR,
            IDS_PL_VAR_CITY,         IDS_PL_VAR_DATE,    IDS_PL_VAR_CITY_DATE,   IDS_PL_VAR_START_DATE,
            IDS_PL_VAR_END_DATE,     IDS_PL_VAR_CLASS,   IDS_PL_VAR_PARTICIPANT, IDS_PL_VAR_TEAM,
            IDS_PL_VAR_CLUB,         IDS_RV_VAR_FEE,     IDS_PL_VAR_ALTERNATIVE, IDS_PL_VAR_PLAYER1,
            IDS_PL_VAR_PLAYER2,      IDS_PL_VAR_PLAYER3, IDS_PL_VAR_PLAYER4,     IDS_PL_VAR_PLAYER5,
            IDS_PL_VAR_PLAYER6,      IDS_RV_VAR_COUNT};
}

graphics::CTextVarTable CReceiptVars::Table(const QStringList& values)
{
    graphics::CTextVarTable table;
    const QStringList names = Names();
    for (int i = 0; i < names.size(); ++i)
        table.Add(names.at(i), values.value(i));
    return table;
}

QString CReceiptVars::currency() const
{
    return CRegistry().GetProfileString(QStringLiteral("ViewPlayers"), QStringLiteral("Currency"), QStringLiteral("€"));
}

QStringList CReceiptVars::tourneyValues()
{
    // The list has its full size from the start, so callers can assign by index; what they do not
    // set stays empty.
    QStringList v(kReceiptVarCount);
    const Record config = ReadRecord(m_doc.GetDatabase(), QStringLiteral("Configuration"), QString());
    const QString today = COleDateTime::GetCurrentTime().Format(QStringLiteral("%d.%m.%Y"));
    const auto date = [&config](const char* field) {
        const COleVariant value = config.value(QString::fromLatin1(field));
        // A date that is not set prints as nothing instead of being formatted.
        return value.IsNullOrEmpty() ? QString() : value.ToDateTime().Format(QStringLiteral("%d.%m.%Y"));
    };
    v[receiptvar::TourneyName] = m_doc.GetTourneyName();
    v[receiptvar::Title] = Text(config, "TourneyTitle");
    v[receiptvar::SubTitle] = Text(config, "TourneySubTitle");
    v[receiptvar::Year] = Text(config, "TourneyYear");
    v[receiptvar::CityDate] = zor::FormatString(IDS_PL_CITY_DATE, Text(config, "TourneyCity"), today);
    v[receiptvar::City] = Text(config, "TourneyCity");
    v[receiptvar::Date] = today;
    v[receiptvar::StartDate] = date("TourneyStartDate");
    v[receiptvar::EndDate] = date("TourneyEndDate");
    return v;
}

QString CReceiptVars::ExampleFee(ReceiptType type)
{
    const Record config = ReadRecord(m_doc.GetDatabase(), QStringLiteral("Configuration"), QString());
    const QString adults = Text(config, "EntryFeeAdults");
    // Without one fixed adult fee in the configuration, none or the text for a variable one, there
    // is nothing to calculate with, so a sample amount stands in.
    if (adults.isEmpty() || adults == zor::LoadString(IDS_FEE_VARIABLE))
        return zor::LoadString(type == kClubReceipt ? IDS_RV_SAMPLE_FEE_CLUB : IDS_RV_SAMPLE_FEE_SINGLE) +
               QLatin1Char(' ') + currency();
    if (type != kClubReceipt)
        return adults + QLatin1Char(' ') + currency();
    // The example club receipt lists six players, so it shows six adult fees: "12,50" gives 6 *
    // 12.5 = 75, printed as "75,00 €".
    return FeeText(FeeNumber(adults) * kListed, currency());
}

QStringList CReceiptVars::Examples(ReceiptType type)
{
    QStringList v = tourneyValues();
    const bool team = m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    const bool single = type == kSingleReceipt;
    const QString club = zor::LoadString(IDS_RV_SAMPLE_CLUB);
    const QString club2 = zor::LoadString(IDS_RV_SAMPLE_CLUB2);
    if (single)
        v[receiptvar::Participant] = zor::LoadString(team ? IDS_RV_SAMPLE_PAIR : IDS_RV_SAMPLE_PERSON);
    if (single && team)
        v[receiptvar::Team] = club + QStringLiteral(" / ") + club2 + QStringLiteral(" A");
    v[receiptvar::Class] = zor::LoadString(IDS_RV_SAMPLE_CLASS);
    v[receiptvar::Club] = single && team ? club + QStringLiteral(" / ") + club2 : club;
    v[receiptvar::Fee] = ExampleFee(type);
    if (single)
        v[receiptvar::Alternative] = team ? QStringLiteral("2") : QStringLiteral("1");
    if (!single || team) {
        const QStringList players = zor::LoadString(IDS_RV_SAMPLE_PLAYERS).split(QLatin1Char(';'));
        // The second condition guards against a sample string with fewer than six names; the
        // remaining places stay empty.
        for (int i = 0; i < kListed && i < players.size(); ++i)
            v[receiptvar::Player1 + i] = players.at(i);
        v[receiptvar::Count] = QString::number(kListed);
    }
    return v;
}

// subjectId is a club's ID for a club receipt, otherwise a team's or a person's, depending on the
// tournament kind. classId matters only for a club receipt; the others take the class from their
// subject. A subject that is not found leaves its participant and fee empty.
QStringList CReceiptVars::Values(ReceiptType type, long classId, long subjectId)
{
    QStringList v = tourneyValues();
    CDaoDatabase* db = m_doc.GetDatabase();
    const bool team = m_doc.GetTourneyKind() == TOURNEY_KIND_TEAM;
    QList<Record> listed;  // persons on the receipt, by TTR value
    // Reads at most six persons, highest TTR value first. The order counts further down: the first
    // two become a team's participants and may also decide its clubs. Without a database the list
    // stays empty.
    const auto readPersons = [&](const QString& criteria) {
        if (!db)
            return;
        CDaoRecordset rs(db);
        rs.m_strFilter = criteria;
        rs.m_strSort = QStringLiteral("TTRValue Desc");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        for (; !rs.IsEOF() && listed.size() < kListed; rs.MoveNext())
            listed << CurrentRow(rs);
    };

    Record subject;  // the person or team of a single receipt
    Record cls;
    if (type == kClubReceipt) {
        QString criteria = QStringLiteral("ClubID = %1").arg(subjectId);
        if (classId != kAllClasses)
            criteria += QStringLiteral(" And ClassID = %1").arg(classId);
        readPersons(criteria);
        cls = ById(db, QStringLiteral("Classes"), classId);
    } else if (team) {
        subject = ById(db, QStringLiteral("Teams"), subjectId);
        if (!subject.isEmpty())
            readPersons(QStringLiteral("TeamID = %1").arg(Number(subject, "ID")));
        cls = ById(db, QStringLiteral("Classes"), Number(subject, "ClassID"));
    } else {
        subject = ById(db, QStringLiteral("Persons"), subjectId);
        cls = ById(db, QStringLiteral("Classes"), Number(subject, "ClassID"));
    }

    // Participant, team and the listed players.
    if (type == kSingleReceipt && !team && !subject.isEmpty())
        v[receiptvar::Participant] = PersonName(subject);
    if (type == kClubReceipt || team) {
        for (int i = 0; i < listed.size(); ++i)
            v[receiptvar::Player1 + i] = PersonName(listed.at(i));
    }
    if (type == kSingleReceipt && team) {
        QStringList firstTwo;
        for (int i = 0; i < listed.size() && i < 2; ++i)
            firstTwo << PersonName(listed.at(i));
        v[receiptvar::Participant] = firstTwo.join(QStringLiteral(" / "));
        v[receiptvar::Team] = Text(subject, "Name");
    }
    if (type == kClubReceipt || team)
        v[receiptvar::Count] = listed.isEmpty() ? QString() : QString::number(listed.size());
    v[receiptvar::Class] = Text(cls, "Name");

    // Club.
    const auto clubName = [db](long id) { return Text(ById(db, QStringLiteral("Clubs"), id), "Name"); };
    const auto withSecond = [&clubName](long first, long second) {
        QString name = clubName(first);
        // The second club is added only when it is set, differs from the first and has a name, so
        // two players of one club show it once.
        if (second > 0 && second != first)
            if (const QString other = clubName(second); !other.isEmpty())
                name += QStringLiteral(" / ") + other;
        return name;
    };
    if (type == kClubReceipt) {
        v[receiptvar::Club] = clubName(subjectId);
    } else if (!team) {
        // The club's origin depends on the kind: a person's own club, for a team kind other than 0
        // the clubs of the first two listed players, otherwise the two clubs in the team's record.
        v[receiptvar::Club] = clubName(Number(subject, "ClubID"));
    } else if (m_doc.GetTeamKind() != 0) {
        v[receiptvar::Club] = withSecond(listed.isEmpty() ? 0 : Number(listed.at(0), "ClubID"),
                                         listed.size() > 1 ? Number(listed.at(1), "ClubID") : 0);
    } else {
        v[receiptvar::Club] = withSecond(Number(subject, "ClubID"), Number(subject, "ClubID2"));
    }

    // Fee.
    const auto feeOf = [this](const Record& cls, const Record& who) {
        return m_doc.GetClassEntryFee(Number(cls, "ID"), short(Number(cls, "GroupCode")),
                                      Number(who, "Announced") != 0);
    };
    if (type == kSingleReceipt) {
        if (!subject.isEmpty())
            v[receiptvar::Fee] = feeOf(cls, subject);
    } else {
        double sum = 0;
        for (const Record& person : listed)
            sum += FeeNumber(feeOf(ById(db, QStringLiteral("Classes"), Number(person, "ClassID")), person));
        v[receiptvar::Fee] = FeeText(sum, currency());
    }

    // The index of "$Alternativtext(".
    if (type == kSingleReceipt && team) {
        v[receiptvar::Alternative] = QStringLiteral("2");
    } else if (type == kSingleReceipt && !subject.isEmpty()) {
        // The recorded sex is used when there is one. Otherwise the class's group code decides: an
        // odd one such as 3 gives "0", an even one such as 4 gives "1".
        v[receiptvar::Alternative] = !IsNull(subject, "Sex")        ? QString::number(Number(subject, "Sex"))
                                     : Number(cls, "GroupCode") % 2 ? QStringLiteral("0")
                                                                    : QStringLiteral("1");
    }
    return v;
}

// Makes a club receipt for exactly the given persons, in the given order. Only the first six are
// named, but all that are found count towards the fee and the number: eight persons at "12,50 €"
// give six names, a count of 8 and "100,00 €".
QStringList CReceiptVars::ChosenClubValues(const QList<long>& personIds)
{
    QStringList v = tourneyValues();
    CDaoDatabase* db = m_doc.GetDatabase();
    double sum = 0;
    int found = 0;
    for (long id : personIds) {
        const Record person = ById(db, QStringLiteral("Persons"), id);
        if (person.isEmpty())
            continue;  // deleted meanwhile: neither listed nor counted
        const Record cls = ById(db, QStringLiteral("Classes"), Number(person, "ClassID"));
        const QString className = Text(cls, "Name");
        const QString clubName = Text(ById(db, QStringLiteral("Clubs"), Number(person, "ClubID")), "Name");
        // The first person found sets class and club, and a later one who differs clears that
        // text. It then stays empty, since a cleared text differs from every name that follows.
        if (found == 0) {
            v[receiptvar::Class] = className;
            v[receiptvar::Club] = clubName;
        } else {
            if (v[receiptvar::Class] != className)
                v[receiptvar::Class].clear();
            if (v[receiptvar::Club] != clubName)
                v[receiptvar::Club].clear();
        }
        // found counts only persons still in the database, so a deleted one leaves no gap between
        // the names.
        if (found < kListed)
            v[receiptvar::Player1 + found] = PersonName(person);
        sum += FeeNumber(m_doc.GetClassEntryFee(Number(cls, "ID"), short(Number(cls, "GroupCode")),
                                                Number(person, "Announced") != 0));
        ++found;
    }
    v[receiptvar::Fee] = FeeText(sum, currency());
    // With nobody found the count stays empty, while the fee above reads as zero, "0,00" and the
    // currency.
    v[receiptvar::Count] = found ? QString::number(found) : QString();
    return v;
}

}  // namespace zor::printing
