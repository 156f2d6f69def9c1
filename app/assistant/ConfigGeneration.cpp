/*
 * Creates class and competition records from the choices in CConfigAssState. Run goes through the
 * chosen groups; each chosen row becomes up to three classes, and each class at once gets its own
 * competitions. The class ids travel back up to createRow, which needs two of them for a mixed
 * competition. Names, stages, ages and play fields come from the pure functions of ConfigNames,
 * while this class does the record work. The TTR ranges and the result lists are members filled
 * anew by each Run.
 */
#include "assistant/ConfigGeneration.h"

#include "competitions/ttr/TtrRanges.h"
#include "competitions/view/CompCellRules.h"
#include "document/ZorDoc.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/assistant.h"
#include "stringids/classes.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "stringids/merge.h"
#include "foundation/names/ClassGroups.h"

namespace assistant {

namespace {

// The words of "$3" by competition type.
QString asTypeWord(int type)
{
    // The competition type is used directly as the index, so the order of these ids has to match
    // the COMP_TYPE values; there is no range check.
    static const unsigned ids[] = {IDS_SINGLES, IDS_DOUBLES, IDS_MIXED, IDS_TEAM};
    return zor::LoadString(ids[type]);
}

QString templateText(unsigned id, unsigned fallback)
{
    QString text = zor::LoadString(id);
    return text.isEmpty() ? zor::LoadString(fallback) : text;
}

std::optional<short> number(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return short(n);
}

template <class Set, class M> void setOpt(Set& set, M& member, const std::optional<int>& v)
{
    if (v)
        set.SetValue(member, short(*v));
    else
        set.SetNull(member);
}

}  // namespace

CConfigGeneration::CConfigGeneration(CZorDoc& doc, CConfigAssState& state, QDate today)
    : m_doc(doc), m_state(state), m_today(today)
{}

bool CConfigGeneration::CurrentYouthScheme(QDate today)
{
    CRegistry reg;
    const QString text =
        reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("NewSeasonDate"), QStringLiteral("20.05.2019"));
    const QDate from = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    // The named day itself already counts as the current scheme: with 20.05.2019, 19 May 2019
    // gives the earlier one and 20 May the current one. A date that cannot be parsed also selects
    // the current scheme.
    return !from.isValid() || today >= from;
}

GenerationResult CConfigGeneration::Run()
{
    m_result = {};
    m_ranges.clear();
    if (m_state.regardTTR) {
        zor::ttr::CTtrRangeTable table;
        table.Load(m_state.ruleSet);
        // Joined in the form that ClassTtrRange splits again: "1200;1500", or just "1200" when the
        // range has no maximum.
        for (const zor::ttr::Range& r : table.Rows())
            m_ranges.append({r.name, r.maximum.isEmpty() ? r.minimum : r.minimum + u';' + r.maximum});
    }
    for (int g : {kYouth, kUnder22, kJuniors, kAdults, kSeniors, kMinis})
        if (m_state.groups[size_t(g)].chosen)
            generateGroup(g);
    bool onlyMinis = m_state.groups[kMinis].chosen;
    // A single other chosen group is enough to clear the flag, and it starts out false when the
    // minis are not chosen.
    for (int g : {kYouth, kUnder22, kJuniors, kAdults, kSeniors})
        onlyMinis = onlyMinis && !m_state.groups[size_t(g)].chosen;
    // A tournament of minis alone is a mini championship; the organising club
    // stays as the tournament data name it.
    if (onlyMinis)
        m_doc.SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
    return m_result;
}

