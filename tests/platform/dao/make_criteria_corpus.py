#!/usr/bin/env python3
"""Builds the criteria corpus of the database layer's tests.

Writes, beside this script:
  fixture.sql           the fixture tables and rows (Jet types as declared types)
  fixture_queries.txt   the fixture's stored queries in Jet SQL (name, tab, SQL)
  criteria_corpus.txt   every criteria and sort text the program writes, with
                        the rows it must select (computed here by a small Jet
                        evaluator of its own, independent of the C++ layer)

Run it again after changing the fixture or the list; the C++ test only reads
the files. Deterministic: the same output every time.
"""

import functools
import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------
# Schema: (name, type) with types L Long, I Integer, B Yes/No, D Date, T<n> Text

def fields(text):
    out = []
    for part in text.split():
        name, t = part.split(':')
        out.append((name, t))
    return out

MATCH = fields(
    "ID:L SubCompID:L Round:I MatchNum:I RefID1:L RefID2:L Table1:L Table2:L WinnerMatchID:L "
    "LooserMatchID:L Priority:L Printed:B ResultWon:I ResultLost:I " +
    " ".join("Set%dWon:I Set%dLost:I" % (i, i) for i in range(1, 8)) +
    " SetsWon:I SetsLost:I SetPtsWon:I SetPtsLost:I StartTime:D PlannedTable1:L PlannedTable2:L "
    "TeamMatchID:L TeamSelectionID1:L TeamSelectionID2:L OnlyForTourney:B OnlyForClickTT:B "
    "ExchangeTeamAB:B ResultTakenOver:B")

ENTRANT = fields(
    "ID:L Name:T50 PreName:T50 ClubID:L ClubID2:L BirthDate:D ClassID:L DoublePartnerID:L "
    "DoubleClassID:L MixedPartnerID:L MixedClassID:L Announced:B Present:B Paid:B Active:I "
    "TTRValue:I LicenseNum:T20 InternalNum:T20 Sex:I StartNum:I TextField:T255 TeamID:L "
    "TeamSelectionID:L TeamLetter:T5 MultiStart:B PlaysSingle:B PlaysDouble:B PlaysMixed:B "
    "OnSingleWaitingList:B OnDoubleWaitingList:B OnMixedWaitingList:B Utf8Replacement:T50 "
    "Organizer:T50")

ENTRY = fields(
    "ID:L Name:T100 PartID1:L PartID2:L CompID:L SubCompID:L Position:I Rank:I "
    "GamesOrPointsWon:I GamesOrPointsLost:I SetsOrGamesWon:I SetsOrGamesLost:I BallsOrSetsWon:I "
    "BallsOrSetsLost:I DirGamesOrPointsCpWon:I DirGamesOrPointsCpLost:I DirSetsOrGamesCpWon:I "
    "DirSetsOrGamesCpLost:I DirBallsOrSetsCpWon:I DirBallsOrSetsCpLost:I RankCode:I TTRValue:I "
    "Present:B PlayerID:T30 Registered:B Qualified:B FineRankCode:I CompareFlags:I HasGivenUp:B "
    "SetPosition:I PrevGroupNum:I PrevGroupRank:I PrevGroupPos:I TeamBallsWon:I TeamBallsLost:I "
    "DirTeamBallsCpWon:I DirTeamBallsCpLost:I RandomCode:I OnWaitingList:B PrevRankOffset:I")

SCHEMA = {
    "Classes": fields(
        "ID:L Name:T50 GroupCode:I Stage:I SingleCompetition:B DoubleCompetition:B "
        "MixedCompetition:B LowerDate:D UpperDate:D TTRMin:I TTRMax:I Sex:I Age:I"),
    "Clubs": fields("ID:L Name:T80 City:T40 District:T40 Region:T40 Federation:T12 ClubNum:T12 ShortName:T40"),
    "Districts": fields("ID:L District:T40"),
    "Regions": fields("ID:L Region:T40"),
    "Persons": ENTRANT,
    "Teams": ENTRANT,
    "Competitions": fields(
        "ID:L Name:T100 ClassID:L ClassID2:L CompType:I PlayMode:I TeamPlaySystem:I RoundCnt:I "
        "WinSets:I TakeOverResults:B ParticipCnt:I GroupCnt:I NextCompID:L Status:I NextPlayMode:I "
        "NextWinSets:I NextGroupCnt:I LooserRounds:B LooserCompIDList:T100 Match3rdRank:B "
        "NextMatch3rdRank:B MatchesForRanks:I NextMatchesForRanks:I TopPlayersQualified:B "
        "RankOffset:I PrevOffset:I StartDate:D Abbreviation:T20 CreatedByTimeplan:B PowerClass:T20 "
        "AgeGroup:T40 TTRFrom:T10 TTRTo:T10 EndTime:D AgeFrom:T10 AgeTo:T10 Sex:T10 EntryFee:T10 "
        "PrelimPlayMode:T80 FinalPlayMode:T80 CommonName:T60 TourneyStage:I TourneyStageText:T20 "
        "PartCompetition:T20 MaxParticipCnt:I DevWinSetsCnt:I DevWinSetsFromRnd:I NextRoundCnt:I"),
    "SubCompetitions": fields(
        "ID:L Name:T50 CompID:L GroupNum:I ParticipCnt:I Status:I WinnerCnt:I LooserCnts:T50 "
        "FieldSize:I FirstPlace:I RefSubCompID:L PrevGrpSize:I RoundCnt:I"),
    "CompPlayers": ENTRY,
    "CompTeams": ENTRY,
    "Games": MATCH,
    "TeamMatches": MATCH,
    "TeamSelections": fields(
        "ID:L " + " ".join("Single%d_ID:L" % i for i in range(1, 7)) + " " +
        " ".join("Double%d_ID1:L Double%d_ID2:L" % (i, i) for i in range(1, 6)) + " TeamID:L"),
    "TeamPlaySystems": fields("ID:L Name:T50 PlayerCnt:I DoubleCnt:I MixedCnt:I FemaleCnt:I FemDblCnt:I"),
    "TeamGamesSequences": fields(
        "ID:L TeamPlaySystem:L GameNum:I GameTypeNum:I PosNumA:I PosNumB:I GameTypeText:T20 "
        "PosTextA:T10 PosTextB:T10"),
    "Tables": fields("TableNum:L MatchID:L Blocked:B Disabled:B"),
}

def declared(t):
    return {"L": "LONG", "I": "SHORT", "B": "YESNO", "D": "DATETIME"}.get(t) or \
        "TEXT(%s) COLLATE ZORTEXT" % t[1:]

# ---------------------------------------------------------------------------
# Dates as OLE Automation dates

def ole(y, m, d):
    import datetime
    return float((datetime.date(y, m, d) - datetime.date(1899, 12, 30)).days)

# ---------------------------------------------------------------------------
# Fixture rows

rnd = random.Random(1031)

def maybe(value, p_null=0.25):
    return None if rnd.random() < p_null else value

def yn(p_yes=0.5):
    return -1 if rnd.random() < p_yes else 0

ROWS = {}

ROWS["Classes"] = [
    dict(ID=100001, Name="Herren A", GroupCode=0, Stage=1, SingleCompetition=-1, DoubleCompetition=-1,
         MixedCompetition=0, LowerDate=None, UpperDate=None, TTRMin=1500, TTRMax=None, Sex=0, Age=None),
    dict(ID=100002, Name="Herren B", GroupCode=0, Stage=2, SingleCompetition=-1, DoubleCompetition=0,
         MixedCompetition=-1, LowerDate=None, UpperDate=None, TTRMin=None, TTRMax=1500, Sex=None, Age=None),
    dict(ID=100003, Name="Damen", GroupCode=1, Stage=1, SingleCompetition=-1, DoubleCompetition=-1,
         MixedCompetition=-1, LowerDate=None, UpperDate=None, TTRMin=None, TTRMax=None, Sex=1, Age=None),
    dict(ID=100004, Name="Jungen 15", GroupCode=2, Stage=1, SingleCompetition=-1, DoubleCompetition=-1,
         MixedCompetition=0, LowerDate=ole(2010, 1, 1), UpperDate=ole(2014, 12, 31), TTRMin=None,
         TTRMax=None, Sex=0, Age=15),
    dict(ID=100005, Name="Jungen 13", GroupCode=2, Stage=2, SingleCompetition=0, DoubleCompetition=0,
         MixedCompetition=0, LowerDate=ole(2012, 1, 5), UpperDate=ole(2014, 12, 31), TTRMin=None,
         TTRMax=None, Sex=0, Age=13),
    dict(ID=100006, Name="Mädchen 15", GroupCode=3, Stage=1, SingleCompetition=-1, DoubleCompetition=0,
         MixedCompetition=-1, LowerDate=ole(2010, 1, 1), UpperDate=None, TTRMin=None, TTRMax=None, Sex=1,
         Age=15),
    dict(ID=100007, Name="Senioren 40", GroupCode=4, Stage=1, SingleCompetition=-1, DoubleCompetition=-1,
         MixedCompetition=-1, LowerDate=None, UpperDate=ole(1985, 12, 31), TTRMin=None, TTRMax=None,
         Sex=2, Age=40),
    dict(ID=300001, Name="Herren C", GroupCode=0, Stage=3, SingleCompetition=-1, DoubleCompetition=-1,
         MixedCompetition=0, LowerDate=None, UpperDate=None, TTRMin=None, TTRMax=1300, Sex=0, Age=None),
    dict(ID=100008, Name="Herren A [2]", GroupCode=0, Stage=1, SingleCompetition=-1, DoubleCompetition=0,
         MixedCompetition=0, LowerDate=None, UpperDate=None, TTRMin=1500, TTRMax=None, Sex=0, Age=None),
    dict(ID=300002, Name="Minis", GroupCode=10, Stage=1, SingleCompetition=-1, DoubleCompetition=0,
         MixedCompetition=0, LowerDate=ole(2016, 1, 1), UpperDate=None, TTRMin=None, TTRMax=None, Sex=None,
         Age=8),
]

ROWS["Clubs"] = [
    dict(ID=100001, Name="TTC Köln-Süd", City="Köln", District="Köln", Region="Mittelrhein", Federation="WTTV",
         ClubNum="101", ShortName="TTC Köln"),
    dict(ID=100002, Name="TSV Aachen", City="Aachen", District="Aachen", Region="Mittelrhein", Federation="WTTV",
         ClubNum="102", ShortName=None),
    dict(ID=100003, Name="SV Österfeld", City="Österfeld", District="Essen", Region="Ruhr", Federation="WTTV",
         ClubNum="201", ShortName="SVÖ"),
    dict(ID=100004, Name="DJK Bonn", City="Bonn", District="Bonn", Region="Mittelrhein", Federation="WTTV",
         ClubNum="103", ShortName=None),
    dict(ID=100005, Name="TTV Übach", City="Übach", District="Aachen", Region="Mittelrhein", Federation="WTTV",
         ClubNum="104", ShortName="Übach"),
    dict(ID=100006, Name="SC Münster", City="Münster", District="Münster", Region="Münsterland",
         Federation="WTTV", ClubNum="301", ShortName=None),
    dict(ID=300001, Name="TuS Essen", City="Essen", District="Essen", Region="Ruhr", Federation="WTTV",
         ClubNum="202", ShortName=None),
]

ROWS["Districts"] = [dict(ID=100001 + i, District=d) for i, d in enumerate(["Köln", "Aachen", "Essen", "Bonn", "Münster"])]
ROWS["Regions"] = [dict(ID=100001 + i, Region=r) for i, r in enumerate(["Mittelrhein", "Ruhr", "Münsterland"])]

LAST = ["Müller", "Meier", "Schmidt", "Özdemir", "O'Neill", "Becker", "Weiß", "Zimmermann", "Adler",
        "Ärger", "Lange", "Krüger", "Fischer", "Wagner", "Hoffmann", "Schulz"]
