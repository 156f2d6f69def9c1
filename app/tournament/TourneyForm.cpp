#include "tournament/TourneyForm.h"

#include "tournament/TourneyRequests.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/document/VersionInfo.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/file-safety.h"
#include "stringids/meanwhile.h"

using namespace tourney;

namespace {
constexpr const char* kDateFormat = "%d.%m.%Y";
constexpr const char* kTimeFormat = "%H:%M";
// Flags1 bits of the name form ("ViewPlayers"/"WithPreName").
constexpr long kFlags1PreNameInPairs = 0x2;
constexpr long kFlags1PreNameNever = 0x4;

bool onRecord(CTourneySet* set)
{
    return set && set->IsOpen() && !set->IsEOF() && !set->IsBOF();
}

QString dateText(CTourneySet& set, COleDateTime& member)
{
    if (set.IsFieldNull(&member) || member.GetStatus() != COleDateTime::valid)
        return QString();
    return member.Format(QString::fromLatin1(kDateFormat));
}

void setText(CTourneySet& set, QString& member, const QString& text)
{
    if (text.isEmpty())
        set.SetNull(member);
    else
        set.SetValue(member, text);
}

void setDate(CTourneySet& set, COleDateTime& member, const QString& text)
{
    int d = 0, m = 0, y = 0;
    if (!ParseGermanDate(text, d, m, y)) {
        set.SetNull(member);
        return;
    }
    set.SetValue(member, COleDateTime(y, m, d, 0, 0, 0));
}
}  // namespace

CTourneyForm::CTourneyForm(CZorDoc& doc, ITourneyFormHost& host)
    : m_doc(doc), m_host(host), m_bMiniMenu(doc.GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP)
{}

CTourneySet* CTourneyForm::set() const
{
    return m_doc.GetTourneySet();
}

int CTourneyForm::TourneyKind() const
{
    return m_doc.GetTourneyKind();
}

int CTourneyForm::DocKind() const
{
    return m_doc.GetDocKind();
}

EditState CTourneyForm::EditState() const
{
    return EditStateFor(m_bFederation, m_nFlags2);
}

DateLayout CTourneyForm::DateLayout() const
{
    return DateLayoutFor(m_texts.startDate, m_texts.endDate, DocKind(), m_startTime);
}

void CTourneyForm::Load()
{
    CTourneySet* s = set();
    m_texts = FormTexts();
    m_startTime.clear();
    m_bFederation = false;
    m_nFlags2 = 0;
    if (onRecord(s)) {
        m_texts = textsOf(*s);
        m_bFederation = !s->IsFieldNull(&s->m_TourneyID) && !s->m_TourneyID.isEmpty();
        m_nFlags2 = s->IsFieldNull(&s->m_Flags2) ? 0 : s->m_Flags2;
        const int docKind = DocKind();
        if (docKind == DOC_KIND_TT_RACE || docKind == DOC_KIND_JUNIOR_RACE) {
            CCompetitionsSet comps(&m_doc);
            comps.m_strFilter = QStringLiteral("StartDate Is Not Null");
            comps.Open();
            if (!comps.IsEOF())
                m_startTime = comps.m_StartDate.Format(QString::fromLatin1(kTimeFormat));
        } else if (docKind == DOC_KIND_MINI_CHAMPIONSHIP && !s->IsFieldNull(&s->m_TourneyStartDate)) {
            const QString time = s->m_TourneyStartDate.Format(QString::fromLatin1(kTimeFormat));
            if (time != QLatin1String("00:00"))
                m_startTime = time;
        }
    }
    m_bModified = false;
    m_doc.SetModifiedFlag(false);
    seeLoaded();
    m_host.ShowForm();
}

FormTexts CTourneyForm::textsOf(CTourneySet& s)
{
    FormTexts texts;
    texts.title = s.m_TourneyTitle;
    texts.subtitle = s.m_TourneySubTitle;
    texts.city = s.m_TourneyCity;
    texts.year = s.m_TourneyYear;
    texts.startDate = dateText(s, s.m_TourneyStartDate);
    texts.endDate = dateText(s, s.m_TourneyEndDate);
    texts.ageClasses = s.m_TourneyAgeClasses;
    return texts;
}

QStringList CTourneyForm::writtenFields(const FormTexts& texts) const
{
    QStringList fields{texts.title, texts.subtitle, texts.city, texts.year};
    // A tournament from a federation file keeps the file's dates.
    if (!m_bFederation)
        fields << texts.startDate << texts.endDate;
    return fields;
}