void CConfigGeneration::generateGroup(int group)
{
    GroupChoice& g = m_state.groups[size_t(group)];
    switch (group) {
    case kYouth: {
        // The three numbers are the class kinds for male, female and both sexes. StorageOf turns
        // 13 into group code 2 with sex 2, so the class for both sexes shares the group code of
        // the male one. The same pairing holds for the kinds of the other groups below.
        const GroupWords words{2, 3, 13, IDS_AS_WORD_BOYS, IDS_AS_WORD_GIRLS, IDS_YOUTH, IDS_YOUTH};
        if (CurrentYouthScheme(m_today)) {
            for (const ClassRow& row : g.rows)
                if (row.chosen)
                    createRow(group, row.key, row.ticks, words);
            return;
        }
        // Earlier scheme: "Jugend" is the row of 18, A, B, C those of 15, 13, 11.
        const std::pair<const char*, int> rows[] = {{"", 1}, {"A", 4}, {"B", 6}, {"C", 8}};
        // The rows are picked by fixed position, so the youth group needs at least nine rows in
        // its default order. The key of the row itself is ignored in favour of the empty text or
        // the letter; positions not listed here are not looked at.
        for (const auto& [key, index] : rows) {
            const ClassRow& row = g.rows[size_t(index)];
            if (!row.chosen)
                continue;
            GroupWords letters = words;
            if (*key) {
                const bool mixedChoice = m_state.sexChoice == kSexMixed;
                letters.male = mixedChoice ? IDS_PUPILS_NAME : IDS_AS_WORD_PUPILS;
                letters.female = mixedChoice ? IDS_PUPILS_NAME : IDS_AS_WORD_PUPILS_F;
                letters.mixed = IDS_PUPILS_NAME;
                // createClass and createCompetition read the templates from the state and do not
                // get them as arguments, so they have to be replaced there before createRow is
                // called.
                g.classTemplate = IDS_CLS_NAME_TEMPLATE_1;
                g.compTemplate = IDS_CLS_NAME_TEMPLATE_9;
            }
            createRow(group, QString::fromLatin1(key), row.ticks, letters);
        }
        return;
    }
    // The both-sexes word is the one split and merge name the class by.
    case kUnder22:
        return createRowsOf(group,
                            {8, 9, 16, IDS_UNDER22_M, IDS_UNDER22_F, IDS_MERGE_UNDER22_CLASS, IDS_MERGE_UNDER22_CLASS});
    case kJuniors:
        return createRowsOf(group, {6, 7, 15, IDS_AS_WORD_JUNIORS, IDS_AS_WORD_JUNIORS_F, IDS_COMPVIEW_JUNIORS_MIXED,
                                    IDS_COMPVIEW_JUNIORS_MIXED});
    case kAdults: return createRowsOf(group, {0, 1, 12, IDS_MEN, IDS_WOMEN, IDS_ADULTS, IDS_ADULTS});
    case kSeniors:
        return createRowsOf(group, {4, 5, 14, IDS_AS_WORD_SENIORS, IDS_AS_WORD_SENIORS_F, IDS_COMPVIEW_SENIORS_MIXED,
                                    IDS_COMPVIEW_SENIORS_MIXED});
    case kMinis: return createRowsOf(group, {10, 11, 17, IDS_AS_WORD_BOYS, IDS_AS_WORD_GIRLS, IDS_YOUTH, IDS_YOUTH});
    }
}

void CConfigGeneration::createRowsOf(int group, const GroupWords& words)
{
    for (const ClassRow& row : m_state.groups[size_t(group)].rows)
        if (row.chosen)
            createRow(group, row.key, row.ticks, words);
}

// A row with male and female ticked, singles and mixed chosen, gives two classes with a singles
// competition each, then one mixed competition that refers to both. The male class comes first
// because its id becomes the first class of the mixed competition. The class for both sexes takes
// no part in that, hence the false for otherSex.
void CConfigGeneration::createRow(int group, const QString& key, Ticks ticks, const GroupWords& words)
{
    long id1 = 0, id2 = 0;
    if (ticks.male)
        id1 = createClass(group, key, words.maleKind, words.male, ticks.female);
    if (ticks.female)
        id2 = createClass(group, key, words.femaleKind, words.female, ticks.male);
    if (ticks.both)
        createClass(group, key, words.bothKind, words.both, false);
    if (ticks.male && ticks.female && m_state.mixed && !m_state.team)
        createCompetition(group, key, zor::LoadString(words.mixed), COMP_TYPE_MIXED, id1, id2);
}