FIRST = ["Anna", "Ben", "Clara", "Dennis", "Eva", "Felix", "Greta", "Hans", "Ida", "Jan", "Lena",
         "Max", "Nina", "Otto", "Paul", "Zoe"]

def entrants(first_id, count, teams=False):
    rows = []
    classes = [100001, 100002, 100003, 100004, 100006, 300001]
    clubs = [c["ID"] for c in ROWS["Clubs"]]
    for i in range(count):
        rid = first_id + i
        r = {}
        for name, t in ENTRANT:
            r[name] = None
        r["ID"] = rid
        if teams:
            r["Name"] = ["TTC Köln", "TSV Aachen", "SV Österfeld", "DJK Bonn", "TuS Essen", "SC Münster"][i % 6]
            r["TeamLetter"] = "ABC"[i % 3] if i % 4 else None
        else:
            r["Name"] = LAST[i % len(LAST)]
            r["PreName"] = FIRST[(i * 7) % len(FIRST)] if i % 9 else ""
        r["ClubID"] = clubs[(i * 3) % len(clubs)]
        r["ClubID2"] = maybe(clubs[(i * 5 + 1) % len(clubs)], 0.6)
        r["BirthDate"] = maybe(ole(1980 + (i * 3) % 36, 1 + i % 12, 1 + (i * 5) % 28), 0.2)
        r["ClassID"] = maybe(classes[i % len(classes)], 0.1)
        r["DoublePartnerID"] = maybe(first_id + (i + 1) % count, 0.5)
        r["DoubleClassID"] = maybe(classes[(i + 2) % len(classes)], 0.6)
        r["MixedPartnerID"] = maybe(first_id + (i + 3) % count, 0.6)
        r["MixedClassID"] = maybe(classes[(i + 1) % len(classes)], 0.6)
        for b in ["Announced", "Present", "Paid", "MultiStart", "PlaysSingle", "PlaysDouble", "PlaysMixed"]:
            r[b] = yn(0.6)
        for b in ["OnSingleWaitingList", "OnDoubleWaitingList", "OnMixedWaitingList"]:
            r[b] = yn(0.25)
        r["Active"] = rnd.choice([0, 0, 0, 1, 2, None])
        r["TTRValue"] = maybe(1000 + (i * 137) % 900, 0.15)
        r["LicenseNum"] = maybe("L%03d" % (i * 7 % 50), 0.2)
        r["InternalNum"] = maybe("NU%05d" % (i * 31), 0.2)
        r["Sex"] = maybe(i % 2, 0.1)
        r["StartNum"] = i + 1
        r["TextField"] = maybe("Bemerkung %d" % i, 0.7)
        r["TeamID"] = None if teams else maybe(200001 + i % 4, 0.5)
        r["TeamSelectionID"] = maybe(100001 + i % 3, 0.7)
        r["Organizer"] = maybe("Verband", 0.8)
        rows.append(r)
    return rows

ROWS["Persons"] = entrants(100001, 24)
ROWS["Persons"][5]["Name"] = "müller"          # same name, other case
ROWS["Persons"][5]["PreName"] = "Anna"
ROWS["Persons"][11]["Name"] = "Muller"         # no umlaut: another name
ROWS["Teams"] = entrants(200001, 8, teams=True)

ROWS["Competitions"] = []
COMP_SPECS = [
    # id, name, class, class2, type, mode, common, stage, stagetext, part, status, next, loosers
    (100001, "Herren A Einzel (Vorrunde)", 100001, None, 0, 1, "Herren A Einzel", 1, "Vorrunde", "", 2, 100002, "100003;"),
    (100002, "Herren A Einzel (Endrunde)", 100001, None, 0, 0, "Herren A Einzel", 2, "Endrunde", "", None, None, None),
    (100003, "Herren A Einzel (9.-16. Platz)", 100001, None, 0, 0, "Herren A Einzel", 2, "", "9.-16. Platz", None, None, ""),
    (100004, "Herren A Doppel", 100001, None, 1, 0, "Herren A Doppel", 1, "", "", 1, None, None),
    (100005, "Mixed", 100002, 100003, 2, 2, "Mixed", 1, "", "", None, None, None),
    (100006, "Damen Einzel", 100003, None, 0, 3, "Damen Einzel", None, "", None, 2, None, None),
    (100007, "Jungen 15 Einzel", 100004, None, 0, 1, "Jungen 15 Einzel", 1, "", "", None, None, "100008;100009;"),
    (100008, "Jungen 15 Einzel (Trostrunde)", 100004, None, 0, 0, "Jungen 15 Einzel", 2, "", "Trostrunde", None, None, None),
    (100009, "Jungen 15 Einzel (5.-8. Platz)", 100004, None, 0, 0, "Jungen 15 Einzel", 2, "", "5.-8. Platz", None, None, None),
    (300001, "Herren C Mannschaft", 300001, None, 3, 1, "Herren C Mannschaft", 1, "", "", 2, None, None),
    (300002, "Mädchen 15 Einzel", 100006, 100004, 0, 0, "Mädchen 15 Einzel", 1, "", "", None, None, None),
]
for i, (cid, name, cls, cls2, ctype, mode, common, stage, stext, part, status, nxt, loos) in enumerate(COMP_SPECS):
    r = {n: None for n, t in SCHEMA["Competitions"]}
    r.update(ID=cid, Name=name, ClassID=cls, ClassID2=cls2, CompType=ctype, PlayMode=mode, CommonName=common,
             TourneyStage=stage, TourneyStageText=stext, PartCompetition=part, Status=status, NextCompID=nxt,
             LooserCompIDList=loos)
    r["TeamPlaySystem"] = 102 if ctype == 3 else maybe(0, 0.7)
    r["RoundCnt"] = 5 if mode == 3 else None
    r["WinSets"] = [3, 3, 2, 4][i % 4]
    r["TakeOverResults"] = yn(0.3)
    r["ParticipCnt"] = [13, 8, 8, 6, 10, 12, 9, 4, 4, 6, 7][i]
    r["GroupCnt"] = [3, None, 1, None, None, 1, 2, None, None, 2, 1][i]
    r["NextPlayMode"] = maybe(0, 0.6)
    r["LooserRounds"] = yn(0.3)
    r["Match3rdRank"] = yn(0.5)
    r["NextMatch3rdRank"] = yn(0.5)
    r["MatchesForRanks"] = maybe(i % 6, 0.3)
    r["TopPlayersQualified"] = yn(0.3)
    r["RankOffset"] = [None, 0, 8, None, 0, None, None, 8, 4, None, None][i]
    r["PrevOffset"] = maybe(0, 0.5)
    r["StartDate"] = maybe(ole(2024, 5, 10 + i % 3) + (9 + i % 5) / 24.0, 0.3)
    r["Abbreviation"] = "K%d" % (i + 1)
    r["CreatedByTimeplan"] = yn(0.2)
    r["PowerClass"] = ["A", "A", "A", "A", "B", None, "", None, None, "C", "A"][i]
    r["AgeGroup"] = ["Herren", "Herren", "Herren", "Herren", "Mixed", "Damen", "Jungen 15", "Jungen 15",
                     "Jungen 15", None, "Mädchen 15"][i]
    r["TTRFrom"] = maybe("1500", 0.6)
    r["TTRTo"] = maybe("", 0.5)
    r["EndTime"] = maybe(ole(2024, 5, 11), 0.7)
    r["AgeFrom"] = maybe("2010", 0.7)
    r["AgeTo"] = maybe("2014", 0.8)
    r["Sex"] = ["männlich", "männlich", "männlich", "männlich", "gemischt", "weiblich", "männlich", "männlich",
                "männlich", "männlich", "weiblich"][i]
    r["EntryFee"] = "8"
    r["MaxParticipCnt"] = maybe(16, 0.5)
    r["DevWinSetsCnt"] = maybe(4, 0.6)
    r["DevWinSetsFromRnd"] = r["DevWinSetsCnt"] and 4
    r["NextRoundCnt"] = None
    ROWS["Competitions"].append(r)

ROWS["SubCompetitions"] = []
SUB_SPECS = [
    # id, name, comp, group, first, ref
    (100001, "Gruppe 1", 100001, 1, None, None),
    (100002, "Gruppe 2", 100001, 2, None, None),
    (100003, "Gruppe 3", 100001, 3, None, None),
    (100004, "Hauptfeld", 100002, 0, 1, None),
    (100005, "Platz 5-8", 100002, None, 5, 100004),
    (100006, "Hauptfeld", 100004, None, None, None),
    (100007, "Gruppe 1", 100007, 1, None, None),
    (100008, "Gruppe 2", 100007, 2, None, None),
    (100009, "Platz 9-16", 100003, None, 9, 100004),
    (300001, "Gruppe 1", 300001, 1, None, None),
]
for i, (sid, name, comp, grp, first, ref) in enumerate(SUB_SPECS):
    ROWS["SubCompetitions"].append(dict(
        ID=sid, Name=name, CompID=comp, GroupNum=grp, ParticipCnt=[4, 5, 4, 8, 4, 6, 5, 4, 8, 3][i],
        Status=[2, 1, None, 2, None, 1, 2, None, None, 2][i], WinnerCnt=maybe(2, 0.4),
        LooserCnts=["1;", None, "", None, None, None, "1;2;", None, None, None][i],
        FieldSize=[None, None, None, 8, 4, 8, None, None, 8, None][i], FirstPlace=first, RefSubCompID=ref,
        PrevGrpSize=maybe(4, 0.6), RoundCnt=None))

def entries(first_id, count, team_table=False):
    rows = []
    comps = [100001, 100001, 100001, 100002, 100004, 100005, 100007, 100007, 300001]
    subs_by_comp = {}
    for s in ROWS["SubCompetitions"]:
        subs_by_comp.setdefault(s["CompID"], []).append(s["ID"])
    parts = [r["ID"] for r in (ROWS["Teams"] if team_table else ROWS["Persons"])]
    for i in range(count):
        r = {n: None for n, t in ENTRY}
        comp = comps[i % len(comps)]
        r["ID"] = first_id + i
        r["CompID"] = comp
        r["PartID1"] = parts[i % len(parts)]
        r["PartID2"] = None if team_table or comp not in (100004, 100005) else parts[(i + 5) % len(parts)]
        r["Name"] = "Eintrag %02d" % (i + 1) if i != 2 else "<Eintrag 03>"
        subs = subs_by_comp.get(comp)
        r["SubCompID"] = maybe(subs[i % len(subs)], 0.2) if subs else None
        r["Position"] = maybe(1 + i % 5, 0.25)
        r["Rank"] = maybe(1 + (i * 3) % 5, 0.35)
        for n in ["GamesOrPointsWon", "GamesOrPointsLost", "SetsOrGamesWon", "SetsOrGamesLost",
                  "BallsOrSetsWon", "BallsOrSetsLost", "TeamBallsWon", "TeamBallsLost"]:
            r[n] = maybe(rnd.randint(0, 9), 0.2)
        for n in ["DirGamesOrPointsCpWon", "DirGamesOrPointsCpLost", "DirSetsOrGamesCpWon", "DirSetsOrGamesCpLost",
                  "DirBallsOrSetsCpWon", "DirBallsOrSetsCpLost", "DirTeamBallsCpWon", "DirTeamBallsCpLost"]:
            r[n] = maybe(rnd.randint(0, 3), 0.6)
        r["RankCode"] = maybe(rnd.randint(0, 12), 0.3)
        r["FineRankCode"] = maybe(rnd.randint(0, 40), 0.3)
        r["TTRValue"] = maybe(1100 + (i * 91) % 800, 0.15)
        r["Present"] = yn(0.75)
        r["PlayerID"] = maybe("NU%05d" % (i * 31), 0.3) if i % 5 else "Zor%d" % (first_id + i)
        r["Registered"] = yn(0.5)
        r["Qualified"] = yn(0.3)
        r["CompareFlags"] = maybe(rnd.randint(0, 7), 0.5)
        r["HasGivenUp"] = yn(0.15)
        r["SetPosition"] = maybe(1 + i % 4, 0.6)
        r["PrevGroupNum"] = maybe(1 + i % 3, 0.4)
        r["PrevGroupRank"] = maybe(1 + (i * 2) % 4, 0.4)
        r["PrevGroupPos"] = maybe(1 + i % 4, 0.4)
        r["RandomCode"] = rnd.randint(0, 32767)
        r["OnWaitingList"] = yn(0.2)
        r["PrevRankOffset"] = maybe(0, 0.7)
        rows.append(r)
    return rows

