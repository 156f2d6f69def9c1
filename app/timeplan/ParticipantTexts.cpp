/*
 * Works out placeholder texts for the two sides of a game whose players are not yet known. Texts
 * is the way in: it makes the game's competition current through useStage, which takes back parked
 * previews or has loadStage build them from the feeding stage, and then picks labels by play mode.
 * Knockout sides without a label fall back to the general bracket wording. The members describe
 * one competition at a time while m_kept holds the others, so no competition is in both. Callers
 * run ResetIfFileChanged before reusing previews, as Texts itself does not compare the file's
 * state.
 */
#include "timeplan/ParticipantTexts.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"
#include "drawfields/GroupField.h"
#include "drawfields/GroupFieldPreview.h"
#include "drawfields/KoFieldPreview.h"
#include "drawfields/SwitzerFieldPreview.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/timeplan.h"
#include "foundation/names/ClassNames.h"

namespace zor::timeplan {

// The group preview with the order of a group's games, which the field keeps to itself.
class CPlanGroupPreview : public CGroupFieldPreview
{
public:
    using CGroupField::GetMatchSequence;
    using CGroupFieldPreview::CGroupFieldPreview;
};

namespace {

// The stage that feeds comp: its NextCompID, else a whole item of its loser list.
long feedingStage(CZorDoc* doc, long comp, int& loserIndex, bool& takesOver)
{
    // -1 means comp is the feeding stage's main follow-up; 0 or more is its place in that stage's
    // loser list.
    loserIndex = -1;
    takesOver = false;
    CCompetitionsSet s(doc, doc->GetDatabase());
    s.m_strFilter = QStringLiteral("NextCompID = %1").arg(comp);
    s.Open();
    if (s.IsEOF()) {
        s.Close();
        s.m_strFilter = QStringLiteral("LooserCompIDList Is Not Null");
        s.Open();
        for (; !s.IsEOF(); s.MoveNext()) {
            QList<long> ids;
            s.GetLooserCompIDs(ids);
            loserIndex = int(ids.indexOf(comp));
            // Leaving the loop here keeps the record set on the feeding stage, whose fields are
            // read below; running to the end means that no stage feeds comp.
            if (loserIndex >= 0)
                break;
        }
        if (s.IsEOF()) {
            loserIndex = -1;
            return 0;
        }
    }
    takesOver = !s.IsFieldNull(&s.m_TakeOverResults) && s.m_TakeOverResults;
    return s.m_ID;
}

}  // namespace

// Holds the per-competition members while another competition is current. A new member of that
// kind has to be added here, in both halves of useStage and in clearCurrent, or it would carry
// over from one competition to the next.
struct CParticipantTexts::Stage
{
    bool followsStage = false;
    QString stageText;
    // Declared ahead of the previews, so it is destroyed after them.
    std::unique_ptr<QList<GroupData>> prevGroups;  // the previews keep a pointer to it
    std::unique_ptr<CKoFieldPreview> ko;
    long subComp = 0;
    std::unique_ptr<CSubKoFieldPreview> sub;
    QString subLabel;
    std::unique_ptr<CPlanGroupPreview> groups;
    std::unique_ptr<CSwitzerFieldPreview> swiss;
};

CParticipantTexts::CParticipantTexts(CZorDoc* doc) : m_doc(doc)
{}

// Defined here because the header only forward-declares Stage and the preview classes, which
// unique_ptr must see complete to delete.
CParticipantTexts::~CParticipantTexts() = default;

zor::dao::ReadKey CParticipantTexts::readKey() const
{
    return zor::dao::ReadKey::Of(m_doc ? m_doc->GetDatabase() : nullptr);
}

void CParticipantTexts::ResetIfFileChanged()
{
    if (!m_read.IsCurrent(readKey()))
        Reset();
}

void CParticipantTexts::Forget(const QSet<long>& comps)
{
    // The current competition is not in m_kept, so erasing there does not reach it; it has to be
    // cleared separately.
    for (long comp : comps)
        m_kept.erase(comp);
    if (comps.contains(m_comp))
        clearCurrent();
}

void CParticipantTexts::useStage(const GameLabelInput& game)
{
    // Parks the current previews first, since both ways on from here overwrite the members. After
    // a reset m_comp is 0 and there is nothing to park.
    if (m_comp) {
        auto kept = std::make_unique<Stage>();
        kept->followsStage = m_followsStage;
        kept->stageText = m_stageText;
        kept->ko = std::move(m_ko);
        kept->subComp = m_subComp;
        kept->sub = std::move(m_sub);
        kept->subLabel = m_subLabel;
        kept->groups = std::move(m_groups);
        kept->swiss = std::move(m_swiss);
        // The previews point at the list they were given: it moves with them.
        kept->prevGroups = std::move(m_prevGroups);
        m_kept[m_comp] = std::move(kept);
    }
    const auto found = m_kept.find(game.compId);
    if (found == m_kept.end()) {
        loadStage(game);
        return;
    }
    // Ownership is taken before the erase, which would otherwise destroy the previews along with
    // the map entry.
    std::unique_ptr<Stage> stage = std::move(found->second);
    m_kept.erase(found);
    m_comp = game.compId;
    m_followsStage = stage->followsStage;
    m_stageText = stage->stageText;
    m_prevGroups = std::move(stage->prevGroups);
    m_ko = std::move(stage->ko);
    m_subComp = stage->subComp;
    m_sub = std::move(stage->sub);
    m_subLabel = stage->subLabel;
    m_groups = std::move(stage->groups);
    m_swiss = std::move(stage->swiss);
}

void CParticipantTexts::Reset()
{
    m_kept.clear();
    // Lets the next Texts call record the file's state afresh for the previews it builds.
    m_read.Forget();
    clearCurrent();
}

void CParticipantTexts::clearCurrent()
{
    // With no current competition, the next Texts call for a real one goes through useStage again.
    m_comp = 0;
    m_followsStage = false;
    m_stageText.clear();
    m_ko.reset();
    m_subComp = 0;
    m_sub.reset();
    m_subLabel.clear();
    m_groups.reset();
    m_swiss.reset();
    // Goes last, because the previews released above point into this list.
    m_prevGroups.reset();
}

QString CParticipantTexts::Decorate(const QString& label, const QString& stageText)
{
    // "1. Gruppe 3" with "(Vorrunde)" becomes "< 1. Gruppe 3 (Vorrunde) >"; a label that already
    // has a bracket gets only the angle marks.
    QString text = label;
    if (!text.contains(QLatin1Char('(')) && !stageText.isEmpty())
        text += QLatin1Char(' ') + stageText;
    return QStringLiteral("< %1 >").arg(text);
}

void CParticipantTexts::loadStage(const GameLabelInput& game)
{
    clearCurrent();
    // Set before any early return, so a competition that yields no previews is remembered as well
    // and not looked up again for each of its games.
    m_comp = game.compId;
    CCompetitionsSet comp(m_doc, m_doc->GetDatabase());
    comp.m_strFilter = QStringLiteral("ID = %1").arg(game.compId);
    comp.Open();
    if (comp.IsEOF())
        return;
    const long prevOffset = comp.IsFieldNull(&comp.m_PrevOffset) ? 0 : comp.m_PrevOffset;
    int loserIndex = -1;
    bool takesOver = false;
    const long prev = feedingStage(m_doc, game.compId, loserIndex, takesOver);
    if (!prev) {
        // A first stage: its first round is drawn, not derived; a Swiss stage still describes later rounds.
        if (game.playMode == PLAY_MODE_SWISS) {
            m_swiss = std::make_unique<CSwitzerFieldPreview>(m_doc);
            m_swiss->SetParticipantCount(game.participCnt);
        }
        return;
    }
    // Stays true even if the groups below cannot be opened; Texts uses it to tell a derived first
    // round from a drawn one.
    m_followsStage = true;
    CCompetitionsSet prevComp(m_doc, m_doc->GetDatabase());
    prevComp.m_strFilter = QStringLiteral("ID = %1").arg(prev);
    prevComp.Open();
    if (!prevComp.IsEOF()) {
        const int at = CClassNames::FindPosTourneyStageText(prevComp.m_Name);
        // Keeps the name from the stage text onwards, so that labels can say which stage a rank
        // belongs to.
        if (at >= 0)
            m_stageText = prevComp.m_Name.mid(at).trimmed();
    }
    CGroupField groups(m_doc);
    if (!groups.Open(prev, nullptr))
        return;
    // A heap copy keeps its address when ownership moves between the members and a parked Stage,
    // so the previews' pointer stays valid.
    m_prevGroups = std::make_unique<QList<GroupData>>(groups.Groups());
    switch (game.playMode) {
    case PLAY_MODE_KO:
    case PLAY_MODE_DOUBLE_KO: {
        auto preview = std::make_unique<CKoFieldPreview>(m_doc);
        preview->SetRankOffset(prevOffset);
        // A preview that does not accept the groups is dropped; m_ko stays null and Texts uses the
        // bracket placeholders.
        if (preview->SetGroupList(m_prevGroups.get(), loserIndex))
            m_ko = std::move(preview);
        break;
    }
    case PLAY_MODE_GROUPS: {
        auto preview = std::make_unique<CPlanGroupPreview>(m_doc);
        preview->SetNewGroupCount(comp.IsFieldNull(&comp.m_GroupCnt) ? 0 : comp.m_GroupCnt);
        preview->SetTakeOver(takesOver);
        preview->SetRankOffset(prevOffset);
        if (preview->SetGroupList(m_prevGroups.get(), loserIndex))
            m_groups = std::move(preview);
        break;
    }
    case PLAY_MODE_SWISS: {
        auto preview = std::make_unique<CSwitzerFieldPreview>(m_doc);
        preview->SetTakeOver(takesOver);
        preview->SetLoserStage(loserIndex >= 0);
        if (preview->SetGroupList(m_prevGroups.get(), loserIndex)) {
            preview->SetParticipantCount(game.participCnt);
            m_swiss = std::move(preview);
        }
        break;
    }
    default: break;
    }
}

void CParticipantTexts::loadPlacementBracket(const GameLabelInput& game)
{
    // Noted before anything can fail, so the same bracket is not tried again for each game.
    m_subComp = game.subCompId;
    m_sub.reset();
    m_subLabel.clear();
    // A bracket playing for first place is the main one: its label stays empty, which lets
    // bracketPositions return the stage preview.
    if (game.playMode != PLAY_MODE_KO || game.firstPlace <= 1)
        return;
    auto preview = std::make_unique<CSubKoFieldPreview>(m_doc);
    QList<FieldElem> feeding;
    if (m_ko) {
        // The stage preview's positions are preferred; without one, those of the competition's own
        // drawn bracket serve.
        feeding = m_ko->Positions();
    } else {
        CKoField own(m_doc);
        if (own.Open(game.compId, nullptr))
            feeding = own.Positions();
    }
    if (!feeding.isEmpty() && preview->LoadSubCompetition(game.subCompId, feeding)) {
        m_subLabel = preview->GetSubCompLabel();
        m_sub = std::move(preview);
    } else {
        // Even without positions the label is needed, as the loser texts and bracket placeholders
        // put it before the round name.
        m_subLabel = CSubKoFieldPreview::LabelOfName(game.subName);
    }
}

const CKoFieldPreview* CParticipantTexts::bracketPositions() const
{
    if (m_sub)
        return m_sub.get();
    // The stage preview describes the main bracket, not a placement bracket.
    return m_subComp && !m_subLabel.isEmpty() ? nullptr : m_ko.get();
}

QString CParticipantTexts::positionLabel(int index) const
{
    // Indexes count from 0. An empty result tells Texts to look for another wording for that side.
    const CKoFieldPreview* field = bracketPositions();
    if (!field || index < 0 || index >= field->GetPosCount())
        return QString();
    return Decorate(field->LabelAt(index), m_stageText);
}

bool CParticipantTexts::isBye(int index) const
{
    const CKoFieldPreview* field = bracketPositions();
    if (!field || index < 0 || index >= field->GetPosCount())
        return false;
    const FieldElem& p = field->Position(index);
    return p.participant <= 0 || p.club == QLatin1String("0");
}

QPair<QString, QString> CParticipantTexts::Texts(const GameLabelInput& game, bool* played)
{
    if (played)
        *played = true;
    // The file as the first preview since the reset is built; the previews are built on first use, the settings
    // they consult are kept with it.
    if (!m_read.Kept())
        m_read.Keep(readKey());
    const zor::dao::KeptRead::Adding building(m_read);
    // The stage must be switched before the placement bracket is checked, because switching also
    // replaces m_subComp.
    if (game.compId != m_comp)
        useStage(game);
    if (game.playMode == PLAY_MODE_KO && game.subCompId != m_subComp)
        loadPlacementBracket(game);
    const int m = game.matchNum;
    const int r = game.round;
    const bool positions = bracketPositions() != nullptr;
    QPair<QString, QString> texts;
    switch (game.playMode) {
    case PLAY_MODE_KO:
    case PLAY_MODE_DOUBLE_KO:
        if (positions && r == 1) {
            // Game m takes the m-th pair of positions: game 3 gets indexes 4 and 5.
            texts = {positionLabel(2 * m - 2), positionLabel(2 * m - 1)};
        } else if (r == 1 && !m_subLabel.isEmpty()) {
            // A placement bracket without positions: the losers of the main bracket's round before it.
            const QString name = m_subLabel + QLatin1Char(' ') + CKoField::GetRoundName(0, game.participCnt);
            // Game 2 names the losers of games 3 and 4.
            texts = {zor::FormatString(IDS_TP_LOSER_OF, name, 2 * m - 1),
                     zor::FormatString(IDS_TP_LOSER_OF, name, 2 * m)};
        } else if (positions && r == 2) {
            // A side whose first-round game is a bye is the qualifier who has it.
            auto side = [this](int first) {
                // Exactly one of the two must be a bye; with none or two, nobody is through yet
                // and the side stays empty.
                if (isBye(first) && !isBye(first + 1))
                    return positionLabel(first + 1);
                if (isBye(first + 1) && !isBye(first))
                    return positionLabel(first);
                return QString();
            };
            // Game m of round 2 is fed by two first-round games, thus four positions: for m = 2,
            // indexes 4 and 5 give one side, 6 and 7 the other.
            texts = {side(4 * m - 4), side(4 * m - 2)};
        }
        // Fills just the empty sides, so a qualifier found through a bye keeps its label.
        if (texts.first.isEmpty() || texts.second.isEmpty()) {
            const QPair<QString, QString> bracket = CGameLabel::BracketPlaceholders(game, m_subLabel);
            if (texts.first.isEmpty())
                texts.first = bracket.first;
            if (texts.second.isEmpty())
                texts.second = bracket.second;
        }
        break;
    case PLAY_MODE_GROUPS: {
        if (!m_groups)
            break;
        QList<int> indexes;  // the preview's positions of the game's group
        for (int i = 0; i < m_groups->GetPosCount(); ++i)
            if (m_groups->Position(i).group == game.groupNum)
                indexes << i;
        CMatchSequArray order;
        CPlanGroupPreview::GetMatchSequence(int(indexes.size()), order, 1);
        for (const MatchSequ& s : order) {
            if (s.round != r || s.matchNum != m)
                continue;
            // The sequence counts positions within the group from 1, while indexes counts from 0:
            // posA 1 is indexes.at(0).
            if (s.posA >= 1 && s.posA <= indexes.size() && s.posB >= 1 && s.posB <= indexes.size())
                texts = {Decorate(m_groups->LabelAt(indexes.at(s.posA - 1)), m_stageText),
                         Decorate(m_groups->LabelAt(indexes.at(s.posB - 1)), m_stageText)};
            break;
        }
        break;
    }
    case PLAY_MODE_SWISS: {
        // The first round of a stage that follows no other is drawn, so there is nothing to
        // derive.
        if (!m_swiss || (r == 1 && !m_followsStage))
            break;
        QString a, b;
        const bool plays = m_swiss->GetMatchTexts(r, m, a, b);
        if (played)
            *played = plays;
        auto decorate = [this](const QString& t) {
            // Empty stays empty, so the caller can tell that nothing is known, and a text already
            // in angle marks is not wrapped twice.
            return t.isEmpty() || t.startsWith(QLatin1Char('<')) ? t : Decorate(t, m_stageText);
        };
        texts = {decorate(a), decorate(b)};
        break;
    }
    default: break;
    }
    return texts;
}

}  // namespace zor::timeplan
