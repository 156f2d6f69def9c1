#pragma once
// Referee papers without a device: how many papers of 96 mm width fit a
// page, what one paper shows (read from the games query and the entries),
// and the drawing of one paper on the canvas. Coordinates are
// 0.1 mm; a paper is laid out with y growing downwards from its top edge
// and handed to the canvas (y up) negated.

#include <QList>
#include <QString>

#include <optional>

class CZorDoc;

namespace zor::canvas {
class ICanvas;
}

namespace refpaper {

constexpr int kPaperWidth = 960;
constexpr int kPaperGap = 20;
constexpr int kHeightStandard = 900;
constexpr int kHeightExtended = 1350;
// A paper may stick out of the printable area by less than this.
constexpr int kTolerance = 50;

// The print modes (the game lists' "PrintSelected").
enum Mode { UnprintedCallable = 0, SelectedCallable = 1, SelectedCurrent = 2, SelectedFinished = 3, Blank = 4 };

inline int PaperHeight(bool extended)
{
    return extended ? kHeightExtended : kHeightStandard;
}

// Papers on a printable area of w x h (the orientation choice compares both ways).
int CountPapers(int w, int h, bool extended);

// The papers of one page: columns and rows, and the block's right and bottom edges.
struct Grid
{
    int columns = 0;
    int rows = 0;
    int right = 0;
    int bottom = 0;
    int PerPage() const { return columns * rows; }
};
Grid LayOut(int printWidth, int printHeight, bool extended);
// Pages for the games (mode Blank: one sheet); 0 when no paper fits.
int PageCount(const Grid& grid, int mode, int games);

// One side of a game: a player, or a pair with the partner's lines.
struct Side
{
    QString name;
    QString club;
    bool pair = false;
    QString partner;
    QString partnerClub;
};

// What one paper shows.
struct Paper
{
    bool blank = false;
    QString title;        // the tournament
    QString competition;  // "CommonName (stage text)"
    QString stage;        // group or part competition
    QString round;        // with ", Spiel n" while the round shows the game number
    QString table;        // empty: no table known
    QString startTime;    // empty: none
    Side a, b;
    int sets = 5;  // set rows: 2 x winning sets - 1
    int winSets = 3;
};

// The clubs of a side's query name "Name, First (Club A / Club B)": the text
// between the first "(" and the last ")", split at " / " (both the whole
// text without one); empty without "(".
QPair<QString, QString> SplitClubs(const QString& sideName);
// The stage line: the sub-competition's name; in groups of a part competition
// the part competition itself (one group) or "part, Gr.n" with "Platz" as "Pl.".
QString StageText(int playMode, const QString& subName, const QString& partCompetition, int groupCnt, int groupNum);
// The round line by play mode, with ", Spiel n" while the title leaves the game number shown.
QString RoundText(int playMode, int round, int participCnt, int firstPlace, int prevOffset,
                  std::optional<int> matchNum);

// The paper of a game; none when the game is not found. callable: the sides,
// table and start time are filled (the modes of games to be called; a paper
// of a finished game shows competition, stage and round only).
std::optional<Paper> ReadPaper(CZorDoc* doc, long gameID, bool callable);
// A blank paper with maxSets set rows (3, 5 or 7).
Paper BlankPaper(const QString& title, int maxSets);

// Keeps a suffix " (...)" (not at the start) whole and shortens the text before it.
QString FitNameKeepSuffix(zor::canvas::ICanvas& canvas, const QString& text, int width);
// Tries the fonts (tenths of a point, bold) in turn; the first that needs no
// cut stays selected, else the last with the cut text. Returns the text to print.
struct FontChoice
{
    int tenths;
    bool bold;
};
QString FitWithFonts(zor::canvas::ICanvas& canvas, const QString& text, int width, const QList<FontChoice>& fonts);
// The sizes every paper of a page sets its names and its clubs in: the
// largest name font (11 pt bold down to 8 pt regular; from 10 pt bold on a
// page with a pair), the clubs at 8 pt (the names' floor), at which every
// side breaks into whole lines (printing/NameLines.h: a pair's partners,
// clubs and first names each on lines of their own where they must) within
// the band above the set rows, which may grow while each set row keeps 5 mm.
// Without such sizes the clubs keep fewer lines, shortened; at the last the
// smallest sizes, and the texts shortened.
struct PaperFonts
{
    int name = 0;  // index into the names' fonts
    int club = 80;
    int clubLines = 0;  // the most lines a club takes, shortened on the last (0: as many as it needs)
};
PaperFonts PageFonts(zor::canvas::ICanvas& canvas, const QList<Paper>& papers, bool extended);

// Draws the paper with its top-left corner at (left, top) (y downwards).
void DrawPaper(zor::canvas::ICanvas& canvas, int left, int top, const Paper& paper, bool extended);
// With the sizes of its page.
void DrawPaper(zor::canvas::ICanvas& canvas, int left, int top, const Paper& paper, bool extended,
               const PaperFonts& fonts);

}  // namespace refpaper