ROWS["CompPlayers"] = entries(100001, 28)
ROWS["CompTeams"] = entries(200001, 10, team_table=True)

def matches(first_id, count, entry_ids, team_match_ids):
    rows = []
    subs = [100001, 100001, 100002, 100004, 100004, 100005, 100006, 100007, 100009]
    rounds = [1, 1, 2, 3, -1, -2, 101, 102, -101, 1, 2, 0, 99, -1, 1, -3, -102, 2]
    for i in range(count):
        r = {n: None for n, t in MATCH}
        r["ID"] = first_id + i
        r["SubCompID"] = subs[i % len(subs)]
        r["Round"] = rounds[i % len(rounds)]
        r["MatchNum"] = 1 + (i * 3) % 5
        r["RefID1"] = maybe(entry_ids[i % len(entry_ids)], 0.2)
        r["RefID2"] = maybe(entry_ids[(i + 3) % len(entry_ids)], 0.3)
        r["Table1"] = maybe(1 + i % 4, 0.75)
        r["Table2"] = maybe(5, 0.9)
        r["WinnerMatchID"] = maybe(first_id + (i + 2) % count, 0.5)
        r["LooserMatchID"] = maybe(first_id + (i + 5) % count, 0.7)
        r["Priority"] = rnd.choice([0, 0, 1, 2, 3, 4, 5, 6, None])
        r["Printed"] = yn(0.4)
        if rnd.random() < 0.6:
            r["ResultWon"] = rnd.randint(0, 3)
            r["ResultLost"] = rnd.randint(0, 3)
        elif rnd.random() < 0.3:
            r["ResultWon"] = rnd.randint(0, 3)
        for s in range(1, 8):
            if r["ResultWon"] is not None and s <= 3:
                r["Set%dWon" % s] = rnd.randint(0, 11)
                r["Set%dLost" % s] = maybe(rnd.randint(0, 11), 0.1)
        r["SetsWon"] = maybe(rnd.randint(0, 9), 0.6)
        r["SetsLost"] = maybe(rnd.randint(0, 9), 0.6)
        r["StartTime"] = maybe(ole(2024, 5, 10) + (10 + i % 8) / 24.0, 0.5)
        r["PlannedTable1"] = maybe(1 + i % 3, 0.6)
        r["TeamMatchID"] = maybe(team_match_ids[i % len(team_match_ids)], 0.6) if team_match_ids else None
        r["TeamSelectionID1"] = maybe(100001 + i % 3, 0.7)
        r["TeamSelectionID2"] = maybe(100002 + i % 2, 0.7)
        r["OnlyForTourney"] = yn(0.2)
        r["OnlyForClickTT"] = yn(0.2)
        r["ExchangeTeamAB"] = yn(0.2)
        r["ResultTakenOver"] = yn(0.2)
        rows.append(r)
    # Two matches without sides: a 0:0 and a 2:1 result.
    rows[-1].update(RefID1=None, RefID2=None, ResultWon=0, ResultLost=0)
    rows[-2].update(RefID1=None, RefID2=None, ResultWon=2, ResultLost=1)
    return rows

ROWS["TeamMatches"] = matches(200001, 12, [r["ID"] for r in ROWS["CompTeams"]], [])
ROWS["Games"] = matches(100001, 40, [r["ID"] for r in ROWS["CompPlayers"]], [r["ID"] for r in ROWS["TeamMatches"]])

ROWS["TeamSelections"] = []
for i in range(5):
    r = {n: None for n, t in SCHEMA["TeamSelections"]}
    r["ID"] = 100001 + i
    pids = [p["ID"] for p in ROWS["Persons"]]
    for s in range(1, 7):
        r["Single%d_ID" % s] = maybe(pids[(i * 4 + s) % len(pids)], 0.3)
    for dd in range(1, 6):
        if rnd.random() < 0.5:
            r["Double%d_ID1" % dd] = pids[(i + dd) % len(pids)]
            r["Double%d_ID2" % dd] = pids[(i + dd + 7) % len(pids)]
    r["Double1_ID1"] = [None, 0, 100003, None, 100007][i]
    r["TeamID"] = 200001 + i
    ROWS["TeamSelections"].append(r)

ROWS["TeamPlaySystems"] = [
    dict(ID=100, Name="Eigenes System", PlayerCnt=4, DoubleCnt=2, MixedCnt=0, FemaleCnt=0, FemDblCnt=0),
    dict(ID=102, Name="Damen-System", PlayerCnt=3, DoubleCnt=1, MixedCnt=0, FemaleCnt=3, FemDblCnt=1),
]
ROWS["TeamGamesSequences"] = [
    dict(ID=100001 + i, TeamPlaySystem=[100, 100, 100, 102, 102, 100][i], GameNum=i % 3 + 1,
         GameTypeNum=[1, 0, 0, 1, 0, 0][i], PosNumA=i % 2 + 1, PosNumB=(i + 1) % 2 + 1,
         GameTypeText=["Doppel", "Einzel", "Einzel", "D Doppel", "D Einzel", "Einzel"][i],
         PosTextA="A%d" % (i % 2 + 1), PosTextB="B%d" % ((i + 1) % 2 + 1))
    for i in range(6)]
ROWS["Tables"] = [
    dict(TableNum=1, MatchID=100003, Blocked=0, Disabled=0),
    dict(TableNum=2, MatchID=None, Blocked=0, Disabled=0),
    dict(TableNum=3, MatchID=None, Blocked=-1, Disabled=0),
    dict(TableNum=4, MatchID=None, Blocked=0, Disabled=-1),
    dict(TableNum=5, MatchID=100010, Blocked=-1, Disabled=0),
]

# ---------------------------------------------------------------------------
# Stored queries: Jet SQL for the layer, and the same joins computed here.

QUERIES = [
    ("PersonsEx",
     "SELECT Persons.*, Clubs.District, Clubs.Region, Classes.Name AS Class, Classes.GroupCode "
     "FROM (Persons LEFT JOIN Clubs ON Persons.ClubID = Clubs.ID) LEFT JOIN Classes ON Persons.ClassID = Classes.ID"),
    ("CompetitionsEx",
     "SELECT Competitions.*, Classes.Name AS ClassName, Classes.GroupCode, Classes.Stage, Classes.LowerDate, "
     "Classes.UpperDate, Classes.TTRMin, Classes.TTRMax, Classes.Sex AS SexCode, Classes.Age "
     "FROM Competitions LEFT JOIN Classes ON Competitions.ClassID = Classes.ID"),
    ("SubCompetitionsEx",
     "SELECT SubCompetitions.*, Competitions.PlayMode, Competitions.CompType, Competitions.GroupCnt, "
     "Competitions.MatchesForRanks, Competitions.NextMatchesForRanks "
     "FROM SubCompetitions LEFT JOIN Competitions ON SubCompetitions.CompID = Competitions.ID"),
    ("CompPlayersEx",
     "SELECT CompPlayers.*, SubCompetitions.GroupNum, Competitions.RankOffset, Competitions.Name AS CompName, "
     "Competitions.PlayMode FROM (CompPlayers LEFT JOIN SubCompetitions ON CompPlayers.SubCompID = "
     "SubCompetitions.ID) LEFT JOIN Competitions ON CompPlayers.CompID = Competitions.ID"),
    ("Games2",
     "SELECT Games.*, Competitions.Name AS CompName, SubCompetitions.Name AS SubName, SubCompetitions.CompID, "
     "SubCompetitions.GroupNum, Competitions.PlayMode, Competitions.TeamPlaySystem, SubCompetitions.ParticipCnt, "
     "Competitions.CompType, Competitions.Abbreviation, Competitions.Status, SubCompetitions.FirstPlace, "
     "SubCompetitions.FieldSize, Competitions.PrevOffset, Competitions.WinSets, Competitions.CommonName, "
     "Competitions.TourneyStage, Competitions.RankOffset, Competitions.TourneyStageText, "
     "Competitions.PartCompetition, Competitions.GroupCnt, Competitions.DevWinSetsCnt, "
     "Competitions.DevWinSetsFromRnd "
     "FROM (Games LEFT JOIN SubCompetitions ON Games.SubCompID = SubCompetitions.ID) "
     "LEFT JOIN Competitions ON SubCompetitions.CompID = Competitions.ID"),
    ("GamesEx",
     "SELECT Games2.*, E1.Name AS Name1, E2.Name AS Name2, P1.Active AS Active1, P2.Active AS Active2, "
     "P3.Active AS Active3, P4.Active AS Active4, "
     "(Nz(P1.Active, 0) <= 0 And Nz(P2.Active, 0) <= 0 And Nz(P3.Active, 0) <= 0 And Nz(P4.Active, 0) <= 0) "
     "AS Callable, (P1.MultiStart = Yes Or P2.MultiStart = Yes Or P3.MultiStart = Yes Or P4.MultiStart = Yes) "
     "AS CheckMultiStart "
     "FROM (((((Games2 LEFT JOIN CompPlayers AS E1 ON Games2.RefID1 = E1.ID) "
     "LEFT JOIN CompPlayers AS E2 ON Games2.RefID2 = E2.ID) "
     "LEFT JOIN Persons AS P1 ON E1.PartID1 = P1.ID) LEFT JOIN Persons AS P2 ON E1.PartID2 = P2.ID) "
     "LEFT JOIN Persons AS P3 ON E2.PartID1 = P3.ID) LEFT JOIN Persons AS P4 ON E2.PartID2 = P4.ID"),
    ("SingleRankList",
     "PARAMETERS CompIDNum Long; SELECT CompPlayers.ID, CompPlayers.Name, CompPlayers.PartID1, "
     "CompPlayers.PartID2, Persons.ClubID AS ClubID1, Persons.ClubID2, CompPlayers.Rank, CompPlayers.Position, "
     "SubCompetitions.GroupNum, CompPlayers.TTRValue, CompPlayers.Registered, CompPlayers.PlayerID "
     "FROM (CompPlayers LEFT JOIN Persons ON CompPlayers.PartID1 = Persons.ID) LEFT JOIN SubCompetitions ON "
     "CompPlayers.SubCompID = SubCompetitions.ID WHERE CompPlayers.CompID = [CompIDNum] And CompPlayers.Rank "
     "Is Not Null ORDER BY SubCompetitions.GroupNum, CompPlayers.Rank"),
]

def by_id(table):
    return {r["ID"]: r for r in ROWS[table]}

def left(row, table, key, prefix_fields, rename=None):
    ref = by_id(table).get(row.get(key)) if row.get(key) is not None else None
    out = {}
    for f in prefix_fields:
        out[(rename or {}).get(f, f)] = ref[f] if ref else None
    return out

def nz(v, d):
    return d if v is None else v

VIEWS = {}
VIEWS["PersonsEx"] = []
for p in ROWS["Persons"]:
    r = dict(p)
    r.update(left(p, "Clubs", "ClubID", ["District", "Region"]))
    r.update(left(p, "Classes", "ClassID", ["Name", "GroupCode"], {"Name": "Class"}))
    VIEWS["PersonsEx"].append(r)