void CTourneyForm::requery()
{
    CTourneySet* s = set();
    if (!s || !s->IsOpen())
        return;
    s->Requery();
    if (onRecord(s)) {
        const int kind = s->IsFieldNull(&s->m_TourneyKind) ? 0 : int(s->m_TourneyKind);
        if (kind != TourneyKind())
            m_doc.ChooseTourneyKind(kind);
    }
}

void CTourneyForm::mergeStored()
{
    CTourneySet* s = set();
    if (!onRecord(s))
        return;
    // What the form compares with on Apply stays what the user saw.
    const QStringList merged = m_seen.Merged(writtenFields(m_texts), writtenFields(textsOf(*s)));
    QString* fields[] = {&m_texts.title, &m_texts.subtitle,  &m_texts.city,
                         &m_texts.year,  &m_texts.startDate, &m_texts.endDate};
    for (int i = 0; i < merged.size(); ++i)
        *fields[i] = merged.at(i);
}

void CTourneyForm::seeLoaded()
{
    m_seen.Begin(zor::LoadString(IDS_MW_TOURNEY_FIELDS).split(QLatin1Char('\n')), writtenFields(m_texts));
    // The record's kind: a kind chosen but not yet written differs from it.
    CTourneySet* s = set();
    m_nLoadedKind = onRecord(s) && !s->IsFieldNull(&s->m_TourneyKind) ? int(s->m_TourneyKind) : TOURNEY_KIND_NONE;
}

bool CTourneyForm::WriteTexts(CTourneySet& s)
{
    const struct
    {
        const QString& text;
        int max;
        Field field;
    } limits[] = {{m_texts.title, kMaxTitle, Field::Title},
                  {m_texts.city, kMaxCity, Field::Place},
                  {m_texts.year, kMaxYear, Field::Year},
                  {m_texts.subtitle, kMaxSubtitle, Field::Subtitle}};
    for (const auto& limit : limits)
        if (limit.text.size() > limit.max) {
            AfxMessageBox(zor::FormatString(IDS_PARSE_STRING_SIZE, limit.max), MB_OK | MB_ICONEXCLAMATION);
            m_host.FocusField(limit.field, 0);
            return false;
        }
    setText(s, s.m_TourneyTitle, m_texts.title);
    setText(s, s.m_TourneySubTitle, m_texts.subtitle);
    setText(s, s.m_TourneyCity, m_texts.city);
    setText(s, s.m_TourneyYear, m_texts.year);
    // A tournament from a federation file keeps the file's dates.
    if (!m_bFederation) {
        setDate(s, s.m_TourneyStartDate, m_texts.startDate);
        setDate(s, s.m_TourneyEndDate, m_texts.endDate);
    }
    return true;
}

CTourneyForm::Stored CTourneyForm::store()
{
    CTourneySet* s = set();
    if (!onRecord(s))
        return Stored::Failed;
    if (m_doc.IsReadOnly() || !s->CanUpdate()) {
        const CDaoDatabase* db = m_doc.GetDatabase();
        AfxMessageBox(db ? db->ReadOnlyText() : zor::LoadString(IDS_DAO_FILE_READ_ONLY), MB_OK | MB_ICONEXCLAMATION);
        return Stored::ReadOnly;
    }
    const QStringList edited = writtenFields(m_texts);
    QString refusal;
    try {
        bool written = false;
        CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction&) {
            written = false;
            // The record as stored now, not as the form read it.
            s->Requery();
            if (!onRecord(s))
                return;
            refusal = m_seen.Refusal(edited, writtenFields(textsOf(*s)));
            if (!refusal.isEmpty())
                return;
            // The fields the user left take what the record holds now.
            const QStringList merged = m_seen.Merged(edited, writtenFields(textsOf(*s)));
            QString* fields[] = {&m_texts.title, &m_texts.subtitle,  &m_texts.city,
                                 &m_texts.year,  &m_texts.startDate, &m_texts.endDate};
            for (int i = 0; i < merged.size(); ++i)
                *fields[i] = merged.at(i);
            s->Edit();
            // The kind chosen here; another computer's stays unless this one chose anew.
            if (TourneyKind() != m_nLoadedKind)
                s->SetValue(s->m_TourneyKind, long(TourneyKind()));
            if (!WriteTexts(*s)) {
                s->CancelUpdate();
                return;
            }
            s->Update();
            // The other computers' forms leave their placeholders and free their views.
            m_doc.AnnounceChange(hint::Tourney | hint::Configuration);
            written = true;
        });
        if (!refusal.isEmpty()) {
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
            return Stored::Refused;
        }
        if (!written)
            return Stored::Failed;
    } catch (const CDaoException& e) {
        if (s->GetEditMode() != dbEditNone)
            s->CancelUpdate();
        DisplayDaoException(&e);
        return Stored::Failed;
    }
    m_bModified = false;
    m_doc.SetModifiedFlag(false);
    seeLoaded();
    return Stored::Yes;
}

