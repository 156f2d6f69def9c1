/*
 * Builds the sample requests with which the program's dialogs are tried out. Each entry joins a
 * request type and a variant name with a function that fills the request from a DialogFiles. The
 * list is put together without a DialogFiles, so tournament files come into being when such a
 * function is called with one. Each area of the program has a function returning its own part, and
 * AllDialogInputs joins the parts once. Variant names tell entries of one request type apart and
 * have to stay distinct within it.
 */
#include "DialogInputs.h"

#include "DialogFiles.h"

#include "assistant/ClassSplitRequest.h"
#include "assistant/CompSplitRequest.h"
#include "assistant/ConfigAssistantRequest.h"
#include "assistant/PutTogetherRequest.h"
#include "clubs/CorrectClubRequest.h"
#include "clubs/InconsPlayersRequest.h"
#include "clubs/RenameTeamsRequest.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "clubs/WrongClubRequest.h"
#include "competitions/InconsDoubleRequest.h"
#include "competitions/RuleSetChoice.h"
#include "competitions/classes/ClassCompConfRequest.h"
#include "competitions/view/EntryFeeRequest.h"
#include "competitions/view/SelectComboboxRequest.h"
#include "document/AssignPlayersRequest.h"
#include "document/ExcelTabConfigRequest.h"
#include "document/ImportSourceRequest.h"
#include "exchange/XmlExportCompRequest.h"
#include "document/TourneyImportRequests.h"
#include "document/ZorDoc.h"
#include "exchange/CompParamRequest.h"
#include "drawfields/NumberRequest.h"
#include "exchange/CheckCompRequest.h"
#include "exchange/CallTeamBuildAssRequest.h"
#include "exchange/ImportCompConfRequest.h"
#include "exchange/ImportTablesRequest.h"
#include "exchange/TeamKindConfRequest.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/NewNotImpPlayersRequest.h"
#include "exchange/UnregPlayersRequest.h"
#include "exchange/SimCompRequest.h"
#include "exchange/XmlImportCompRequest.h"
#include "forms/certs/DocFormExampleRequest.h"
#include "drawfields/RoundExchange.h"
#include "drawfields/SettingsChoices.h"
#include "drawfields/SwissRoundCheck.h"
#include "drawfields/SwitzerField.h"
#include "drawview/GroupsRequest.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/SettingListRequest.h"
#include "timeplan/StartTimeSeries.h"
#include "games/TableBlocks.h"
#include "games/CompChoiceRequest.h"
#include "games/GamePrinting.h"
#include "games/lineups/LineupRequests.h"
#include "games/results/GameDialogRequests.h"
#include "games/teammatch/MatchSheetRequest.h"
#include "kit/ChooserRequests.h"
#include "kit/MsgBoxRequest.h"
#include "kit/OptionsRequest.h"
#include "kit/PrintFunctions.h"
#include "kit/ValueRequests.h"
#include "players/AssignPartnersRequest.h"
#include "players/PlayerDataRequests.h"
#include "players/PlayersFilterRequest.h"
#include "players/ReceiptOffer.h"
#include "players/SimilarTeams.h"
#include "printing/PrintFuncSelection.h"
#include "printing/PrintRequests.h"
#include "foundation/sets/TypedWrite.h"
#include "shell/RestoreRequest.h"
#include "shell/WindowChoiceRequest.h"
#include "tournament/TourneyRequests.h"

#include "foundation/vocab/Kinds.h"
#include "ole/OleDateTime.h"
#include "ResourceIds.h"
#include "stringids/common.h"
#include "support/TextLiteral.h"

#include <tuple>
#include <utility>