VIEWS["CompetitionsEx"] = []
for c in ROWS["Competitions"]:
    r = dict(c)
    r.update(left(c, "Classes", "ClassID", ["Name", "GroupCode", "Stage", "LowerDate", "UpperDate", "TTRMin",
                                            "TTRMax", "Sex", "Age"], {"Name": "ClassName", "Sex": "SexCode"}))
    VIEWS["CompetitionsEx"].append(r)
VIEWS["SubCompetitionsEx"] = []
for s in ROWS["SubCompetitions"]:
    r = dict(s)
    r.update(left(s, "Competitions", "CompID", ["PlayMode", "CompType", "GroupCnt", "MatchesForRanks",
                                                "NextMatchesForRanks"]))
    VIEWS["SubCompetitionsEx"].append(r)
VIEWS["CompPlayersEx"] = []
for e in ROWS["CompPlayers"]:
    r = dict(e)
    r.update(left(e, "SubCompetitions", "SubCompID", ["GroupNum"]))
    r.update(left(e, "Competitions", "CompID", ["RankOffset", "Name", "PlayMode"], {"Name": "CompName"}))
    VIEWS["CompPlayersEx"].append(r)
VIEWS["Games2"] = []
for g in ROWS["Games"]:
    r = dict(g)
    sub = by_id("SubCompetitions").get(g["SubCompID"])
    comp = by_id("Competitions").get(sub["CompID"]) if sub else None
    for f, src, obj in [("CompName", "Name", comp), ("SubName", "Name", sub), ("CompID", "CompID", sub),
                        ("GroupNum", "GroupNum", sub), ("PlayMode", "PlayMode", comp),
                        ("TeamPlaySystem", "TeamPlaySystem", comp), ("ParticipCnt", "ParticipCnt", sub),
                        ("CompType", "CompType", comp), ("Abbreviation", "Abbreviation", comp),
                        ("Status", "Status", comp), ("FirstPlace", "FirstPlace", sub),
                        ("FieldSize", "FieldSize", sub), ("PrevOffset", "PrevOffset", comp),
                        ("WinSets", "WinSets", comp), ("CommonName", "CommonName", comp),
                        ("TourneyStage", "TourneyStage", comp), ("RankOffset", "RankOffset", comp),
                        ("TourneyStageText", "TourneyStageText", comp),
                        ("PartCompetition", "PartCompetition", comp), ("GroupCnt", "GroupCnt", comp),
                        ("DevWinSetsCnt", "DevWinSetsCnt", comp), ("DevWinSetsFromRnd", "DevWinSetsFromRnd", comp)]:
        r[f] = obj[src] if obj else None
    VIEWS["Games2"].append(r)
VIEWS["GamesEx"] = []
ENTRIES = by_id("CompPlayers")
PERSONS = by_id("Persons")
for g in VIEWS["Games2"]:
    r = dict(g)
    e1 = ENTRIES.get(g["RefID1"])
    e2 = ENTRIES.get(g["RefID2"])
    p = [PERSONS.get(e1["PartID1"]) if e1 else None, PERSONS.get(e1["PartID2"]) if e1 else None,
         PERSONS.get(e2["PartID1"]) if e2 else None, PERSONS.get(e2["PartID2"]) if e2 else None]
    r["Name1"] = e1["Name"] if e1 else None
    r["Name2"] = e2["Name"] if e2 else None
    for k in range(4):
        r["Active%d" % (k + 1)] = p[k]["Active"] if p[k] else None
    r["Callable"] = -1 if all(nz(x["Active"] if x else None, 0) <= 0 for x in p) else 0
    ms = [None if x is None or x["MultiStart"] is None else (x["MultiStart"] == -1) for x in p]
    # Jet's Or over nulls: true when one is true, null when none is true and one is null.
    r["CheckMultiStart"] = -1 if any(m is True for m in ms) else (None if any(m is None for m in ms) else 0)
    VIEWS["GamesEx"].append(r)

VIEW_TYPES = {
    "PersonsEx": dict(SCHEMA["Persons"], District="T40", Region="T40", Class="T50", GroupCode="I"),
}

# ---------------------------------------------------------------------------
# The oracle: Jet expressions evaluated in Python.

class JetError(Exception):
    pass

TOKEN = re.compile(r"""\s*(?:
    (?P<num>\d+(?:\.\d+)?) |
    (?P<name>[A-Za-z_\u00c0-\u024f][A-Za-z0-9_\u00c0-\u024f]*) |
    \[(?P<bracket>[^\]]*)\] |
    '(?P<sq>(?:[^']|'')*)' |
    "(?P<dq>(?:[^"]|"")*)" |
    \#(?P<date>[^#]*)\# |
    (?P<op><>|<=|>=|[=<>+\-*/\\^&(),.])
    )""", re.X)

def tokenize(text):
    pos, out = 0, []
    text = text.rstrip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m or m.end() == pos:
            raise JetError("bad token at %d in %r" % (pos, text))
        pos = m.end()
        for kind in ("num", "name", "bracket", "sq", "dq", "date", "op"):
            v = m.group(kind)
            if v is not None:
                if kind == "sq":
                    v = v.replace("''", "'")
                if kind == "dq":
                    v = v.replace('""', '"')
                out.append((kind, v))
                break
    out.append(("end", None))
    return out

def german_key(s):
    """German order without case (the collator of the string helpers):
    umlauts and ß sort as their base letters first, and after them where
    that is the only difference ("Muller" < "Müller", "Weiss" < "Weiß")."""
    s = s.lower()
    primary = s.replace("ä", "a").replace("ö", "o").replace("ü", "u").replace("ß", "ss")
    secondary = tuple(1 if c in "äöüß" else 0 for c in s)
    return (primary, secondary)

def parse_date(t):
    t = t.strip()
    frac = 0.0
    m = re.fullmatch(r"(.*?)\s+(\d{1,2}):(\d{2})(?::(\d{2}))?", t)
    if m:
        t = m.group(1)
        frac = (int(m.group(2)) * 3600 + int(m.group(3)) * 60 + int(m.group(4) or 0)) / 86400.0
    m = re.fullmatch(r"(\d{4})-(\d{1,2})-(\d{1,2})", t)
    if m:
        return ole(int(m.group(1)), int(m.group(2)), int(m.group(3))) + frac
    m = re.fullmatch(r"(\d{1,2})-(\d{1,2})-(\d{4})", t)
    if m:  # day first, as the program writes it with "%d-%m-%Y"
        return ole(int(m.group(3)), int(m.group(2)), int(m.group(1))) + frac
    m = re.fullmatch(r"(\d{1,2})/(\d{1,2})/(\d{4})", t)
    if m:
        return ole(int(m.group(3)), int(m.group(1)), int(m.group(2))) + frac
    raise JetError("date " + t)

def truth(v):
    if v is None:
        return None
    if isinstance(v, bool):
        return v
    if isinstance(v, str):
        raise JetError("text as condition")
    return v != 0

def as_value(v):
    if isinstance(v, bool):
        return -1 if v else 0
    return v

def compare(a, op, b):
    a, b = as_value(a), as_value(b)
    if a is None or b is None:
        return None
    if isinstance(a, str) and isinstance(b, str):
        if op in ("=", "<>"):
            eq = a.lower() == b.lower()
            return eq if op == "=" else not eq
        ka, kb = german_key(a), german_key(b)
    elif isinstance(a, str) or isinstance(b, str):
        raise JetError("text against number")
    else:
        ka, kb = a, b
    return {"=": ka == kb, "<>": ka != kb, "<": ka < kb, ">": ka > kb, "<=": ka <= kb, ">=": ka >= kb}[op]

def like(text, pattern):
    """Jet's Like, character by character: case does not count, ranges
    follow the German order."""
    if text is None or pattern is None:
        return None
    text = str(text)
    items, i = [], 0
    while i < len(pattern):
        c = pattern[i]
        if c == "[":
            j = pattern.index("]", i + 1)
            body = pattern[i + 1:j]
            neg = body.startswith("!") and len(body) > 1
            if neg:
                body = body[1:]
            ranges, k = [], 0
            while k < len(body):
                if k + 2 < len(body) and body[k + 1] == "-":
                    ranges.append((body[k], body[k + 2]))
                    k += 3
                else:
                    ranges.append((body[k], body[k]))
                    k += 1
            items.append(("set", neg, ranges))
            i = j + 1
            continue
        items.append(("char", c))
        i += 1

    def one(item, ch):
        if item[0] == "char":
            c = item[1]
            if c == "?":
                return True
            if c == "#":
                return ch.isdigit()
            return c.lower() == ch.lower()
        _, neg, ranges = item
        hit = any((lo.lower() == ch.lower()) if lo == hi else
                  (german_key(lo) <= german_key(ch) <= german_key(hi)) for lo, hi in ranges)
        return hit != neg

    def match(ti, pi):
        if pi == len(items):
            return ti == len(text)
        if items[pi] == ("char", "*"):
            return any(match(k, pi + 1) for k in range(ti, len(text) + 1))
        return ti < len(text) and one(items[pi], text[ti]) and match(ti + 1, pi + 1)
    return match(0, 0)

class Parser:
    def __init__(self, text, row):
        self.t = tokenize(text)
        self.i = 0
        self.row = row

    def peek(self, k=0):
        return self.t[min(self.i + k, len(self.t) - 1)]

    def kw(self, word, k=0):
        kind, v = self.peek(k)
        return kind == "name" and v.upper() == word

    def op(self, o):
        kind, v = self.peek()
        return kind == "op" and v == o

    def take(self):
        tok = self.t[self.i]
        self.i += 1
        return tok

    def expect_op(self, o):
        if not self.op(o):
            raise JetError("expected " + o)
        self.take()

    def expr(self):
        v = self.and_()
        while self.kw("OR"):
            self.take()
            w = self.and_()
            a, b = truth(v), truth(w)
            v = True if (a is True or b is True) else (None if (a is None or b is None) else False)
        return v

    def and_(self):
        v = self.not_()
        while self.kw("AND"):
            self.take()
            w = self.not_()
            a, b = truth(v), truth(w)
            v = False if (a is False or b is False) else (None if (a is None or b is None) else True)
        return v

    def not_(self):
        if self.kw("NOT"):
            self.take()
            a = truth(self.not_())
            return None if a is None else not a
        return self.cmp()

    def cmp(self):
        v = self.concat()
        while True:
            kind, o = self.peek()
            if kind == "op" and o in ("=", "<>", "<", ">", "<=", ">="):
                self.take()
                v = compare(v, o, self.concat())
            elif self.kw("IS"):
                self.take()
                neg = False
                if self.kw("NOT"):
                    self.take()
                    neg = True
                if not self.kw("NULL"):
                    raise JetError("Is without Null")
                self.take()
                v = (v is not None) if neg else (v is None)
            elif self.kw("NOT") and (self.kw("LIKE", 1) or self.kw("BETWEEN", 1)):
                self.take()
                neg = self.kw("LIKE")
                w = self.cmp_tail_like(v) if neg else self.cmp_tail_between(v)
                v = None if w is None else not w
            elif self.kw("LIKE"):
                v = self.cmp_tail_like(v)
            elif self.kw("BETWEEN"):
                v = self.cmp_tail_between(v)
            else:
                return v

    def cmp_tail_like(self, v):
        self.take()
        return like(as_value(v), self.concat())

    def cmp_tail_between(self, v):
        self.take()
        lo = self.concat()
        if not self.kw("AND"):
            raise JetError("Between")
        self.take()
        hi = self.concat()
        a, b = compare(v, ">=", lo), compare(v, "<=", hi)
        if a is False or b is False:
            return False
        return None if a is None or b is None else True

    def concat(self):
        v = self.add()
        while self.op("&"):
            self.take()
            w = self.add()
            if v is None and w is None:
                v = None
            else:
                f = lambda x: "" if x is None else (str(as_value(x)) if not isinstance(x, float) else repr(x))
                v = f(v) + f(w)
        return v

    def add(self):
        v = self.mul()
        while self.op("+") or self.op("-"):
            o = self.take()[1]
            w = self.mul()
            v, w = as_value(v), as_value(w)
            v = None if v is None or w is None else (v + w if o == "+" else v - w)
        return v

    def mul(self):
        v = self.unary()
        while self.op("*") or self.op("/"):
            o = self.take()[1]
            w = self.unary()
            v, w = as_value(v), as_value(w)
            v = None if v is None or w is None else (v * w if o == "*" else v / w)
        return v

    def unary(self):
        if self.op("-"):
            self.take()
            v = as_value(self.unary())
            return None if v is None else -v
        return self.primary()

    def primary(self):
        kind, v = self.take()
        if kind == "num":
            return float(v) if "." in v else int(v)
        if kind in ("sq", "dq"):
            return v
        if kind == "date":
            return parse_date(v)
        if kind == "op" and v == "(":
            r = self.expr()
            self.expect_op(")")
            return r
        if kind == "name" and v.upper() in ("YES", "TRUE"):
            return -1
        if kind == "name" and v.upper() in ("NO", "FALSE"):
            return 0
        if kind == "name" and v.upper() == "NULL":
            return None
        if kind == "name" and self.op("("):
            self.take()
            args = [self.expr()]
            while self.op(","):
                self.take()
                args.append(self.expr())
            self.expect_op(")")
            f = v.upper()
            a = as_value(args[0])
            if f == "SGN":
                return None if a is None else (a > 0) - (a < 0)
            if f == "ABS":
                return None if a is None else abs(a)
            if f == "ISNULL":
                return args[0] is None
            raise JetError("function " + v)
        if kind in ("name", "bracket"):
            name = v
            if self.op("."):
                self.take()
                name = self.take()[1]
            for key in self.row:
                if key.lower() == name.lower():
                    return self.row[key]
            raise JetError("no field " + name)
        raise JetError("unexpected %r" % (v,))