long CConfigGeneration::createClass(int group, const QString& key, int kind, unsigned wordId, bool otherSex)
{
    const GroupChoice& g = m_state.groups[size_t(group)];
    const QString word = zor::LoadString(wordId);
    const QString name = ExpandName(templateText(g.classTemplate, IDS_CLS_NAME_TEMPLATE_1), word, key);
    const KindStorage storage = StorageOf(kind);
    long id = 0;
    CClassesSet set(&m_doc, m_doc.GetDatabase());
    // Classes already in the file stay as they are, namesakes too: every run adds a fresh set.
    {
        // A missing start date is filled in by the first class created; after that the field is no
        // longer null and later classes leave it alone.
        CTourneySet* config = m_doc.GetTourneySet();
        if (config && config->IsOpen() && !config->IsEOF() && config->IsFieldNull(&config->m_TourneyStartDate)) {
            config->Edit();
            config->SetValue(config->m_TourneyStartDate, COleDateTime(m_today));
            config->Update();
        }
        set.Open();
        id = set.GetNextKeyID();
        set.AddNew();
        set.SetValue(set.m_ID, id);
        set.SetValue(set.m_Name, name);
        set.SetValue(set.m_GroupCode, short(storage.groupCode));
        set.SetValue(set.m_Sex, short(storage.sex));
        set.SetValue(set.m_Stage, short(StageOf(group, key)));
        set.SetValue(set.m_SingleCompetition, m_state.singles ? 1 : 0);
        set.SetValue(set.m_DoubleCompetition, m_state.doubles ? 1 : 0);
        // Mixed needs a partner class in the same row, so a row ticked for one sex only gets 0
        // here even when mixed is chosen.
        set.SetValue(set.m_MixedCompetition, m_state.mixed && otherSex ? 1 : 0);
        if (const int age = AgeOf(key))
            set.SetValue(set.m_Age, short(age));
        // A bound that is missing or not a number is stored as NULL. An upper bound of "max" means
        // no limit and is NULL too: "1200;max" stores 1200 and NULL.
        if (m_state.regardTTR) {
            QString minimum, maximum;
            ClassTtrRange(m_ranges, key, word, minimum, maximum);
            setOpt(set, set.m_TTRMin, minimum.isEmpty() ? std::nullopt : number(minimum));
            setOpt(set, set.m_TTRMax,
                   maximum.isEmpty() || maximum == QLatin1String("max") ? std::nullopt : number(maximum));
        }
        COleDateTime lower, upper;
        // Both limits start out as null, so one that SetAgeLimits does not set ends up as NULL in
        // the record and not as some default date.
        lower.SetStatus(COleDateTime::null);
        upper.SetStatus(COleDateTime::null);
        m_doc.SetAgeLimits(name, storage.groupCode, lower, upper);
        if (lower.GetStatus() == COleDateTime::valid)
            set.SetValue(set.m_LowerDate, lower);
        else
            set.SetNull(set.m_LowerDate);
        if (upper.GetStatus() == COleDateTime::valid)
            set.SetValue(set.m_UpperDate, upper);
        else
            set.SetNull(set.m_UpperDate);
        set.Update();
        m_result.classes << name;
    }
    // This has to follow the Update above: createCompetition looks the class up by its id to
    // derive the age group and the sex. The 0 stands for no second class.
    if (m_state.singles)
        createCompetition(group, key, word, COMP_TYPE_SINGLES, id, 0);
    if (m_state.doubles)
        createCompetition(group, key, word, COMP_TYPE_DOUBLES, id, 0);
    if (m_state.team && group != kMinis)
        createCompetition(group, key, word, COMP_TYPE_TEAM, id, 0);
    return id;
}

