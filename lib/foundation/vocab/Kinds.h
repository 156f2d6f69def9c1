#pragma once
// The codes records, views and files share: tournament and document kinds,
// competition types, play modes and statuses, team kinds.

// Tournament kind of [Configuration].TourneyKind and of the document.
constexpr int TOURNEY_KIND_NONE = 0;  // a new file whose kind is not chosen yet
constexpr int TOURNEY_KIND_TEAM = 3;
constexpr int TOURNEY_KIND_INDIVIDUAL = 4;

// Document kind: what sort of event the tournament is (derived on opening).
constexpr int DOC_KIND_ORDINARY = 0;
constexpr int DOC_KIND_OPEN = 1;
constexpr int DOC_KIND_ADVANCING = 2;
constexpr int DOC_KIND_TT_RACE = 3;
constexpr int DOC_KIND_JUNIOR_RACE = 4;
constexpr int DOC_KIND_MINI_CHAMPIONSHIP = 5;

// Competition type of [Competitions].CompType.
constexpr int COMP_TYPE_SINGLES = 0;
constexpr int COMP_TYPE_DOUBLES = 1;
constexpr int COMP_TYPE_MIXED = 2;
constexpr int COMP_TYPE_TEAM = 3;

// Kind of a game of a team play system and of a line-up position.
constexpr int GAME_KIND_SINGLES = 0;
constexpr int GAME_KIND_DOUBLES = 1;
constexpr int GAME_KIND_MIXED = 2;

// Team play systems: codes of the built-in ones run from 0 to the last, the
// user's own systems from first to last.
constexpr int PLAY_SYSTEM_BUILT_IN_LAST = 12;
// The built-in system played by three or four players (its rating counts one player less).
constexpr int PLAY_SYSTEM_THREE_OR_FOUR = 11;
constexpr int PLAY_SYSTEM_USER_FIRST = 100;
constexpr int PLAY_SYSTEM_USER_LAST = 999;

// Age-group codes of a team competition whose positions are labelled as youth (boys, girls).
constexpr short AGE_CODE_YOUTH_FIRST = 2;
constexpr short AGE_CODE_YOUTH_LAST = 3;

// Play mode of a competition or sub-competition.
constexpr int PLAY_MODE_KO = 0;  // single elimination
constexpr int PLAY_MODE_GROUPS = 1;
constexpr int PLAY_MODE_DOUBLE_KO = 2;
constexpr int PLAY_MODE_SWISS = 3;

// Status of a competition or sub-competition; a null status reads as not started.
constexpr int COMP_STATUS_NOT_STARTED = 0;
constexpr int COMP_STATUS_FINISHED = 1;
constexpr int COMP_STATUS_STARTED = 2;

// Team kind of [Configuration].TeamKind: whom a team represents.
constexpr int TEAM_KIND_CLUBS = 0;
constexpr int TEAM_KIND_DISTRICTS = 1;
constexpr int TEAM_KIND_REGIONS = 2;

// Round codes of a game: 1 to 99 main rounds, -1 to -99 loser or consolation
// rounds, the two finals of double elimination, below -100 placement games.
constexpr int ROUND_FINALS_ABOVE = 100;  // rounds above it are finals
constexpr int ROUND_FIRST_FINAL = 101;
constexpr int ROUND_SECOND_FINAL = 102;
constexpr int ROUND_PLACEMENT_BELOW = -100;  // rounds below it are placement games

// Swiss-system rule bits of the document's Swiss rules: the tie-break
// criteria in the order they are applied.
constexpr int SWISS_RULE_BUCHHOLZ = 0x1;
constexpr int SWISS_RULE_FINE_BUCHHOLZ = 0x2;
constexpr int SWISS_RULE_DIRECT = 0x4;
constexpr int SWISS_RULE_SET_DIFF = 0x8;
constexpr int SWISS_RULE_LOWER_TTR = 0x10;
constexpr int SWISS_RULE_RANDOM = 0x20;  // only once the stage is finished
constexpr int SWISS_RULE_SETS_WON = 0x40;
constexpr int SWISS_RULE_BALL_DIFF = 0x1000;
constexpr int SWISS_RULE_BALLS_WON = 0x2000;
// Draw bits: the next round through the check dialog; pairing by ranking, not by score groups.
constexpr int SWISS_RULE_WITH_CHECK = 0x4000;
constexpr int SWISS_RULE_BY_RANKING = 0x8000;
constexpr int SWISS_RULE_TEAM_BALL_DIFF = 0x10000;
constexpr int SWISS_RULE_TEAM_BALLS_WON = 0x20000;