void CTourneyForm::fail(const CheckResult& r, bool messages)
{
    if (messages) {
        const QString text = r.hasArgument ? zor::FormatString(r.message, r.argument) : zor::LoadString(r.message);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    m_bApplyEnabled = true;
    m_host.SetApplyEnabled(true);
    m_host.EnableViewCommands(false);
    m_host.FocusField(r.field, 0);
}

bool CTourneyForm::runChecks(bool messages, bool withKind)
{
    const CheckResult r = RunChecks(TourneyKind(), m_texts, m_bFederation, withKind);
    // A right name of a mini championship, as typed, makes the tournament one; the menu follows with the store.
    if (NameCheckPassed(r) && DocKind() != DOC_KIND_MINI_CHAMPIONSHIP &&
        IsMiniChampionship(TourneyKind(), m_texts.title, m_texts.subtitle, Qt::CaseSensitive))
        m_doc.SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
    if (!r.ok) {
        fail(r, messages);
        return false;
    }
    return true;
}

void CTourneyForm::afterSuccess()
{
    m_bApplyEnabled = false;
    m_host.SetApplyEnabled(false);
    m_host.EnableViewCommands(true);
}

void CTourneyForm::decideMiniChampionship()
{
    const bool mini = IsMiniChampionship(TourneyKind(), m_texts.title, m_texts.subtitle);
    if (mini != (DocKind() == DOC_KIND_MINI_CHAMPIONSHIP))
        m_doc.SetDocKind(mini ? DOC_KIND_MINI_CHAMPIONSHIP : DOC_KIND_ORDINARY);
    // The name check may have made the tournament a mini championship already; the menu changes here.
    if (mini == m_bMiniMenu)
        return;
    m_bMiniMenu = mini;
    m_host.MiniChampionshipChanged(mini);
}

bool CTourneyForm::Apply()
{
    // The form is stored whatever the checks say: wrong data keep the other views locked.
    const bool ok = runChecks(true, true);
    switch (store()) {
    case Stored::Yes: break;
    case Stored::Refused:
        // The form shows what is stored now; the user types again.
        Refresh();
        return false;
    case Stored::Failed:
        if (ok)
            fail(CheckResult::Fail(Field::None, 0), false);
        return false;
    case Stored::ReadOnly:
        // Nothing can be stored: the form keeps what was typed, and the
        // other views open on what the file holds when that is complete.
        if (CTourneySet* s = set(); onRecord(s))
            m_host.EnableViewCommands(RunChecks(TourneyKind(), textsOf(*s), m_bFederation).ok);
        return false;
    }
    decideMiniChampionship();
    if (!ok) {
        m_host.ShowForm();
        return false;
    }
    afterSuccess();
    m_host.ShowForm();
    m_host.FocusField(Field::None, 0);
    return true;
}

void CTourneyForm::Undo()
{
    Load();
    // While the kind is still to be chosen, the record's kind comes back with the rest.
    if (TourneyKind() == TOURNEY_KIND_NONE)
        if (CTourneySet* s = set(); onRecord(s) && !s->IsFieldNull(&s->m_TourneyKind))
            m_doc.ChooseTourneyKind(int(s->m_TourneyKind));
    if (TourneyKind() == TOURNEY_KIND_NONE) {
        fail(CheckResult::Fail(Field::Kind, 0), false);
        return;
    }
    if (!runChecks(false, false))
        return;
    // A complete form is stored (with a kind chosen since the last write) where the file can take it.
    CTourneySet* s = set();
    const bool writable = onRecord(s) && !m_doc.IsReadOnly() && s->CanUpdate();
    if (writable && store() != Stored::Yes)
        return;
    decideMiniChampionship();
    afterSuccess();
}

void CTourneyForm::Refresh()
{
    requery();
    Load();
    // A failing silent check locks the views and enables 1006 as a failing Apply does.
    if (runChecks(false, true))
        afterSuccess();
    m_host.FocusField(Field::None, 0);
}

void CTourneyForm::CheckPlaceSilently()
{
    const CheckResult r = CheckPlace(m_texts.city);
    if (!r.ok)
        fail(r, false);
}

void CTourneyForm::FieldChanged()
{
    m_bModified = true;
    m_bApplyEnabled = true;
    m_host.SetApplyEnabled(true);
    m_host.EnableViewCommands(false);
    m_doc.SetModifiedFlag(true);
}

void CTourneyForm::ChooseKind()
{
    TourneyKindRequest request;
    if (zor::AskDialog(request) != IDOK)
        return;
    if (request.kind != TourneyKind()) {
        // Written with the rest of the form (Apply or the document's save).
        m_doc.ChooseTourneyKind(request.kind);
        FieldChanged();
    }
    if (request.kind == TOURNEY_KIND_NONE) {
        m_texts.title = zor::LoadString(IDS_TOURNEY_TITLE);
        m_texts.subtitle = zor::LoadString(IDS_TOURNEY_SUBTITLE);
    }
    m_host.ShowForm();
    runChecks(false, true);
}

void CTourneyForm::ChooseProposal()
{
    const NumberedTitle split = SplitNumberedTitle(m_texts.title);
    TourneySelectRequest request;
    request.title = split.rest;
    request.subtitle = m_texts.subtitle;
    request.kind = TourneyKind();
    request.doc = &m_doc;
    if (zor::AskDialog(request) == IDOK && (request.title != split.rest || request.subtitle != m_texts.subtitle)) {
        m_texts.title = split.prefix + request.title;
        m_texts.subtitle = request.subtitle;
        m_host.ShowForm();
        FieldChanged();
    }
    // Lead the user to what still waits for input.
    if (const int at = m_texts.subtitle.indexOf(QLatin1Char('<')); at >= 0)
        m_host.FocusField(Field::Subtitle, at);
    else if (m_texts.title.startsWith(QLatin1Char('<')))
        m_host.FocusField(Field::Title, 0);
}

void CTourneyForm::countClasses()
{
    CClassesSet classes(&m_doc);
    m_nClasses = classes.GetTotalCount();
}

void CTourneyForm::importOptions()
{
    CTourneySet* s = set();
    if (!onRecord(s))
        return;
    CRegistry reg;
    if (s->IsFieldNull(&s->m_Flags1)) {
        // A file that never had options takes the user's. The options word
        // shares Flags2 with the mark of a place taken from a federation
        // file, which must survive. A file open read-only keeps none: the
        // user's options stay in force.
        if (!s->CanUpdate())
            return;
        const long place = s->IsFieldNull(&s->m_Flags2) ? 0 : (s->m_Flags2 & kFlags2PlaceFromFederation);
        m_doc.SaveOptions(s);
        if (place && !(s->m_Flags2 & kFlags2PlaceFromFederation)) {
            try {
                s->Edit();
                s->SetValue(s->m_Flags2, long(s->m_Flags2 | place));
                s->Update();
            } catch (const CDaoException& e) {
                if (s->GetEditMode() != dbEditNone)
                    s->CancelUpdate();
                DisplayDaoException(&e);
            }
        }
        return;
    }
    if (reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("UsedOptions"), 0) == 1) {
        m_doc.ReadOptions(s);
        return;
    }
    const long flags = s->m_Flags1;
    const int preName = (flags & kFlags1PreNameInPairs) ? 1 : (flags & kFlags1PreNameNever) ? 2 : 0;
    if (int(reg.GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), 1)) != preName)
        reg.WriteProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("WithPreName"), preName);
}