def evaluate(text, row):
    p = Parser(text, row)
    v = p.expr()
    if p.peek()[0] != "end":
        raise JetError("trailing text in " + text)
    return v

def top_level_commas(text):
    """Positions of commas outside brackets and quotes."""
    out, depth, quote = [], 0, None
    for i, ch in enumerate(text):
        if quote:
            if ch == quote:
                quote = None
        elif ch in "'\"#[":
            quote = "]" if ch == "[" else ch
        elif ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        elif ch == "," and depth == 0:
            out.append(i)
    return out

def sort_terms(text):
    """Splits a sort text into (expression, descending) terms."""
    terms, cur = [], ""
    commas = set(top_level_commas(text))
    for i, ch in enumerate(text):
        if i in commas:
            terms.append(cur)
            cur = ""
        else:
            cur += ch
    terms.append(cur)
    out = []
    for t in terms:
        t = t.strip()
        desc = False
        m = re.fullmatch(r"(.*?)\s+(asc|desc)", t, re.I)
        if m:
            t, desc = m.group(1), m.group(2).lower() == "desc"
        out.append((t, desc))
    return out

def order_key_cmp(a, b):
    if a is None and b is None:
        return 0
    if a is None:
        return -1
    if b is None:
        return 1
    if isinstance(a, str) and isinstance(b, str):
        ka, kb = german_key(a), german_key(b)
    else:
        ka, kb = a, b
    return (ka > kb) - (ka < kb)

def sorted_groups(rows, text, key_field):
    terms = sort_terms(text)
    keyed = [([as_value(evaluate(t, r)) for t, _ in terms], r[key_field]) for r in rows]

    def cmp(x, y):
        for (vx, vy, (_, desc)) in zip(x[0], y[0], terms):
            c = order_key_cmp(vx, vy)
            if c:
                return -c if desc else c
        return 0
    keyed.sort(key=functools.cmp_to_key(cmp))
    groups = []
    for item in keyed:
        if groups and cmp(groups[-1][0], item) == 0:
            groups[-1].append(item)
        else:
            groups.append([item])
    parts = []
    for g in groups:
        ids = sorted(i for _, i in g)
        parts.append(str(ids[0]) if len(ids) == 1 else "{" + " ".join(map(str, ids)) + "}")
    return " ".join(parts)

# ---------------------------------------------------------------------------
# The corpus: every criteria and sort text the program writes. A line is a
# template as the program formats it; "template => text" gives the text to
# test instead of filling the template automatically (fragments, composed
# texts, texts whose %s is a field name or a whole clause).

