#pragma once
// The fonts of a draw sheet: a cache of every font made, by face, height,
// weight and whether it was made for printing, so that redrawing and many
// printed pages make no new fonts; and the fifteen fonts of one drawing
// taken from the layout parameters.

#include "canvas/Canvas.h"
#include "canvas/ReadableSizes.h"
#include "matchadmin/MatchplanParam.h"

#include <QList>
#include <QString>

namespace zor::drawsheets {

// The smallest sizes a sheet sets its texts in to keep them in their room
// (tenths of a point), the printouts' readable floors: names 8 pt, every
// other text 6.5 pt. Fitting goes no lower; a layout smaller already keeps
// its size.
constexpr int kNameFloor = zor::canvas::kSmallestNameSize;
constexpr int kTextFloor = zor::canvas::kSmallestTextSize;

class CSheetFonts
{
public:
    struct FontInfo
    {
        QString face;
        int height = 0;  // tenths of a point
        int weight = 0;
        zor::canvas::Font font;
        bool printing = false;
    };

    // The cached font, made on first use; faces compare exactly.
    const zor::canvas::Font& GetFont(bool printing, int height, int weight, const QString& face);
    // The fifteen fonts for the parameters on a screen or printing canvas.
    void Prepare(bool printing, const CMatchplanParam& param);
    void Release();
    int CacheSize() const { return int(m_cache.size()); }

    zor::canvas::Font Title, Pos, Name, Club, Result, Set, Table, Add, Game, Rank, Foot, GrpHL, SetHL;
    // Name face and height in the Title weight; the club line between Club and Name height.
    zor::canvas::Font BoldName, ClubName;

private:
    QList<FontInfo> m_cache;
};

}  // namespace zor::drawsheets