namespace everydlg {

namespace {

using zortest::u;

// Requests of general use, from message box to window choice. Those that need no tournament leave
// the DialogFiles argument unnamed; the others take a document or a path from it.
QList<DialogInput> ShellInputs()
{
    QList<DialogInput> in;
    in << InputOf<MsgBoxRequest>("", [](DialogFiles&) {
        // Button set and icon are separate bit groups of the Win32 style value, hence the bitwise
        // or.
        return MsgBoxRequest{u("Soll der Wettbewerb \"Herren Einzel\" gelöscht werden?"),
                             MB_YESNOCANCEL | MB_ICONQUESTION, false};
    });
    // Start number, birth year, rating value, zoom, view and print size, most participants and teams.
    for (unsigned id : {273u, 295u, 296u, 343u, 344u, 345u, 377u, 378u}) {
        // Template 273 gets the variant "273", so the name of an entry tells which template it
        // opens. The pointer from constData() holds only until the end of this pass.
        const QByteArray variant = QByteArray::number(id);
        in << InputOf<EnterIntegerRequest>(variant.constData(), [id](DialogFiles&) {
            // The id is captured by value because this function is called after the loop variable
            // is gone.
            EnterIntegerRequest r;
            r.templateId = id;
            // One value and one range serve all eight templates, so the 12 has to stay within 1 to
            // 999.
            r.value = 12;
            r.min = 1;
            r.max = 999;
            return r;
        });
    }
    for (unsigned id : {275u, 279u}) {
        // Both templates open on the same date and document, so the entries differ in the template
        // id alone.
        const QByteArray variant = QByteArray::number(id);
        in << InputOf<EnterDateTimeRequest>(variant.constData(), [id](DialogFiles& f) {
            EnterDateTimeRequest r;
            r.templateId = id;
            // The document stays owned by f, so f has to outlive the request that refers to it.
            // Repeated calls on one f give the same document, which entries therefore share.
            r.doc = f.Individual();
            // An OLE date counts days from 30 December 1899 and puts the time into the fraction:
            // this one is about 46368.3958, where 9:30 is 9.5 / 24 = 0.3958.
            r.value = double(COleDateTime(2026, 12, 12, 9, 30, 0));
            return r;
        });
    }
    in << InputOf<ColourChoiceRequest>("", [](DialogFiles&) {
        ColourChoiceRequest r;
        // The bytes 00, 80 and FF all differ, so reading them in reverse order would give another
        // colour.
        r.colour = 0x0080FF;
        return r;
    });
    in << InputOf<FontChoiceRequest>("", [](DialogFiles&) {
        FontChoiceRequest r;
        r.face = QStringLiteral("Liberation Serif");
        r.pointSize = 200;
        // On the usual weight scale 400 is normal and 700 is bold.
        r.weight = 700;
        return r;
    });
    // The sheet opens on the page of the active view; a team tournament has pages of its own.
    for (int page = 0; page < OptionsRequest::kPageCount; ++page) {
        // Each page number gives two entries, for example IndividualPage0 and TeamsPage0. The loop
        // is bound to kPageCount, so raising that constant adds the entries of a new page without
        // a change here.
        const QByteArray individual = "IndividualPage" + QByteArray::number(page);
        in << InputOf<OptionsRequest>(individual.constData(), [page](DialogFiles& f) {
            return OptionsRequest{f.Individual(), page};
        });
        // The same page number is used with the team file, so both kinds of tournament cover the
        // full range of pages.
        const QByteArray teams = "TeamsPage" + QByteArray::number(page);
        in << InputOf<OptionsRequest>(teams.constData(), [page](DialogFiles& f) {
            return OptionsRequest{f.Teams(), page};
        });
    }
    in << InputOf<OptionsRequest>("EmptyFile", [](DialogFiles& f) { return OptionsRequest{f.Empty(), 0}; });
    // A new file whose tournament kind is not chosen yet.
    in << InputOf<OptionsRequest>("NewFile", [](DialogFiles& f) { return OptionsRequest{f.New(), 0}; });
    // The application's options command: no document, the extended tab.
    in << InputOf<OptionsRequest>("Application", [](DialogFiles&) {
        return OptionsRequest{nullptr, OptionsRequest::kExtendedPage};
    });
    in << InputOf<RestoreDbRequest>("", [](DialogFiles& f) { return RestoreDbRequest{f.IndividualPath(), {}}; });
    in << InputOf<WindowChoiceRequest>("", [](DialogFiles&) {
        WindowChoiceRequest r;
        // Two of the three titles share the file name Kreis.zorx, so only the text after the dash
        // tells them apart.
        r.titles = {u("Kreis.zorx - Turnier"), u("Kreis.zorx - Teilnehmer"), u("Bezirk.zorx - Spiele")};
        r.chosen = 1;
        return r;
    });
    return in;
}

// Requests about persons, clubs, teams and partners. Where a dialog merely shows texts, the
// request carries literals that need not exist in a tournament file; the configuration assistant
// and the players filter work on documents instead.
QList<DialogInput> PlayersInputs()
{
    QList<DialogInput> in;
    in << InputOf<NameNotInListRequest>("Proposals", [](DialogFiles&) {
        // The row and its proposals share one semicolon layout. The first proposal differs from
        // the row in first name and rating, the second in surname, club and rating.
        return NameNotInListRequest{u("Bauer;Jonas;TTC Blau-Weiß Neustadt;1820"),
                                    {u("Bauer;Jonah;TTC Blau-Weiß Neustadt;1815"), u("Baur;Jonas;TSV Bergheim;1790")}};
    });
    in << InputOf<NameNotInListRequest>("NoProposals", [](DialogFiles&) {
        // The same row with an empty proposal list, the case where there is nothing to pick.
        return NameNotInListRequest{u("Bauer;Jonas;TTC Blau-Weiß Neustadt;1820"), {}};
    });
    in << InputOf<zor::clubs::CorrectClubRequest>("Candidates", [](DialogFiles&) {
        // Four fields separated by semicolons. The first candidate differs from the text by the
        // missing "t" alone, the second also has another club name and another last field.
        return zor::clubs::CorrectClubRequest{
            u("TTC Neustad;Neustad;Oberland;Nord"),
            {u("TTC Neustadt;Neustadt;Oberland;Nord"), u("TSV Neustadt;Neustadt;Oberland;Süd")}};
    });
    in << InputOf<zor::clubs::CorrectClubRequest>("NoList", [](DialogFiles&) {
        // The last two fields are empty but keep their semicolons, so the text still splits into
        // four.
        return zor::clubs::CorrectClubRequest{u("TTC Irgendwo;Irgendwo;;"), {}};
    });
    in << InputOf<InconsDoubleRequest>("PartnerTaken", [](DialogFiles&) {
        InconsDoubleRequest r;
        // The code comes from the request's own function, so this entry follows if the coding of
        // the cases changes.
        r.caseCode = InconsDoubleRequest::CaseCode(2, false);
        // The four lists run in parallel, one index for each person. Index 0, Bauer, names Klein
        // as partner, while Klein and Roth at 1 and 2 name each other, so Bauer's partner is
        // taken. Roth has an empty club.
        r.names = QStringList{u("Bauer, Jonas"), u("Klein, Mia"), u("Roth, Lea")};
        r.clubs = QStringList{u("TTC Neustadt"), u("TSV Bergheim"), QString()};
        r.partners = QStringList{u("Klein, Mia"), u("Roth, Lea"), u("Klein, Mia")};
        r.classes = QStringList{u("Herren A"), u("Damen A"), u("Damen A")};
        return r;
    });
    in << InputOf<zor::clubs::WrongClubRequest>("", [](DialogFiles&) {
        // The wrong club is a bare name, while the candidate has the four-field layout of the
        // CorrectClubRequest entries.
        return zor::clubs::WrongClubRequest{u("TTC Neustad"), {u("TTC Neustadt;Neustadt;Oberland;Nord")}};
    });
    in << InputOf<SimilarClub2Request>("", [](DialogFiles&) {
        SimilarClub2Request r;
        r.name = u("TTC Neustad");
        // Names and ids pair by index: 4 belongs to the first club and 9 to the second. Neither id
        // equals its list index, so a mix-up of the two would show.
        r.names = QStringList{u("TTC Blau-Weiß Neustadt"), u("TTC Neustadt")};
        r.ids = QList<int>{4, 9};
        return r;
    });
    // The two passes give a list with one candidate and a list with two, under the variants One
    // and Several.
    for (int count : {1, 2}) {
        in << InputOf<SimilarPartRequest>(count == 1 ? "One" : "Several", [count](DialogFiles&) {
            SimilarPartRequest r;
            r.name = u("Bauer, Jonas (TTC Neustadt)");
            // Cutting names and ids with the same count keeps them paired: with 1 there remain
            // Jonah and id 12, with 2 both candidates stay.
            r.names = QStringList{u("Bauer, Jonah (TTC Neustadt)"), u("Baur, Jonas (TSV Bergheim)")}.mid(0, count);
            r.ids = QList<int>{12, 31}.mid(0, count);
            r.competition = u("Herren A Einzel");
            return r;
        });
    }
    // The conditionals in the body take a kind of zero for Age and any other for TTR, so Age has
    // to be the enumerator with value zero. Otherwise both entries would get the name TTR and the
    // rating cells.
    for (int kind : {zor::clubs::InconsPlayersRequest::Age, zor::clubs::InconsPlayersRequest::TTR}) {
        in << InputOf<zor::clubs::InconsPlayersRequest>(kind ? "TTR" : "Age", [kind](DialogFiles&) {
            zor::clubs::InconsPlayersRequest r;
            r.kind = kind;
            // Five cells: person, value, competition, lower and upper bound. For TTR, 1720 lies
            // above the range 0 to 1500; for Age, the birth year 1998 lies before the bound
            // 01.01.2008, and the upper bound is empty.
            r.cells = QStringList{u("Bauer, Jonas (TTC Neustadt)"), kind ? u("1720") : u("1998"), u("Jungen 18 Einzel"),
                                  kind ? u("0") : u("01.01.2008"), kind ? u("1500") : QString()};
            return r;
        });
    }
    // String literals live as long as the program, so the function may keep the bare pointer it
    // captures.
    for (const char* kind : {"Individual", "Teams"}) {
        in << InputOf<ConfigAssistantRequest>(kind, [kind](DialogFiles& f) {
            ConfigAssistantRequest r;
            // The comparison goes through QByteArray because == on two const char pointers would
            // compare addresses and not the text.
            r.doc = QByteArray(kind) == "Teams" ? f.Teams() : f.Individual();
            return r;
        });
    }
    in << InputOf<ClubNotInListRequest>("", [](DialogFiles&) {
        // Row and proposal agree in all fields but the club, which isolates the case of an unknown
        // club.
        return ClubNotInListRequest{u("Bauer;Jonas;TTC Neustadt;1820"), {u("Bauer;Jonas;TTC Blau-Weiß Neustadt;1820")}};
    });
    in << InputOf<SimilarClubRequest>("Clubs", [](DialogFiles&) {
        return SimilarClubRequest{u("TTC Neustad"), {u("TTC Blau-Weiß Neustadt"), u("TTC Neustadt")}, false, false, {}};
    });
    in << InputOf<SimilarClubRequest>("Cities", [](DialogFiles&) {
        // The first flag is true here and false in the Clubs entry, in step with places being
        // listed instead of club names.
        return SimilarClubRequest{u("Kirchdrf"), {u("Kirchdorf"), u("Kirchheim")}, true, false, {}};
    });
    in << InputOf<ClubParamRequest>("", [](DialogFiles&) {
        // The preset federation "DTTB" also stands in the list of choices; keep the two in step
        // when changing either.
        return ClubParamRequest{u("TTC Neudorf"), u("DTTB"), u("Nord"), u("Kreis Mitte"), {u("DTTB"), u("WTTV")}};
    });
    in << InputOf<InconsistentClassRequest>("TTR", [](DialogFiles&) {
        // The value 1820 lies above the bounds 0 to 1600 of class 3 and within 1600 to 1900 of the
        // proposed class 2. The kind is left at its default, unlike in the Birth entry.
        InconsistentClassRequest r;
        r.person = u("Bauer, Jonas (TTC Blau-Weiß Neustadt)");
        r.value = u("1820");
        r.typeName = u("Einzel");
        r.classId = 3;
        r.className = u("Herren C");
        r.lower = u("0");
        r.upper = u("1600");
        r.proposedId = 2;
        r.proposedName = u("Herren B");
        r.proposedLower = u("1600");
        r.proposedUpper = u("1900");
        return r;
    });
    in << InputOf<InconsistentClassRequest>("Birth", [](DialogFiles&) {
        // The birth date 03.04.2001 lies before the lower bound 01.01.2008. Neither an upper bound
        // nor a proposed class is set, so this entry also covers a request with those fields left
        // at their defaults.
        InconsistentClassRequest r;
        r.kind = InconsistentClassRequest::Birth;
        r.person = u("Bauer, Jonas (TTC Blau-Weiß Neustadt)");
        r.value = u("03.04.2001");
        r.typeName = u("Einzel");
        r.classId = 5;
        r.className = u("Jungen 18");
        r.lower = u("01.01.2008");
        return r;
    });
    in << InputOf<SimilarTeamRequest>("", [](DialogFiles&) {
        // The searched name is the beginning of both candidates, which makes each of them a
        // plausible match.
        return SimilarTeamRequest{u("TTC Ein"), {u("TTC Eins"), u("TTC Eins II")}, false, {}};
    });
    // "Nein" on Escape.
    in << CancelledWith(InputOf<EntryFeeReceiptRequest>("", [](DialogFiles&) { return EntryFeeReceiptRequest{}; }),
                        IDNO);
    in << InputOf<PlayersFilterRequest>("Individual", [](DialogFiles& f) {
        // Kind and document have to fit together: IndividualPlayers goes with an individual file,
        // while TeamPlayers and Teams below take the team file.
        PlayersFilterRequest r;
        r.kind = PlayersFilterRequest::IndividualPlayers;
        r.doc = f.Individual();
        return r;
    });
    in << InputOf<PlayersFilterRequest>("EmptyFile", [](DialogFiles& f) {
        // The same kind as in the entry before, on a tournament without persons, clubs or classes,
        // so the filter has nothing to offer from the file.
        PlayersFilterRequest r;
        r.kind = PlayersFilterRequest::IndividualPlayers;
        r.doc = f.Empty();
        return r;
    });
    in << InputOf<PlayersFilterRequest>("TeamPlayers", [](DialogFiles& f) {
        PlayersFilterRequest r;
        r.kind = PlayersFilterRequest::TeamPlayers;
        r.doc = f.Teams();
        // The one filter entry that names a team; the others leave this field unset.
        r.team = u("TTC Eins");
        return r;
    });
    in << InputOf<PlayersFilterRequest>("Teams", [](DialogFiles& f) {
        PlayersFilterRequest r;
        r.kind = PlayersFilterRequest::Teams;
        r.doc = f.Teams();
        return r;
    });
    in << InputOf<AssignPartnersRequest>("Doubles", [](DialogFiles&) {
        AssignPartnersRequest r;
        r.compType = COMP_TYPE_DOUBLES;
        r.classNames = {u("Herren")};
        // Ids and names pair by index, so both lists need the same length and order.
        r.firstIds = {1, 2, 3, 4};
        r.firstNames = {u("Bauer, Jonas (TTC Blau-Weiß Neustadt)"), u("Schneider, Lukas (TSV Bergheim)"),
                        u("Fischer, Max (SV Eintracht Kirchdorf)"), u("Weber, Paul (TTC Blau-Weiß Neustadt)")};
        // The pair lists run in parallel as well: persons 1 and 2, Bauer and Schneider, already
        // form a pair, and 3 and 4 remain without a partner.
        r.pairFirst = {1};
        r.pairSecond = {2};
        return r;
    });
    in << InputOf<AssignPartnersRequest>("Mixed", [](DialogFiles&) {
        AssignPartnersRequest r;
        r.compType = COMP_TYPE_MIXED;
        // Mixed needs two classes and fills a second list of persons, where the doubles entry has
        // a single class and one list. No pair is given, so all four persons are still free.
        r.classNames = {u("Herren"), u("Damen")};
        r.firstIds = {1, 2};
        r.firstNames = {u("Bauer, Jonas (TTC Blau-Weiß Neustadt)"), u("Schneider, Lukas (TSV Bergheim)")};
        // The ids 11 and 12 do not occur in the first list, so an id alone tells which list a
        // person comes from.
        r.secondIds = {11, 12};
        r.secondNames = {u("Klein, Anna (TSV Bergheim)"), u("Lang, Berta (TTC Blau-Weiß Neustadt)")};
        return r;
    });
    // A class without persons yet.
    in << InputOf<AssignPartnersRequest>("NoPersons", [](DialogFiles&) {
        AssignPartnersRequest r;
        r.compType = COMP_TYPE_DOUBLES;
        r.classNames = {u("Damen")};
        return r;
    });
    // Clubs, classes and teams of a team player row, the sex of a person; federation, region and district of clubs.
    for (int id : {IDD_PICK_NAME, IDD_PICK_CLASS, IDD_PD_SELECT_SEX, IDD_SELECT_PLAY_SYSTEM, IDD_PICK_REGION,
                   IDD_PICK_DISTRICT, IDD_PICK_FEDERATION}) {
        // The template id serves as the variant name, since the entries differ in nothing else.
        const QByteArray variant = QByteArray::number(id);
        in << InputOf<SelectComboboxRequest>(variant.constData(), [id](DialogFiles&) {
            // The preset is the second item, so a dialog that just stayed on its first item would
            // be noticed. The preset text has to equal one of the items.
            return SelectComboboxRequest{id, {u("Erster Eintrag"), u("Zweiter Eintrag")}, u("Zweiter Eintrag")};
        });
    }
    // A file without clubs yet.
    in << InputOf<SelectComboboxRequest>("NoItems", [](DialogFiles&) {
        // Uses IDD_PICK_NAME, which the loop above has already taken as a variant, so this entry
        // needs a word for its name. With no items the preset is empty too.
        return SelectComboboxRequest{int(IDD_PICK_NAME), {}, QString()};
    });
    return in;
}

// Team line-up and renaming requests, each in two variants: an existing team against a new one,
// and the default team kind against districts.
QList<DialogInput> ClubsInputs()
{
    QList<DialogInput> in;
    // A team of a walk over two teams, and a new team of the class's free players.
    in << InputOf<AssignPlayersRequest>("Team", [](DialogFiles& f) {
        // Designated initializers have to follow the order in which the fields are declared, and
        // fields left out keep their defaults. The play system is the one of competition 1 in the
        // team file.
        return AssignPlayersRequest{.document = f.Teams(), .teamId = 1, .playSystem = 8, .position = 0, .count = 2};
    });
    in << InputOf<AssignPlayersRequest>("NewTeam", [](DialogFiles& f) {
        // Gives a class in place of a team id, which is how the request for a new team differs
        // from the one for team 1.
        return AssignPlayersRequest{.document = f.Teams(), .classId = 1, .playSystem = 8};
    });
    in << InputOf<RenameTeamsRequest>("Clubs", [](DialogFiles&) { return RenameTeamsRequest{}; });
    in << InputOf<RenameTeamsRequest>("Districts", [](DialogFiles&) {
        RenameTeamsRequest r;
        // The Clubs entry relies on the default team kind; this one has to set its kind to differ
        // from it.
        r.teamKind = TEAM_KIND_DISTRICTS;
        return r;
    });
    return in;
}

// Requests about the tournament as a whole and about a person's address, with and without an open
// document where the request refers to one.
QList<DialogInput> TournamentInputs()
{
    QList<DialogInput> in;
    in << InputOf<TourneyKindRequest>("", [](DialogFiles&) { return TourneyKindRequest{}; });
    in << InputOf<TourneySelectRequest>("", [](DialogFiles& f) {
        // The kind passed here agrees with the kind that Individual() writes into the file's
        // configuration.
        return TourneySelectRequest{u("Vereinsmeisterschaft"), u("Herren"), TOURNEY_KIND_INDIVIDUAL, f.Individual()};
    });
    in << InputOf<TourneySelectRequest>("NoDocument", [](DialogFiles&) {
        // Without a document the kind comes from the request alone, here for teams, and the second
        // text stays empty.
        return TourneySelectRequest{u("Vereinsmeisterschaft"), QString(), TOURNEY_KIND_TEAM, nullptr};
    });
    in << InputOf<AddressDataRequest>("", [](DialogFiles& f) {
        // Sets each text so that the fields of the dialog have content; the NoDocument entry sets
        // the name alone and leaves the rest at its defaults.
        AddressDataRequest r;
        r.name = u("Bauer, Jonas");
        r.birthDate = u("03.04.2014");
        r.street = u("Hauptstraße 1");
        r.zipPlace = u("12345 Neustadt");
        r.club = u("TTC Blau-Weiß Neustadt");
        r.doc = f.Individual();
        return r;
    });
    in << InputOf<AddressDataRequest>("NoDocument", [](DialogFiles&) {
        AddressDataRequest r;
        r.name = u("Bauer, Jonas");
        return r;
    });
    return in;
}

// Import and export requests. Several of them carry tables as flat string lists, read a fixed
// number of cells at a time, so adding or dropping one cell shifts the cells after it.
QList<DialogInput> ExchangeInputs()
{
    QList<DialogInput> in;
    in << InputOf<ExcelTabConfigRequest>("Individual", [](DialogFiles&) {
        // The first flag tells the two entries apart: false for a list of players, true for one of
        // teams.
        return ExcelTabConfigRequest{u("spieler.csv"), false, false};
    });
    in << InputOf<ExcelTabConfigRequest>("Teams", [](DialogFiles&) {
        return ExcelTabConfigRequest{u("mannschaften.csv"), true, false};
    });
    in << InputOf<XmlExportCompRequest>("", [](DialogFiles&) {
        XmlExportCompRequest r;
        r.compTexts = {u("Herren Einzel (Vorrunde)"), u("Damen Doppel")};
        // The ids pair with the texts by index and skip 2, so an index taken for an id would show.
        r.compIds = {1, 3};
        return r;
    });
    // A source without competitions and classes.
    in << InputOf<ImportSourceRequest>("EmptySource", [](DialogFiles&) {
        ImportSourceRequest r;
        r.fileName = u("Leer.zorx");
        return r;
    });
    in << InputOf<ImportSourceRequest>("", [](DialogFiles&) {
        ImportSourceRequest r;
        r.fileName = u("Vorjahr.zorx");
        // Pairs with compIds by index: "Herren" has 0, "Herren Gruppe" 1 and "Damen" 2. The
        // leading tab sets the group entry apart from the two without one.
        r.compTexts = {u("Herren"), u("\tHerren Gruppe"), u("Damen")};
        r.compIds = {0, 1, 2};
        // Class texts and ids form a second pair of lists, independent of the competitions:
        // "Damen" is class 2 here and competition 2 above.
        r.classTexts = {u("Herren"), u("Damen")};
        r.classIds = {1, 2};
        return r;
    });
    in << InputOf<ImportControlRequest>("", [](DialogFiles&) {
        ImportControlRequest r;
        r.caption = IDS_TABLE_CLUBS;
        r.table = u("Clubs");
        r.id = 4;
        // Fields and values pair by index, and the value of the ID field repeats the id 4 set
        // above.
        r.fields = {u("ID"), u("Name")};
        r.values = {u("4"), u("TTC Neudorf")};
        return r;
    });
    in << InputOf<ImportOverwriteRequest>("", [](DialogFiles&) {
        ImportOverwriteRequest r;
        r.caption = IDS_TABLE_CLUBS;
        r.table = u("Clubs");
        r.field = u("Name");
        // The texts of existing and incoming appear again in the question below, and existing also
        // in the values of the row, so they have to be changed together.
        r.existing = u("TTC Neustadt");
        r.incoming = u("TTC Blau-Weiß Neustadt");
        r.offerNew = true;
        r.id = 1;
        r.fields = {u("ID"), u("Name")};
        r.values = {u("1"), u("TTC Neustadt")};
        r.question = u("\"TTC Neustadt\" im Feld \"Name\" durch \"TTC Blau-Weiß Neustadt\" ersetzen?");
        return r;
    });
    in << InputOf<ImportTourneyRequest>("", [](DialogFiles&) {
        // The second of the two federations is preset, so a preset that is not applied would show
        // as the first one.
        return ImportTourneyRequest{{u("Bayerischer Tischtennis-Verband"), u("Westdeutscher Tischtennis-Verband")},
                                    u("Westdeutscher Tischtennis-Verband"),
                                    ImportTourneyRequest::Update};
    });
    in << InputOf<XmlImportCompRequest>("", [](DialogFiles&) {
        XmlImportCompRequest r;
        // The texts differ in form: a class letter, a rating range in brackets, a plain name and a
        // mixed competition.
        r.texts = {u("Herren A Einzel"), u("Herren [1200 - 1500] Doppel"), u("Damen Einzel"), u("Erwachsene Mixed")};
        r.existing = {2};
        r.hasCompetitions = true;
        return r;
    });
    in << InputOf<SimCompRequest>("", [](DialogFiles&) {
        SimCompRequest r;
        // One competition takes four cells: name, class, a third text and a rating range. An empty
        // string holds the place of a missing cell.
        r.missing = {u("Herren A Einzel"), u("Herren"), QString(), u("1200 - 1500")};
        // The same four cells for each candidate, one after the other: eight cells give two
        // candidates. The first lacks the third cell, the second the rating range.
        r.similar = {u("Herren B Einzel"), u("Herren"), QString(),      u("0 - 1200"),
                     u("Herren C Einzel"), u("Herren"), u("Kreisliga"), QString()};
        // One id for each group of four cells in similar, so 7 goes with "Herren B Einzel" and 9
        // with "Herren C Einzel".
        r.similarIds = {7, 9};
        return r;
    });
    in << InputOf<CheckCompRequest>("", [](DialogFiles&) { return CheckCompRequest{}; });
    in << InputOf<ImportCompConfRequest>("Individual", [](DialogFiles& f) {
        ImportCompConfRequest r;
        r.doc = f.Individual();
        // Competition 1 exists in the individual and in the team file, so both entries use the
        // same id.
        r.compId = 1;
        return r;
    });
    in << InputOf<ImportCompConfRequest>("Team", [](DialogFiles& f) {
        ImportCompConfRequest r;
        r.doc = f.Teams();
        r.compId = 1;
        return r;
    });
    in << InputOf<TeamKindConfRequest>("", [](DialogFiles& f) {
        TeamKindConfRequest r;
        r.doc = f.Teams();
        return r;
    });
    in << InputOf<ImportTablesRequest>("", [](DialogFiles& f) {
        ImportTablesRequest r;
        // The target is a file into which no clubs, persons or competitions were inserted.
        r.doc = f.Empty();
        return r;
    });
    // Closing the team-building offer is "Nein".
    in << CancelledWith(InputOf<CallTeamBuildAssRequest>("", [](DialogFiles&) { return CallTeamBuildAssRequest{}; }),
                        IDNO);
    in << InputOf<NewNotImpPlayersRequest>("", [](DialogFiles&) {
        // Two lists of equal length; the second player stands next to an empty competition text.
        return NewNotImpPlayersRequest{{u("Herren Einzel"), QString()},
                                       {u("Bauer, Jonas (TTC Neustadt)"), u("Lang, Max (TSV Süd)")}};
    });
    in << InputOf<UnregPlayersRequest>("", [](DialogFiles&) {
        // The empty competition text is in the middle here, so an entry with a text follows one
        // without.
        return UnregPlayersRequest{{u("Herren Einzel"), QString(), u("Jungen 13 Einzel")},
                                   {u("Bauer, Jonas"), u("Lang, Max"), u("Sommer, Tim")}};
    });
    in << InputOf<CompParamRequest>("", [](DialogFiles&) {
        CompParamRequest r;
        // Seven cells describe a competition: name, class, a third text, lower and upper bound,
        // sex and start. The bounds 1000 and 1200 repeat the range in the name.
        r.program = {u("Herren [1000 - 1200] Einzel"),
                     u("Herren"),
                     QString(),
                     u("1000"),
                     u("1200"),
                     u("männlich"),
                     u("01.05.2026 10:00")};
        // Fourteen cells make two candidates of seven, though the lines break elsewhere: the
        // second begins at the second "Herren Einzel". The first candidate has the program's start
        // but the range 1200 to 1400; the second starts at 1400, has no upper bound and begins a
        // day later.
        r.candidates = {
            u("Herren Einzel"),    u("Herren"),          u("TTR-Klasse B"), u("1200"), u("1400"), u("männlich"),
            u("01.05.2026 10:00"), u("Herren Einzel"),   u("Herren"),       QString(), u("1400"), QString(),
            u("männlich"),         u("02.05.2026 09:30")};
        return r;
    });
    return in;
}

// Requests for setting up competitions, their entry fee and their rule set. The configuration
// request comes for an individual competition, a team competition and one without entries.
QList<DialogInput> CompetitionsInputs()
{
    QList<DialogInput> in;
    in << InputOf<ClassCompConfRequest>("Individual", [](DialogFiles& f) {
        ClassCompConfRequest r;
        r.doc = f.Individual();
        r.compId = 1;
        // Proposals and templates pair by index, so two names need two template values.
        r.proposals = {u("Herren Einzel"), u("HE")};
        r.templates = {0, 0};
        r.showApplyFurther = true;
        return r;
    });
    in << InputOf<ClassCompConfRequest>("Team", [](DialogFiles& f) {
        ClassCompConfRequest r;
        r.doc = f.Teams();
        r.compId = 1;
        // Has to be set along with the team document; the two individual entries leave it at its
        // default.
        r.team = true;
        r.proposals = {u("Herren")};
        r.templates = {0};
        return r;
    });
    in << InputOf<ClassCompConfRequest>("NoEntries", [](DialogFiles& f) {
        ClassCompConfRequest r;
        r.doc = f.Individual();
        // Competition 3 belongs to class 2, to which the script assigns no person.
        r.compId = 3;
        r.proposals = {u("Damen Einzel")};
        r.templates = {0};
        return r;
    });
    in << InputOf<EnterEntryFeeRequest>("", [](DialogFiles&) { return EnterEntryFeeRequest{u("12,50")}; });
    in << InputOf<SelectRuleSetRequest>("", [](DialogFiles&) {
        // The preset rule set is one of the two offered, and the text has to match that item.
        return SelectRuleSetRequest{{u("DTTB"), u("WTTV")}, u("DTTB")};
    });
    return in;
}

// Requests of the assistants that split or merge classes and competitions, each split once with
// players and once with nobody.
QList<DialogInput> AssistantInputs()
{
    QList<DialogInput> in;
    in << InputOf<ClassSplitRequest>("", [](DialogFiles& f) {
        ClassSplitRequest r;
        r.doc = f.Individual();
        // Class 1 has the eight persons of the individual file, while class 2 in the next entry
        // has none.
        r.classID = 1;
        return r;
    });
    in << InputOf<ClassSplitRequest>("NoPlayers", [](DialogFiles& f) {
        ClassSplitRequest r;
        r.doc = f.Individual();
        r.classID = 2;
        return r;
    });
    in << InputOf<CompSplitRequest>("NoEntries", [](DialogFiles& f) {
        CompSplitRequest r;
        r.doc = f.Individual();
        // Neither competition 3 nor its class 2 has anybody, so there is nothing to split by
        // either route.
        r.compID = 3;
        return r;
    });
    in << InputOf<CompSplitRequest>("", [](DialogFiles& f) {
        CompSplitRequest r;
        r.doc = f.Individual();
        // The script writes no CompPlayers rows for competition 1; its players come from class 1.
        // This entry therefore covers a split of players taken from the class.
        r.compID = 1;
        return r;
    });
    for (bool classes : {true, false}) {
        in << InputOf<PutTogetherRequest>(classes ? "Classes" : "Competitions", [classes](DialogFiles&) {
            PutTogetherRequest r;
            r.classes = classes;
            // The first group is a subset of the second: "Damen", id 3, occurs in the other lists
            // alone. Each group has its own proposal, so a switch between them would change the
            // names offered.
            r.sameIds = {1, 2};
            r.sameNames = {u("Herren"), u("Herren B")};
            r.sameProposal = u("Herren");
            r.otherIds = {1, 2, 3};
            r.otherNames = {u("Herren"), u("Herren B"), u("Damen")};
            r.otherProposal = u("Offene Klasse");
            // Refers to the ids and not to list positions: 1 is "Herren", the text also preset as
            // the name.
            r.checkedIds = {1};
            r.name = u("Herren");
            return r;
        });
    }
    return in;
}

// Requests around the draw, from round counts and settings to the Swiss check and blocked tables.
// Most carry plain numbers; the groups request and the Swiss check need live objects which
// DialogFiles builds and owns.
QList<DialogInput> DrawInputs()
{
    QList<DialogInput> in;
    in << InputOf<RoundCountRequest>("", [](DialogFiles&) { return RoundCountRequest{QString(), 3, 1, 7}; });
    in << InputOf<RoundCountRequest>("Groups", [](DialogFiles&) {
        return RoundCountRequest{u("Alle Gruppen"), 3, 1, 5};
    });
    in << InputOf<SettingListRequest>("", [](DialogFiles& f) {
        SettingListRequest r;
        r.doc = f.Individual();
        r.compID = 2;
        r.playMode = PLAY_MODE_KO;
        r.minCount = 1;
        // Equals the number of entries written for competition 2, and the count of 4 lies within 1
        // to 8.
        r.maxCount = 8;
        r.count = 4;
        return r;
    });
    in << InputOf<SettingListRequest>("NoEntries", [](DialogFiles& f) {
        SettingListRequest r;
        r.doc = f.Individual();
        r.compID = 3;
        r.playMode = PLAY_MODE_KO;
        r.minCount = 0;
        // With no entries in competition 3 the whole range shrinks to zero, and the count has to
        // be zero as well.
        r.maxCount = 0;
        r.count = 0;
        return r;
    });
    in << InputOf<GroupsRequest>("", [](DialogFiles& f) {
        GroupsRequest r;
        // The field belongs to the draw board inside f. The first call builds the board and
        // selects competition 1; the result can be null if the file does not open.
        r.field = f.GroupField();
        r.nextPlayMode = PLAY_MODE_KO;
        return r;
    });
    for (bool fixed : {false, true}) {
        in << InputOf<ExchangeRoundsRequest>(fixed ? "Fixed" : "Chosen", [fixed](DialogFiles&) {
            // The third value moves with the flag: 2 when the round can be chosen, 3 when it is
            // fixed, which is also the value after it.
            return ExchangeRoundsRequest{u("Herren B - Gruppe 1"), 1, fixed ? 3 : 2, 3, fixed};
        });
    }
    // The end code is the Swiss draw's: closed without a draw.
    in << CancelledWith(
        InputOf<SwissRoundCheckRequest>("", [](DialogFiles& f) { return SwissRoundCheckRequest{f.SwissCheck()}; }),
        kSwissDialogClosed);
    in << InputOf<NumberRequest>(
        "TopPlayers", [](DialogFiles&) { return NumberRequest{NumberRequest::TopPlayers, 2, 0, 8, -1, QString()}; });
    in << InputOf<NumberRequest>(
        "SwissRounds", [](DialogFiles&) { return NumberRequest{NumberRequest::SwissRounds, 5, 1, 7, 0, QString()}; });
    in << InputOf<NumberRequest>("QualifiedPlayers", [](DialogFiles&) {
        // The one number request here that carries a competition name; the two before pass an
        // empty text.
        return NumberRequest{NumberRequest::QualifiedPlayers, 4, 1, 8, -1, u("Herren Einzel")};
    });
    in << InputOf<MaxShownRanksRequest>("", [](DialogFiles&) { return MaxShownRanksRequest{}; });
    in << InputOf<zor::timeplan::InsertTimesRequest>("", [](DialogFiles&) {
        return zor::timeplan::InsertTimesRequest{u("Sa 09:00"), u("Sa 10:00"), 25, {}};
    });
    for (const bool timePlan : {true, false}) {
        in << InputOf<gamelist::BlockTablesRequest>(timePlan ? "TimePlan" : "Games", [timePlan](DialogFiles&) {
            gamelist::BlockTablesRequest r;
            r.timePlan = timePlan;
            r.tables = {1, 2, 3, 4, 5, 6};
            // Taken and blocked tables are both drawn from the list above and do not overlap,
            // which leaves 1, 3, 4 and 6 open.
            r.taken = {2};
            r.blocked = {5};
            return r;
        });
    }
    return in;
}

// Printing requests. Page setup and print setup take key, flags and title command from the
// program's own table of print functions, so they stay in step with it.
QList<DialogInput> PrintingInputs()
{
    using namespace zor::printing;
    QList<DialogInput> in;
    in << InputOf<PageSetupRequest>("", [](DialogFiles&) {
        // The result is used at once, so ID_PP_PARTICIPANTS has to remain a command that the
        // lookup finds.
        const PrintFunction* function = FindPrintFunction(ID_PP_PARTICIPANTS);
        PageSetupRequest r;
        r.key = function->Key();
        r.flags = int(function->flags);
        r.titleCommand = int(function->titleCommand);
        return r;
    });
    in << InputOf<PrintSetupRequest>("", [](DialogFiles&) {
        const PrintFunction* function = FindPrintFunction(ID_PP_PARTICIPANTS);
        PrintSetupRequest r;
        r.key = function->Key();
        r.flags = int(function->flags);
        r.titleCommand = int(function->titleCommand);
        // The range from 1 to 3 covers all three pages; both ends have to stay within this number.
        r.pages = 3;
        r.fromPage = 1;
        r.toPage = 3;
        return r;
    });
    in << InputOf<PrinterPropertiesRequest>("", [](DialogFiles&) {
        PrinterPropertiesRequest r;
        r.printer = QStringLiteral("Buero");
        // One option with two choices. Its current value "None" names a choice by key and not by
        // the displayed text "Aus", so it has to match the first string of one of the inner pairs.
        r.options = {{QStringLiteral("Duplex"),
                      QStringLiteral("Beidseitig"),
                      QStringLiteral("None"),
                      {{QStringLiteral("None"), QStringLiteral("Aus")},
                       {QStringLiteral("DuplexNoTumble"), QStringLiteral("Lange Kante")}},
                      {}}};
        return r;
    });
    in << InputOf<PrintFuncSelectRequest>("", [](DialogFiles&) {
        PrintFuncSelectRequest r;
        // The names are derived from command ids, so this list needs no copy of the program's
        // texts.
        r.functions = OfferedFunctionNames({cmd::PrintRefereePaper, cmd::PrintMatchLists, cmd::PrintMatchResults});
        return r;
    });
    return in;
}

// Requests about games, from result entry to printing and team matches. The game ids belong to the
// file of Games(), the team and match ids to that of Teams(), so document and id have to be
// changed together.
QList<DialogInput> GamesInputs()
{
    QList<DialogInput> in;
    in << InputOf<OtherComputerWritingRequest>("", [](DialogFiles&) {
        return OtherComputerWritingRequest{
            u("Die Turnierdatei wird gerade von einem anderen Computer geändert; das Ergebnis '3 : 1' ist noch "
              "nicht gespeichert. Erneut versuchen?\n\nBei \"Abbrechen\" bleibt die Eingabe erhalten.")};
    });
    in << InputOf<CompetitionChoiceRequest>("", [](DialogFiles& f) {
        CompetitionChoiceRequest r;
        r.doc = f.Games();
        r.texts = {u("Damen A")};
        r.ids = {1};
        return r;
    });
    in << InputOf<CompetitionChoiceRequest>("EmptyFile", [](DialogFiles& f) {
        CompetitionChoiceRequest r;
        // Texts and ids are left empty along with the file, so the request agrees with its
        // document.
        r.doc = f.Empty();
        return r;
    });
    in << InputOf<gameprint::PrintOptionsRequest>("Individual", [](DialogFiles&) {
        gameprint::PrintOptionsRequest r;
        // The template decides which options dialog opens: referee papers here, match sheets in
        // the Team entry, which also sets two more flags.
        r.templateId = IDD_GP_REFEREE_OPTIONS;
        r.unprintedCallable = true;
        return r;
    });
    in << InputOf<gameprint::PrintOptionsRequest>("Team", [](DialogFiles&) {
        gameprint::PrintOptionsRequest r;
        r.templateId = IDD_GP_SHEET_OPTIONS;
        r.beforePrinting = true;
        r.unprintedCallable = true;
        r.selectedFinished = true;
        return r;
    });
    in << InputOf<gameprint::BlankPlaySystemRequest>("", [](DialogFiles&) {
        gameprint::BlankPlaySystemRequest r;
        r.names = {u("Paarkreuz-System"), u("Bundessystem")};
        // Names and codes pair by index, and the preset code 8 selects the first name. The codes
        // are not list positions.
        r.codes = {8, 3};
        r.code = 8;
        return r;
    });
    // A game on its table, a group game shown side 2 first, the final without its players yet.
    for (const auto& [variant, game, secondFirst] :
         {std::tuple{"OnTable", 1001L, false}, std::tuple{"GroupSwapped", 2001L, true},
          std::tuple{"OpenFinal", 1003L, false}}) {
        in << InputOf<ResultDialogRequest>(variant, [game, secondFirst](DialogFiles& f) {
            // The three loop values reach the function by value, since it runs after the loop.
            // Capturing structured bindings by name like this needs C++20.
            ResultDialogRequest r;
            r.doc = f.Games();
            r.gameID = game;
            r.secondSideFirst = secondFirst;
            return r;
        });
    }
    // A game waiting for a table, and one moved from its table to another.
    for (const auto& [variant, game] : {std::pair{"Waiting", 1002L}, std::pair{"OnTable", 1001L}}) {
        in << InputOf<CallingDialogRequest>(variant, [game](DialogFiles& f) {
            // The pairs in the loop's list need one common type: the L suffix makes both ids long,
            // and the deduced pair turns each literal into a const char pointer, whatever its
            // length.
            CallingDialogRequest r;
            r.doc = f.Games();
            r.gameID = game;
            return r;
        });
    }
    // A team match with its line-ups, and one without any.
    for (const auto& [variant, match] : {std::pair{"LineUps", 100L}, std::pair{"NoLineUps", 101L}}) {
        in << InputOf<MatchSheetRequest>(variant, [match](DialogFiles& f) {
            MatchSheetRequest r;
            r.doc = f.Teams();
            r.teamMatchID = match;
            // True for match 100, which has line-ups, and false for 101, so the two entries also
            // cover both states of the delete offer.
            r.offerDelete = match == 100;
            return r;
        });
    }
    in << InputOf<TeamLineupRequest>("", [](DialogFiles& f) {
        TeamLineupRequest r;
        r.doc = f.Teams();
        r.teamID = 1;
        r.playSystem = 8;
        // Index and count place team 1 in a walk over two teams; the NoPlayers entry leaves both
        // at their defaults.
        r.index = 1;
        r.count = 2;
        return r;
    });
    // A new team that has nobody yet.
    in << InputOf<TeamLineupRequest>("NoPlayers", [](DialogFiles& f) {
        TeamLineupRequest r;
        r.doc = f.Teams();
        r.teamID = 3;
        r.playSystem = 8;
        return r;
    });
    // Match 102 comes in addition to the two used for the match sheet, to cover a team match that
    // is already on a table.
    for (const auto& [variant, match] :
         {std::pair{"LineUps", 100L}, std::pair{"NoLineUps", 101L}, std::pair{"OnTable", 102L}}) {
        in << InputOf<TeamMatchCallRequest>(variant, [match](DialogFiles& f) {
            TeamMatchCallRequest r;
            r.doc = f.Teams();
            r.teamMatchID = match;
            return r;
        });
    }
    return in;
}

// The certificate form's example view: samples, and values of an entry with the lists shown.
QList<DialogInput> CertificateFormInputs()
{
    QList<DialogInput> in;
    in << InputOf<DocFormExampleRequest>("Samples", [](DialogFiles& f) {
        // Sets the document alone; value source and keys keep their defaults, in contrast to the
        // TeamEntry request.
        DocFormExampleRequest r;
        r.doc = f.Individual();
        return r;
    });
    in << InputOf<DocFormExampleRequest>("TeamEntry", [](DialogFiles& f) {
        DocFormExampleRequest r;
        r.doc = f.Teams();
        // The source and both keys belong together: this entry sets all three so that the view has
        // a given entry of the team file to show.
        r.valueSource = 1;
        r.firstKey = 1;
        r.secondKey = 1;
        return r;
    });
    return in;
}

}  // namespace

// The one way to the lists above. A request added to an existing function shows up by itself,
// while a new function also has to be added to the sum.
const QList<DialogInput>& AllDialogInputs()
{
    // A static local is set up once, on the first call, and from C++11 on also when threads race
    // for it. The reference therefore stays valid between calls, and the order of the entries
    // follows the order of the terms.
    static const QList<DialogInput> inputs = ShellInputs() + PlayersInputs() + ClubsInputs() + TournamentInputs() +
                                             ExchangeInputs() + CompetitionsInputs() + AssistantInputs() +
                                             DrawInputs() + PrintingInputs() + GamesInputs() + CertificateFormInputs();
    return inputs;
}

}  // namespace everydlg