TEMPLATES = r"""
 (Not (RefID1 Is Null Or RefID2 Is Null))) ) And Round <> 0 => CompID = 100001 And ( (Not (Table1 Is Null)) Or ( (Not (ResultWon Is Null Or ResultLost Is Null)) And  (Not (RefID1 Is Null Or RefID2 Is Null))) ) And Round <> 0
 (Not (ResultWon Is Null Or ResultLost Is Null)) And  => CompID = 100002 And ( (Not (Table1 Is Null)) Or ( (Not (ResultWon Is Null Or ResultLost Is Null)) And  (Not (RefID1 Is Null Or RefID2 Is Null))) ) And Round <> 0
 And ((ResultWon Is Not Null And ResultLost Is Not Null) Or Table1 Is Not Null)
 And ((ResultWon Is Null Or ResultLost Is Null) => SubCompID = 100004 And ((ResultWon Is Null Or ResultLost Is Null) Or ((ResultWon <> 0 Or ResultLost <> 0) And RefID1 Is Null And RefID2 Is Null))
 Or ((ResultWon <> 0 Or ResultLost <> 0) And RefID1 Is Null And RefID2 Is Null)) => SubCompID = 100007 And ((ResultWon Is Null Or ResultLost Is Null) Or ((ResultWon <> 0 Or ResultLost <> 0) And RefID1 Is Null And RefID2 Is Null))
 And ((ResultWon Is Null Or ResultLost Is Null) Or (RefID1 Is Null And RefID2 Is Null))
 And (Callable = Yes)
 And (CompID = %ld)
 And (CompType = %d Or CompType = %d)
 And (MixedClassID = %ld Or MixedClassID = %ld)
 And (Not (RefID1 Is Null Or RefID2 Is Null) ) And (OnlyForClickTT = No)
 And (Not (RefID1 Is Null Or RefID2 Is Null) ) And (Round <> 0)
 And (OnlyForClickTT = No)
 And (OnlyForTourney = Yes Or OnlyForClickTT = Yes)
 And (OnlyForTourney = Yes)
 And (PlaysDouble = Yes) And (OnDoubleWaitingList = No)
 And (PlaysMixed = Yes) And (OnMixedWaitingList = No)
 And (PlaysSingle = Yes) And (OnSingleWaitingList = No)
 And (PowerClass Is Null Or PowerClass = '')
 And (RefID1 = %ld Or RefID2 = %ld Or RefID1 = %ld Or RefID2 = %ld)
 And (RefID1 = %ld Or RefID2 = %ld)
 And (RefID1 Is Not Null And RefID2 Is Not Null)
 And (RefID1 Is Not Null Or RefID2 Is Not NULL)
 And (RefID1 Is Not Null) And (RefID2 Is Not Null)
 And (ResultWon Is Not Null And ResultLost Is Not Null And Round <> 0)
 And (ResultWon Is Null Or ResultLost Is Null)
 And (ResultWon Is Null) And (ResultLost Is Null)
 And (TTRFrom Is Null Or TTRFrom = '')
 And (TTRTo Is Null Or TTRTo = '')
 And AgeFrom = ' => AgeGroup = 'Jungen 15' And AgeFrom = '2010'
 And AgeTo = ' => AgeTo = '2014'
 And ClassID = %ld
 And ClassID Is Not Null
 And ClassID Is Null
 And ClassID2 = %ld
 And ClassID2 Is NULL
 And ClubID = %ld
 And ClubID = %ld  And ClubID2 = %ld  And ClassID = %ld
 And ClubID = %ld And (ClassID = %ld Or ClassID = %ld)
 And ClubID = %ld And ClassID = %ld
 And ClubID = %ld And DoubleClassID = %ld
 And ClubID2 = %ld
 And CompID = %ld
 And CompType = %d
 And District = '%s'
 And Double%d_ID%d = %ld => Double2_ID1 = 100004
 And DoubleClassID Is Not Null
 And DoubleClassID Is Null
 And Federation = \ => Name = "TSV Aachen" And Federation = "wttv"
 And GamesOrPointsWon = %d
 And GroupNum = %ld
 And GroupNum Is NULL
 And ID = %ld
 And MixedClassID Is Not Null
 And MixedClassID Is Null
 And Name = ' => ClassID = 100001 And Name = 'müller'
 And Not (RefID1 Is Null And RefID2 Is Null)
 And OnDoubleWaitingList = No
 And OnMixedWaitingList = No
 And OnSingleWaitingList = No
 And OnlyForClickTT = No
 And OnlyForClickTT = Yes
 And OnlyForTourney = No
 And OnlyForTourney = Yes
 And PartID2 = %ld
 And PlaysDouble = Yes
 And PlaysMixed = Yes
 And PlaysSingle = Yes
 And PowerClass = ' => AgeGroup = 'Herren' And PowerClass = 'a'
 And PreName = \ => Name = "O'Neill" And PreName = "nina"
 And Present = Yes And OnWaitingList = No
 And Present = Yes And OnWaitingList = No And Position Is Null
 And RefID1 Is Not Null And RefID2 Is Not Null
 And RefID1 Is Null And RefID2 Is Null
 And Region = '%s'
 And Registered = Yes
 And ResultTakenOver = No
 And ResultTakenOver = Yes
 And ResultWon Is Not Null And ResultLost Is Not Null And OnlyForTourney = Yes
 And Round < %d
 And Round < 0
 And Round < 0 And Round > -100
 And Round <> 0
 And Round = %d
 And Round = %hd
 And Round > -100
 And Round > 0 And Round < 100
 And Round > 100
 And Single%d_ID = %ld => Single3_ID = 100008
 And StartDate = # => StartDate = #2024-05-10 10:00:00#
 And StartDate Is Null
 And SubCompID = %ld
 And TTRFrom = ' => TTRFrom = '1500'
 And TTRTo = ' => TTRTo = ''
 And TTRValue Is Not Null
 Or (FirstPlace >= 5 And FirstPlace < %d) => FirstPlace Is Null Or FirstPlace = 1 Or (FirstPlace >= 5 And FirstPlace < 9)
 Or CompID = %ld => (CompID = 100001 Or CompID = 100002) And Not Rank Is NULL
 Or Double1_ID1 = %ld Or Double1_ID2 = %ld => Single1_ID = 100006 Or Single2_ID = 100006 Or Double1_ID1 = 100003 Or Double1_ID2 = 100003
 Or Round <= -101 => Round >= 101 Or Round <= -101
 Or Round = %d => (Round = 2 Or Round = -1)
%s = %ld => ClubID = 100004
%s = Yes And ID = %ld => Paid = Yes And ID = 100003
%s And ClubID = %ld => ClassID = 100001 And ClubID = 100004
%s And District = '%s' => ClassID = 100003 And District = 'köln'
%s And Region = '%s' => TeamID Is Null And Region = 'Mittelrhein'
%s And Round >= %d And (Set1Won Is Null Or Set1Lost Is Null) => SubCompID = 100004 And Round >= 1 And (Set1Won Is Null Or Set1Lost Is Null)
(%s) And CompType = %d => (ClassID = 100001 Or ClassID2 = 100001) And CompType = 0
((ClassID = %ld And ClassID2 = %ld) Or  => ((ClassID = 100002 And ClassID2 = 100003) Or (ClassID = 100003 And ClassID2 = 100002))
((PartID1 = %ld And PartID2 = %ld) Or (PartID1 = %ld And PartID2 = %ld)) => ((PartID1 = 100010 And PartID2 = 100015) Or (PartID1 = 100015 And PartID2 = 100010))
((PartID1 = %ld And PartID2 = %ld) Or (PartID2 = %ld And PartID1 = %ld)) => ((PartID1 = 100005 And PartID2 = 100010) Or (PartID2 = 100005 And PartID1 = 100010))
(Announced = No)
(Announced = Yes)
(BirthDate <= #%d-12-31#) => (BirthDate <= #1995-12-31#)
(BirthDate >= #%d-01-01#) => (BirthDate >= #2000-01-01#)
(Callable = Yes)
(ClassID = %d)
(ClassID = %ld And ClassID2 = %ld)) => (ClassID = 300002 And ClassID2 = 100004)
(ClassID = %ld Or ClassID = %ld)
(ClassID = %ld Or ClassID2 = %ld)
(ClassID = %ld Or ClassID2 = %ld) And CompType = %hd
(ClassID = %ld Or ClassID2 = %ld) And CompType = %hd And TourneyStage = 1
(ClassID = %ld Or ClassID2 = %ld) And GroupCode = %hd
(ClubID = %d Or ClubID2 = %d)
(ClubID = %d)
(CompID = %ld => (CompID = 100007 Or CompID = 300001) And Not Rank Is NULL
(DoubleClassID = %d Or (DoubleClassID Is Null And ClassID = %d)) And DoublePartnerID Is Null
(DoublePartnerID Is Not Null)
(DoublePartnerID Is Null)
(ID = %ld Or ID = %ld)
(MixedClassID = %d Or (MixedClassID Is Null And ClassID = %d)) And MixedPartnerID Is Null
(MixedPartnerID Is Not Null)
(MixedPartnerID Is Null)
(MultiStart = No)
(MultiStart = Yes)
(NextCompID Is Null) And (Status = %d)
(OnDoubleWaitingList = No)
(OnDoubleWaitingList = Yes Or OnMixedWaitingList = Yes)
(OnDoubleWaitingList = Yes)
(OnMixedWaitingList = No)
(OnMixedWaitingList = Yes)
(OnSingleWaitingList = No And OnDoubleWaitingList = No And OnMixedWaitingList = No)
(OnSingleWaitingList = No)
(OnSingleWaitingList = Yes Or OnDoubleWaitingList = Yes Or OnMixedWaitingList = Yes)
(OnSingleWaitingList = Yes Or OnDoubleWaitingList = Yes)
(OnSingleWaitingList = Yes Or OnMixedWaitingList = Yes)
(OnSingleWaitingList = Yes)
(Paid = No)
(Paid = Yes)
(PartID1 = %ld And PartID2 = %ld) Or (PartID1 = %ld And PartID2 = %ld) => (PartID1 = 100014 And PartID2 = 100019) Or (PartID1 = 100019 And PartID2 = 100014)
(PartID1 = %ld Or PartID2 = %ld) And SubCompID <> %ld
(PlaysDouble = No)
(PlaysDouble = Yes)
(PlaysMixed = No)
(PlaysMixed = Yes)
(PlaysSingle = No)
(PlaysSingle = Yes)
(Present = No)
(Present = Yes)
(Present = Yes) And (ClassID = %ld)
(RefID1 = %ld And RefID2 = %ld) Or (RefID1 = %ld And RefID2 = %ld)
(RefID1 = %ld And RefID2 Is Not Null) Or (RefID2 = %ld And RefID1 Is Not Null)
(RefID1 = %ld And RefID2 Is Null) Or (RefID1 Is Null And RefID2 = %ld)
(RefID1 = %ld Or RefID2 = %ld Or RefID1 = %ld Or RefID2 = %ld)
(RefID1 Is Not Null Or RefID2 Is Not Null) And OnlyForClickTT = No
(RefID1 Is Null And RefID2 Is Null)
(ResultWon Is Null Or ResultLost Is Null)
(Round = %d Or Round = -1)
(SetPosition Is Not Null), SetPosition, TTRValue Desc
(Sex = 0)
(Sex = 1)
(SubCompID = %ld And %s) => (SubCompID = 100001 And Round = 1)
(TTRValue <= %d)
(TTRValue >= %d)
(Table1 Is Null) And (Not (ResultWon Is Null Or ResultLost Is Null) )
(Table1 Is Null) And (ResultWon Is Null) And (ResultLost Is Null)
(TeamID = %d)
(TeamID Is Not Null)
(TeamID Is Null)
, FineRankCode Desc
, RankCode Desc
, TTRValue Desc
, [BallsOrSetsWon]-[BallsOrSetsLost] Desc
, [SetsOrGamesWon]-[SetsOrGamesLost] Desc
, [TeamBallsWon]-[TeamBallsLost] Desc
AgeFrom Is Not Null Or AgeTo Is Not Null
AgeGroup = '%s'
AgeGroup = '%s' And CompType = %d
AgeGroup = '%s' And CompType = %hd
AgeGroup Is Null Or AgeGroup = ''
AgeGroup LIKE '%s*' And CompType = %hd => AgeGroup LIKE 'jungen*' And CompType = 0
And (Not (RefID1 Is Null Or RefID2 Is Null) )
City, Name
ClassID = %d
ClassID = %d And ID <> %d And (DoublePartnerID Is Null Or ID = %d)
ClassID = %d And ID <> %d And (MixedPartnerID Is Null Or ID = %d)
ClassID = %ld
ClassID = %ld And (ClubID = %ld Or ClubID2 = %ld)
ClassID = %ld And (TTRValue <= %hd Or TTRValue Is Null)
ClassID = %ld And (TTRValue <= %s Or TTRValue Is Null) => ClassID = 100001 And (TTRValue <= 1500 Or TTRValue Is Null)
ClassID = %ld And (TeamID = %ld Or (%s)) => ClassID = 100001 And (TeamID = 200001 Or (TeamID Is Null And (ClubID = 100001 Or ClubID = 100004)))
ClassID = %ld And (TeamID = %ld Or TeamID Is Null)
ClassID = %ld And BirthDate < #%s#
ClassID = %ld And BirthDate >= #%s#
ClassID = %ld And BirthDate >= #%s# And BirthDate < #%s# => ClassID = 100004 And BirthDate >= #1990-01-01# And BirthDate < #2010-01-01#
ClassID = %ld And ClubID = %ld And ClubID2 = %ld
ClassID = %ld And ClubID = %ld And ClubID2 = %ld And ID <> %ld
ClassID = %ld And CompType = %d
ClassID = %ld And CompType = %hd
ClassID = %ld And CompType = %hd And TourneyStage = 1
ClassID = %ld And CompType = %ld
ClassID = %ld And CompType = 0 And TourneyStage = 1
ClassID = %ld And District = '%s'
ClassID = %ld And ID <> %ld
ClassID = %ld And Name = '%s'
ClassID = %ld And PlaysDouble = Yes
ClassID = %ld And PlaysMixed = Yes
ClassID = %ld And Present = Yes
ClassID = %ld And Present = Yes And  => ClassID = 100003 And Present = Yes And PlaysSingle = Yes
ClassID = %ld And Region = '%s'
ClassID = %ld And Sex = %hd
ClassID = %ld And TTRValue <= %s => ClassID = 100002 And TTRValue <= 1500
ClassID = %ld And TTRValue >= %hd
ClassID = %ld And TTRValue >= %hd And TTRValue <= %hd
ClassID = %ld And TTRValue >= %s => ClassID = 100001 And TTRValue >= 1500
ClassID = %ld And TTRValue >= %s And TTRValue <= %s => ClassID = 100006 And TTRValue >= 1200 And TTRValue <= 1800
ClassID = %ld And TeamID = %ld
ClassID = %ld And TeamID Is Null
ClassID = %ld And TourneyStage = 1
ClassID = %ld Or ClassID2 = %d
ClassID = %ld Or ClassID2 = %ld
ClassID2 = %ld And CompType = %d
ClubID <> ClubID2
ClubID = %ld
ClubID = %ld Or ClubID2 = %ld
ClubID, ClubID2, TTRValue Desc
CommonName = '%s'
CommonName = '%s' And TourneyStage = %d
CommonName = '%s' And TourneyStage = %hd And PlayMode = %hd And GroupCnt Is Not Null And GroupCnt > 1 => CommonName = 'herren a einzel' And TourneyStage = 1 And PlayMode = 1 And GroupCnt Is Not Null And GroupCnt > 1
CommonName Asc, TourneyStage Asc, RankOffset Asc, FirstPlace Asc, GroupNum Asc, Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc
CommonName Asc, TourneyStage Asc, RankOffset Asc, FirstPlace Asc, Sgn(Round) Desc, Abs(Round) Asc, GroupNum Asc, MatchNum Asc
CommonName Asc, TourneyStage Asc, RankOffset Asc, GroupNum Asc, FirstPlace Asc, Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc
CommonName, TourneyStage Desc, RankOffset
CommonName, TourneyStage, RankOffset
CompID = %d
CompID = %ld
CompID = %ld And ( (Not (RefID1 Is Null Or RefID2 Is Null)))
CompID = %ld And ( (Not (Table1 Is Null)) Or ( => CompID = 100004 And ( (Not (Table1 Is Null)) Or ( (Not (ResultWon Is Null Or ResultLost Is Null)) And  (Not (RefID1 Is Null Or RefID2 Is Null))) ) And Round <> 0
CompID = %ld And (FirstPlace Is Null Or FirstPlace = 1)
CompID = %ld And (Present = No Or OnWaitingList = Yes)
CompID = %ld And (RefID1 = %ld Or RefID2 = %ld)
CompID = %ld And (RefID1 = %ld Or RefID2 = %ld) And Table1 Is Not Null
CompID = %ld And (ResultWon Is Null Or ResultLost Is Null)
CompID = %ld And (WinnerMatchID = %ld Or LooserMatchID = %ld)
CompID = %ld And FirstPlace = %d
CompID = %ld And FirstPlace = %hd
CompID = %ld And FirstPlace Is Null
CompID = %ld And GroupNum = %d
CompID = %ld And GroupNum = %d And Round > 0
CompID = %ld And GroupNum = %hd
CompID = %ld And ID = %ld
CompID = %ld And Not Rank Is NULL
CompID = %ld And OnWaitingList = No
CompID = %ld And PartID1 = %ld
CompID = %ld And PartID1 Is Not Null And PartID2 Is Not Null
CompID = %ld And PlayerID = '%s'
CompID = %ld And Position Is Not Null
CompID = %ld And Position Is Not Null And SetPosition Is Not Null
CompID = %ld And Present = Yes And OnWaitingList = No
CompID = %ld And Present = Yes And OnWaitingList = No And SetPosition Is Not Null
CompID = %ld And Present = Yes And Qualified = No And OnWaitingList = No
CompID = %ld And PrevGroupRank = %d
CompID = %ld And PrevGroupRank Is Null
CompID = %ld And Qualified = No
CompID = %ld And Qualified = No And Present = Yes And OnWaitingList = No
CompID = %ld And Qualified = No And Present = Yes And OnWaitingList = No And TTRValue Is Not Null
CompID = %ld And Qualified = Yes
CompID = %ld And Qualified = Yes And Present = Yes And OnWaitingList = No
CompID = %ld And Rank Is Not Null
CompID = %ld And RefSubCompID Is Null
CompID = %ld And Round < 0 And Round > -100
CompID = %ld And Round = %hd And (RefID1 = %ld Or RefID2 = %ld)
CompID = %ld And Round > 0
CompID = %ld And SetPosition Is Not Null
CompID = %ld And Status = %ld
CompID = %ld And SubCompID Is Not NULL
CompID = 0
CompName Asc, GroupNum Asc, FirstPlace Asc, Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc
CompType = %d
CompType = %d And ClassID = %ld
CompType = %hd And %s => CompType = 0 And (TourneyStage = 1 Or TourneyStage Is Null)
CompType = %hd And (ClassID = %ld Or ClassID2 = %ld)
CompType >= %d And CompType <= %d
CompType Asc
DevWinSetsCnt Desc
DevWinSetsCnt Is Not NULL
District = '%s'
DoubleClassID = %d And DoublePartnerID Is Not Null
DoubleClassID = %ld
DoubleClassID = %ld And DoublePartnerID Is Not Null
DoubleClassID Is Null And ClassID = %d
DoubleCompetition = Yes
DoublePartnerID Is Not Null And OnDoubleWaitingList = No
FirstPlace >= %d
FirstPlace Asc, Sgn(Round) Desc, Abs(Round) Desc
FirstPlace Is Null Or FirstPlace = 1
FirstPlace, GroupNum
GroupCode <> %hd And GroupCode <> %hd
GroupCode = %d And Stage = %d
GroupCode = %hd
GroupCode = %hd And CompType = %hd And Sex = '%s' And Stage = %hd And ID <> %ld And Status Is Null => GroupCode = 2 And CompType = 0 And Sex = 'MÄNNLICH' And Stage = 1 And ID <> 100008 And Status Is Null
GroupCode = %hd And CompType = %hd And SexCode = %hd And Stage >= %hd And ID <> %ld And Status Is Null
GroupCode = %hd And Sex = %hd And Stage = %hd And ID <> %ld
GroupCode = %hd And Sex = %hd And Stage >= %hd And ID <> %ld
GroupCode = %hd And Stage = %hd
GroupCode = %hd And Stage = %hd And (Sex < 2 Or Sex Is Null)
GroupCode = %hd And Stage = %hd And ID <> %ld
GroupCode = %hd And Stage >= %hd And ID <> %ld
GroupCode = %hd Or GroupCode = %hd
GroupNum < 1 Or GroupNum > %d Or GroupNum Is Null
GroupNum = %d
GroupNum = %hd
GroupNum Asc, FirstPlace Asc
GroupNum Desc
GroupNum, FirstPlace
GroupNum, FirstPlace Desc
GroupNum, Position
ID <> %ld
ID <> %ld And ((RefID1 = %ld And RefID2 = %ld) Or (RefID1 = %ld And RefID2 = %ld))
ID <> %ld And (RefID1 = %ld And RefID2 = %ld) Or (RefID1 = %ld And RefID2 = %ld)
ID <> %ld And CompID = %ld And ((PartID1 = %ld And PartID2 = %ld) Or (PartID1 = %ld And PartID2 = %ld))
ID <> %ld And CompID = %ld And PartID1 = %ld And PartID2 Is Null
ID <> %ld And CompType = %hd And ClassID = %ld
ID <> %ld And GroupCode = %hd
ID <> %ld And TourneyStage = 1
ID = %d
ID = %ld
ID = %ld And SubCompID = %ld
ID = %ld Or ID = %ld
ID = %s => ID = 100012
IsNull(Rank) Desc,Rank,Position
LicenseNum = '%s' And ID <> %ld
LooserCompIDList Is Not Null And LooserCompIDList <> ''
LooserCompIDList LIKE '*%ld*'
LooserMatchID = %ld
LowerDate = #%s# And TTRMax Is NULL => LowerDate = #05-01-2012# And TTRMax Is NULL
LowerDate Asc, TTRMax Desc
MatchID Is NULL And Blocked = No
MatchNum = %d
MatchNum = %hd
MatchNum > %d
MatchNum Asc
MatchNum,ID
MixedClassID = %d And MixedPartnerID Is Not Null
MixedClassID = %ld
MixedClassID = %ld And MixedPartnerID Is Not Null
MixedCompetition = Yes
MixedCompetition = Yes And GroupCode = %d And Stage <= %d
MixedPartnerID Is Not Null And OnMixedWaitingList = No
Name = ' => SubCompetitions: Name = 'Hauptfeld'
Name = '%s'
Name = '%s' And ClassID = %ld
Name = '%s' And ClubID = %ld
Name = '%s' And CompID = %ld
Name = '%s' And PreName = '%s' And ClassID = %ld
Name = '%s' And PreName = '%s' And ClubID = %ld
Name = '%s' And PreName = '%s' And ClubID = %ld And ClassID = %ld
Name = '%s' And PreName = '%s' And ClubID = %ld And ID <> %ld
Name = '<%s>' => Name = '<Eintrag 03>'
Name = \ => Persons: Name = "o'neill"
Name Asc
Name LIKE '%s [[]*' And ID <> %ld => Classes: Name LIKE 'Herren A [[]*' And ID <> 100001
Name LIKE '%s*' And ID <> %ld => Classes: Name LIKE 'herren*' And ID <> 100002
Name LIKE 'Gruppe*' => SubCompetitions: Name LIKE 'Gruppe*'
Name, PreName
NextCompID = %ld
NextCompID = %ld Or LooserCompIDList LIKE '*%ld*'
Not (Table1 Is Null)
Not ResultWon Is Null And Not ResultLost Is Null
Not ResultWon Is Null And Not ResultLost Is Null And Round < -100
Not ResultWon Is Null And Not ResultLost Is Null And Round < 0
Not ResultWon Is Null And Not ResultLost Is Null And Round < 0 And Round > -100
Not ResultWon Is Null And Not ResultLost Is Null And Round > 100
OnlyForClickTT = No
OnlyForClickTT = No And Round <> 0
PartCompetition Is Not NULL And PartCompetition <> ''
PartID%d = %ld => PartID2 = 100006
PartID1 = %ld
PartID1 = %ld And CompID = %ld
PartID1 = %ld And PartID2 = %ld
PartID1 = %ld And PartID2 = %ld And CompID = %ld
PartID1 = %ld And PartID2 Is NULL
PartID1 = %ld And PartID2 Is Null
PartID1 = %ld And PartID2 Is Null And CompID = %ld
PartID1 = %ld And PartID2 Is Null And PrevGroupRank Is Not Null
PartID1 = %ld And SubCompID <> %ld
PartID1 = %ld Or PartID2 = %ld
PartID2 = %ld
PlayMode = %hd And Status Is Not Null
PlaysSingle = No And PlaysDouble = No And PlaysMixed = No
PlaysSingle = Yes And OnSingleWaitingList = No
Position Is Null
Present = Yes
Present = Yes And OnWaitingList = No
PrevGroupNum, PrevGroupRank
PrevGroupRank Asc
PrevGroupRank Asc, PrevGroupNum Asc
PrevGroupRank Asc, PrevGroupPos Asc, PrevGroupNum Asc
PrevGroupRank Asc, TTRValue Desc
PrevGroupRank Asc, TTRValue Desc, PrevGroupNum Asc
PrevGroupRank Desc
PrevGroupRank Is Null
Printed = FALSE
Priority Desc
Priority Desc, CommonName Asc, TourneyStage Asc, RankOffset Asc, GroupNum Desc, FirstPlace Desc, Sgn(Round) Asc, Abs(Round) Desc, MatchNum Desc
Rank Desc
RankOffset, GroupNum, Rank, [GamesOrPointsWon] - [GamesOrPointsLost] Desc, [SetsOrGamesWon] - [SetsOrGamesLost] Desc
RefID%d = %ld => RefID2 = 100007
RefID%d = %ld And OnlyForClickTT = No => RefID1 = 100004 And OnlyForClickTT = No
RefID1 = %ld
RefID1 = %ld And OnlyForClickTT = No
RefID1 = %ld And RefID2 = %ld
RefID1 = %ld And RefID2 = %ld And ID <> %ld And OnlyForClickTT = Yes
RefID1 = %ld And RefID2 = %ld And ID <> %ld And OnlyForTourney = Yes
RefID1 = %ld And RefID2 = %ld And OnlyForClickTT = No
RefID1 = %ld And RefID2 = %ld And SubCompID = %ld
RefID1 = %ld And Round = %hd And OnlyForClickTT = No
RefID1 = %ld And SubCompID = %ld
RefID1 = %ld Or RefID2 = %ld
RefID1 Is Not Null And RefID2 Is Not Null
RefID1 Is Not Null And RefID2 Is Not Null And ResultWon Is Not Null And ResultLost Is Not Null
RefID1 Is Not Null Or RefID2 Is Not Null
RefID2 = %ld
RefID2 = %ld And OnlyForClickTT = No
RefID2 = %ld And RefID1 = %ld And OnlyForClickTT = No
RefID2 = %ld And SubCompID = %ld
RefSubCompID = %ld
Region = '%s'
Registered = No
Registered = No And PartID2 Is Null
ResultWon Is Null And ResultLost Is Null
ResultWon Is Null Or ResultLost Is Null
Round < %d And RefID1 = %ld And RefID2 Is Null
Round < -100
Round < 0
Round < 0 And Round > -100
Round <> 0
Round = %d
Round = %d And (RefID1 = %ld Or RefID2 = %ld)
Round = %d And MatchNum = %d
Round = %d And RefID1 = %ld
Round = %d And RefID2 = %ld
Round = %hd
Round = %hd And MatchNum = %hd
Round = %hd And MatchNum = %hd And ((RefID1 = %ld And RefID2 = %ld) Or (RefID1 = %ld And RefID2 = %ld))
Round = -1
Round = 99
Round > %d
Round > 0 And Round < 100
Round > 100
Round >= 101 Or Round <= -101
Round Asc
Round Asc, MatchNum Asc
Round Desc
Round Desc, MatchNum Asc
Round Desc,MatchNum
Round, MatchNum
Round,MatchNum
Round,MatchNum,ID
SetPosition Asc
Sex = 0
Sex = 1
Sex Desc
Sex Desc, TTRValue Desc
Sgn(Round) Asc, Abs(Round) Desc
Sgn(Round) Desc, Abs(Round) Asc
Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc
Sgn(Round) Desc, Abs(Round) Desc
Single%d_ID = %ld => Single2_ID = 100015
Single1_ID = %ld Or Single2_ID = %ld
SingleCompetition = No And DoubleCompetition = No And MixedCompetition = No
SingleCompetition = Yes
Stage Asc
Stage Desc
StartDate Asc
StartTime Is Not NULL And OnlyForClickTT = No And Round <> 0
StartTime Is Not Null
Status = %d And (GroupCnt = 1 Or GroupCnt Is Null)
Status = %hd
Status Is Not Null
Status Is Not Null And Not CompType = %hd
Status Is Null Or Not Status = %hd
Status Is Null Or Status <> %hd
SubCompID = %ld
SubCompID = %ld And (RefID1 = %ld Or RefID2 = %ld) And Table1 Is Not Null
SubCompID = %ld And (Round = %d Or Round = %d)
SubCompID = %ld And MatchNum > %d
SubCompID = %ld And Not Rank Is NULL
SubCompID = %ld And OnlyForClickTT = No
SubCompID = %ld And OnlyForClickTT = Yes
SubCompID = %ld And Position > %d
SubCompID = %ld And Position Is Not Null
SubCompID = %ld And Present = Yes And OnWaitingList = No
SubCompID = %ld And Rank Is Not Null
SubCompID = %ld And RefID1 = %ld And RefID2 = %ld
SubCompID = %ld And Round < %d
SubCompID = %ld And Round < -100
SubCompID = %ld And Round < 0
SubCompID = %ld And Round < 0 And Round > -100
SubCompID = %ld And Round < 0 And Round >= -%d
SubCompID = %ld And Round <= %d
SubCompID = %ld And Round <= %ld And ((RefID1 = %ld And RefID2 = %ld) Or (RefID1 = %ld And RefID2 = %ld))
SubCompID = %ld And Round = %d
SubCompID = %ld And Round = %d And MatchNum = %d
SubCompID = %ld And Round = %d And OnlyForClickTT = No And ResultTakenOver = No
SubCompID = %ld And Round = %hd
SubCompID = %ld And Round = %hd And (RefID1 = %ld Or RefID2 = %ld)
SubCompID = %ld And Round = %hd And (RefID2 Is Null Or RefID1 Is Null)
SubCompID = %ld And Round = %hd And MatchNum = %hd
SubCompID = %ld And Round = %hd And OnlyForTourney = Yes
SubCompID = %ld And Round = -1
SubCompID = %ld And Round = 1
SubCompID = %ld And Round = 1 And MatchNum = %d
SubCompID = %ld And Round = 2
SubCompID = %ld And Round > %d
SubCompID = %ld And Round > -100
SubCompID = %ld And Round > -100 And Round <> -1
SubCompID = %ld And Round > 0
SubCompID = %ld And Round > 0 And (ResultWon Is Not Null Or Table1 Is Not Null)
SubCompID = %ld And Round > 0 And Round < 100
SubCompID = %ld And Round > 1
SubCompID = %ld And Round > 100
SubCompID = %ld And SetPosition Is Not Null
SubCompID = %ld And TeamMatchID = %ld
SubCompID = %ld And TeamMatchID = %ld And OnlyForClickTT = No
SubCompID = %ld And TeamMatchID = %ld And OnlyForClickTT = Yes
SubCompID = %ld And TeamMatchID = %ld And OnlyForTourney = Yes
TTRMax Desc, Stage Asc
TTRMax Is NULL
TTRValue Desc
TableNum = %d
TableNum = %ld
TableNum = %s => TableNum = 3
TeamID = %d
TeamID = %ld
TeamID = %ld And Sex = 0
TeamID Is Null And (ClubID = %ld Or ClubID = %ld)
TeamID Is Null And (District = '%s' Or District = '%s') => TeamID Is Null And (District = 'aachen' Or District = 'Essen')
TeamID Is Null And (Region = '%s' Or Region = '%s') => TeamID Is Null And (Region = 'Ruhr' Or Region = 'MÜNSTERLAND')
TeamID Is Null And ClubID = %ld
TeamLetter = '%s' And ClassID = %ld And ClubID = %ld And ClubID2 = %ld => Teams: TeamLetter = 'b' And ClassID = 100002 And ClubID = 100004
TeamMatchID = %ld
TeamMatchID = %ld And OnlyForClickTT = Yes
TeamMatchID = %ld And ResultWon Is Not Null And ResultLost Is Not NULL
TeamPlaySystem = %d
TeamSelectionID1 = %ld Or TeamSelectionID2 = %ld
TourneyStage = 1
TourneyStage = 1 Or TourneyStage Is Null
TourneyStage Desc
TourneyStage Desc, RankOffset
UpperDate = #%s# And TTRMax Is NULL => UpperDate = #31-12-2014# And TTRMax Is NULL
UpperDate Desc, TTRMax Desc
WinSets Desc
[GamesOrPointsWon] - [GamesOrPointsLost] Desc
[GamesOrPointsWon] Desc, [GamesOrPointsLost] Asc
"""