void CTourneyForm::writeVersion(const QString& versionText)
{
    CTourneySet* s = set();
    if (!onRecord(s) || !s->CanUpdate() || versionText.isEmpty() || s->m_Version == versionText)
        return;
    // A newer program's file keeps its version (such a file opens read-only anyway).
    if (VersionInfo::Parse(s->m_Version).IsFromNewerProgram(VersionInfo::Parse(versionText)))
        return;
    try {
        s->Edit();
        s->SetValue(s->m_Version, versionText);
        s->Update();
    } catch (const CDaoException& e) {
        if (s->GetEditMode() != dbEditNone)
            s->CancelUpdate();
        DisplayDaoException(&e);
    }
}

void CTourneyForm::Initialise(const QString& versionText)
{
    importOptions();
    Load();
    if (TourneyKind() == TOURNEY_KIND_NONE) {
        fail(CheckResult::Fail(Field::Kind, 0), false);
    } else if (runChecks(false, false)) {
        afterSuccess();
    }
    writeVersion(versionText);
    countClasses();
    m_host.ShowForm();
}

void CTourneyForm::OnUpdate(long hint)
{
    if (!set())
        return;
    if (hint & (hint::sender::Tourney | hint::Tourney | hint::Configuration)) {
        m_host.TakeTypedTexts();
        requery();
        if (m_bModified) {
            mergeStored();
        } else {
            Load();
            if (runChecks(false, true))
                afterSuccess();
            decideMiniChampionship();
        }
    }
    if (hint & hint::Classes)
        countClasses();
    m_host.ShowForm();
}