void CConfigGeneration::createCompetition(int group, const QString& key, const QString& groupWord, int type,
                                          long classId, long classId2)
{
    const GroupChoice& g = m_state.groups[size_t(group)];
    const QString name =
        ExpandName(templateText(g.compTemplate, IDS_CLS_NAME_TEMPLATE_9), groupWord, key, asTypeWord(type));
    // The team type has no row of its own and takes the play-system choice from row 0.
    const CompFields f = FieldsOf(m_state.comp.rows[type == COMP_TYPE_TEAM ? 0 : type]);
    CCompetitionsSet set(&m_doc, m_doc.GetDatabase());
    set.Open();
    const long id = set.GetNextKeyID();
    set.AddNew();
    set.SetValue(set.m_ID, id);
    set.SetValue(set.m_Name, name);
    set.SetValue(set.m_CommonName, name);
    set.SetValue(set.m_ClassID, classId);
    if (classId2 > 0)
        set.SetValue(set.m_ClassID2, classId2);
    // A negative play system means none was chosen and is stored as NULL, as it is in a tournament
    // that is not for teams.
    if (m_state.team && m_state.comp.teamPlaySystem >= 0)
        set.SetValue(set.m_TeamPlaySystem, short(m_state.comp.teamPlaySystem));
    else
        set.SetNull(set.m_TeamPlaySystem);
    set.SetValue(set.m_CompType, short(type));
    set.SetValue(set.m_PlayMode, short(f.playMode));
    setOpt(set, set.m_WinSets, f.winSets);
    setOpt(set, set.m_DevWinSetsFromRnd, f.devWinSetsFromRnd);
    setOpt(set, set.m_NextPlayMode, f.nextPlayMode);
    setOpt(set, set.m_NextWinSets, f.nextWinSets);
    // The flags ending in Set tell two cases apart that an empty optional alone could not: with
    // the flag on, an empty value is written as NULL; with the flag off, the field of the new
    // record is not touched at all.
    if (f.devWinSetsCntSet)
        setOpt(set, set.m_DevWinSetsCnt, f.devWinSetsCnt);
    set.SetValue(set.m_TakeOverResults, f.takeOverResults ? 1 : 0);
    set.SetValue(set.m_LooserRounds, f.looserRounds ? 1 : 0);
    if (f.match3rdRankSet)
        set.SetValue(set.m_Match3rdRank, f.match3rdRank ? 1 : 0);
    if (f.matchesForRanksSet)
        setOpt(set, set.m_MatchesForRanks, f.matchesForRanks);
    if (f.nextMatch3rdRankSet)
        set.SetValue(set.m_NextMatch3rdRank, f.nextMatch3rdRank ? 1 : 0);
    if (f.nextMatchesForRanksSet)
        setOpt(set, set.m_NextMatchesForRanks, f.nextMatchesForRanks);
    {
        CClassesSet cls(&m_doc, m_doc.GetDatabase());
        cls.m_strFilter = QStringLiteral("ID = %1").arg(classId);
        cls.Open();
        // If the class is not found, the competition is still saved, but without age group and
        // sex.
        if (!cls.IsEOF()) {
            set.SetValue(set.m_AgeGroup,
                         CClassGroups::GetAgeGroup(cls.m_Name, cls.m_GroupCode, cls.m_Age, cls.m_Sex, type));
            // The type is tested along with the class's sex because a mixed competition is looked
            // up through its first class, which is the male one and would otherwise give the wrong
            // sex.
            if (cls.m_Sex == 2 || type == COMP_TYPE_MIXED)
                set.SetValue(set.m_Sex, zor::LoadString(IDS_COMPVIEW_SEX_MIXED));
            else if (cls.m_Sex == 1)
                set.SetValue(set.m_Sex, zor::LoadString(IDS_COMPVIEW_SEX_MALE));
            else if (cls.m_Sex == 0)
                set.SetValue(set.m_Sex, zor::LoadString(IDS_COMPVIEW_SEX_FEMALE));
        }
    }
    set.Update();
    m_result.competitions << name;
    // Both classes of the pair are marked as having a mixed competition. The id of the loop is a
    // class id and hides the competition's id from above.
    if (type == COMP_TYPE_MIXED && classId2 > 0)
        for (long id : {classId, classId2}) {
            CClassesSet cls(&m_doc, m_doc.GetDatabase());
            cls.m_strFilter = QStringLiteral("ID = %1").arg(id);
            cls.Open();
            if (cls.IsEOF())
                continue;
            cls.Edit();
            cls.SetValue(cls.m_MixedCompetition, 1);
            cls.Update();
        }
}

}  // namespace assistant