# Extra texts beyond the program's own, for forms the layer must also get right.
EXTRA = r"""
Name = 'müller' => Persons
Name = 'MÜLLER' And PreName = 'anna' => Persons
Name LIKE 'M?ller' => Persons
Name LIKE '[a-c]*' => Persons
Name LIKE '[!a-m]*' => Persons
Name LIKE '*er' => Persons
Name Not Like '*er' => Persons
LicenseNum LIKE 'L0#*' => Persons
TTRValue Between 1200 And 1500 => Persons
TTRValue Not Between 1200 And 1500 => Persons
Name & ', ' & PreName = 'Meier, Hans' => Persons
Name = "O'Neill" Or Name = 'Weiß' => Persons
Name = 'Weiss' => Persons
BirthDate >= #1/1/2000# => Persons
BirthDate < #12/31/1990# => Persons
Round * 2 > 3 => Games
Abs(Round) > 100 Or Sgn(Round) = -1 => Games
-Round >= 1 => Games
IsNull(ResultWon) => Games
Present => Persons
Not Present => Persons
[Name] = 'Lange' => Persons
Persons.Name = 'Lange' Or [Persons].[Name] = 'Becker' => Persons
Present = True And Paid = False => Persons
Name, PreName Desc => Persons
Present, Name => Persons
Present Desc, Name => Persons
(TTRValue > 1500), Name => Persons
IsNull(TTRValue), TTRValue Desc => Persons
Name Desc => Clubs
Class, Name, ID => PersonsEx
Callable Desc, ID => GamesEx
CheckMultiStart = Yes => GamesEx
CheckMultiStart Is Null => GamesEx
Name1 LIKE 'Eintrag 0*' And Callable = No => GamesEx
ClassName = 'herren a' => CompetitionsEx
SexCode = 0 And GroupCode = 2 => CompetitionsEx
"""

KEYWORDS = {"AND", "OR", "NOT", "IS", "NULL", "LIKE", "YES", "NO", "TRUE", "FALSE", "ASC", "DESC",
            "BETWEEN", "SGN", "ABS", "ISNULL"}

TABLE_ORDER = ["Games", "CompPlayers", "Persons", "Competitions", "SubCompetitions", "Classes", "Clubs",
               "Teams", "TeamSelections", "Tables", "TeamGamesSequences", "TeamPlaySystems", "Districts",
               "Regions", "Games2", "GamesEx", "CompPlayersEx", "CompetitionsEx", "SubCompetitionsEx",
               "PersonsEx"]

def table_rows(t):
    return ROWS.get(t) if t in ROWS else VIEWS[t]

def table_fields(t):
    return {k.lower() for k in table_rows(t)[0].keys()}

def key_field(t):
    return "TableNum" if t == "Tables" else "ID"

def names_in(text):
    out = set()
    for kind, v in tokenize(text.replace("%ld", "1").replace("%hd", "1").replace("%d", "1")
                            .replace("%s", "x")):
        if kind in ("name", "bracket") and v.upper() not in KEYWORDS:
            out.add(v.lower())
    return out

def choose_table(text):
    needed = names_in(text)
    for t in TABLE_ORDER:
        if needed <= table_fields(t):
            return t
    return None

def is_sort(text):
    if top_level_commas(text):
        return True
    return not re.search(r"(=|<|>|\bIs\b|\bLIKE\b|\bBetween\b)", text, re.I) and not \
        re.fullmatch(r"\s*(Not\s+)?\[?\w+\]?\s*", text) or bool(re.search(r"\b(Asc|Desc)\s*$", text, re.I))

def fmt(v):
    if isinstance(v, str):
        return v.replace("'", "''")
    if isinstance(v, float) and v.is_integer():
        return str(int(v))
    return str(v)

def placeholder_fields(template):
    """The field each placeholder is compared with, and how."""
    out = []
    for m in re.finditer(r"%(ld|hd|d|s)", template):
        before = template[:m.start()]
        fm = re.search(r"\[?(\w+)\]?\s*(=|<>|<=|>=|<|>)\s*(-?)['#]?$", before)
        lm = re.search(r"(\w+)\s+LIKE\s+'\*?$", before, re.I)
        if fm:
            out.append((m, fm.group(1), fm.group(2), fm.group(3) == "-", before.endswith("#")))
        elif lm:
            out.append((m, lm.group(1), "like", False, False))
        else:
            raise JetError("cannot fill %r" % template)
    return out

def fill(template, table):
    """Fills the placeholders with values of one row of the table (the
    anchor), so that the criteria selects something; a field's second
    placeholder takes the next suitable row's value, "ID <>" another row's."""
    rows = table_rows(table)
    places = placeholder_fields(template)

    def real(field):
        return next(k for k in rows[0] if k.lower() == field.lower())
    firsts = []
    for _, field, op, _, _ in places:
        if real(field) not in firsts and not (field.lower() == "id" and op == "<>"):
            firsts.append(real(field))
    candidates = [r for r in rows if all(r[f] is not None for f in firsts)] or rows
    anchor = len(candidates) // 2
    seen = {}
    out, pos = "", 0
    for m, field, op, neg, is_date in places:
        out += template[pos:m.start()]
        pos = m.end()
        f = real(field)
        k = seen.get(f, 0)
        seen[f] = k + 1
        row = candidates[(anchor + k) % len(candidates)]
        if f == "ID" and op == "<>":
            row = candidates[(anchor + 1) % len(candidates)]
        value = row[f]
        if value is None:
            value = next(r[f] for r in rows if r[f] is not None)
        if op == "like":
            if f == "LooserCompIDList":
                ids = [x for r in rows if r[f] for x in r[f].split(";") if x]
                value = ids[k % len(ids)]
            else:
                value = value.split(" ")[0]
        if neg:
            value = abs(value)
        if is_date:
            import datetime
            value = (datetime.date(1899, 12, 30) + datetime.timedelta(days=int(value))).isoformat()
        out += fmt(value)
    return out + template[pos:]

def corpus():
    lines = []
    entries = []
    for line in TEMPLATES.strip("\n").split("\n"):
        table = None
        if "=>" in line:
            template, text = [x for x in line.split(" => ", 1)]
            text = text.strip()
            m = re.match(r"(\w+): (.*)$", text)
            if m and m.group(1) in TABLE_ORDER:
                table, text = m.group(1), m.group(2)
        else:
            template, text = line, None
        template = template.rstrip()
        if text is None:
            text = template.strip()
            text = re.sub(r"^(And|Or)\s+", "", text)
            text = re.sub(r"^,\s*", "", text)
            if "%" in text:
                table = choose_table(text)
                if table is None:
                    raise JetError("no table for %r" % template)
                text = fill(text, table)
        table = table or choose_table(text)
        if table is None:
            raise JetError("no table for %r" % text)
        entries.append((template.strip(), table, text))
    for line in EXTRA.strip("\n").split("\n"):
        text, table = [x.strip() for x in line.split(" => ")]
        entries.append(("", table, text))
    for template, table, text in entries:
        rows = table_rows(table)
        kf = key_field(table)
        if is_sort(text):
            expected = sorted_groups(rows, text, kf)
            lines.append("S\t%s\t%s\t%s\t%s" % (table, template, text, expected))
        else:
            ids = sorted(r[kf] for r in rows if truth(as_value(evaluate(text, r))) is True)
            lines.append("F\t%s\t%s\t%s\t%s" % (table, template, text, " ".join(map(str, ids)) or "-"))
    return lines

# ---------------------------------------------------------------------------
# Output

def sql_value(v, t):
    if v is None:
        return "NULL"
    if t.startswith("T"):
        return "'" + v.replace("'", "''") + "'"
    if t == "D":
        return repr(float(v))
    return str(int(v))

def write_fixture():
    out = ["-- The criteria corpus fixture: written by make_criteria_corpus.py."]
    for table, flds in SCHEMA.items():
        cols = ", ".join("%s %s" % (n, declared(t)) for n, t in flds)
        out.append("CREATE TABLE %s (%s);" % (table, cols))
        for r in ROWS[table]:
            vals = ", ".join(sql_value(r.get(n), t) for n, t in flds)
            out.append("INSERT INTO %s VALUES (%s);" % (table, vals))
        key = "TableNum" if table == "Tables" else "ID"
        out.append("CREATE UNIQUE INDEX %s_PrimaryKey ON %s (%s);" % (table, table, key))
    with open(os.path.join(HERE, "fixture.sql"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    with open(os.path.join(HERE, "fixture_queries.txt"), "w", encoding="utf-8") as f:
        f.write("# Stored queries of the fixture, in Jet SQL: name, a tab, the SQL.\n")
        for name, sql in QUERIES:
            f.write("%s\t%s\n" % (name, sql))

def main():
    write_fixture()
    lines = corpus()
    with open(os.path.join(HERE, "criteria_corpus.txt"), "w", encoding="utf-8") as f:
        f.write("# Criteria (F) and sort (S) texts with the rows they select in the fixture.\n"
                "# kind, table, template as the program formats it, text tested, expected IDs\n"
                "# (F: the set; S: the order, {...} = equal sort keys in any order).\n"
                "# Written by make_criteria_corpus.py.\n")
        f.write("\n".join(lines) + "\n")
    print("%d corpus lines" % len(lines))

if __name__ == "__main__":
    main()
