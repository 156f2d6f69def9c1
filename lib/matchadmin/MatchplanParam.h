#pragma once
// Layout of one kind of draw sheet (field kind x competition type x device):
// built-in defaults, the stored set below "ViewMatchPlan" in the user's
// registry, and the scaling for zoom and screen scale.

#include <QString>

class CMatchplanParam
{
public:
    enum FieldKind { kKo = 0, kGroups = 1, kDoubleKo = 2, kSwiss = 3 };
    enum CompType { kSingle = 0, kDouble = 1, kMixed = 2, kTeam = 3 };
    enum Device { kDisplay = 0, kPrinter = 1, kMonitor = 2 };

    struct Font
    {
        QString face;
        int height = 0;
        int weight = 0;
        bool operator==(const Font&) const = default;
    };

    CMatchplanParam();
    virtual ~CMatchplanParam();
    CMatchplanParam(const CMatchplanParam&) = default;
    CMatchplanParam& operator=(const CMatchplanParam&) = default;
    bool operator==(const CMatchplanParam&) const = default;

    void GetDefParam(int kind, int type, int device);
    void InitParam();
    // 1 when a stored set exists, 0 when only the defaults apply.
    int ReadParam(int kind, int type, int device, int zoom, int screenScale);
    bool WriteParam() const;
    void DeleteParam() const;

    int m_kind = -1;
    int m_type = -1;
    int m_device = -1;

    int m_ShowSets = 0, m_Truncate = 0, m_Center = 0;
    int m_xLeftOfs = 0, m_xRightOfs = 0, m_yTopOfs = 0, m_yBottomOfs = 0;
    int m_yTitleHeight = 0, m_yFootHeight = 0, m_xWidth = 0, m_yHeight = 0;
    int m_xPosOfs = 0, m_yPosOfs = 0, m_xNameOfs = 0, m_yNameOfs = 0, m_xNameWidth = 0;
    int m_yClubOfs = 0, m_yResultOfs = 0, m_yAddOfs = 0, m_xGameOfs = 0, m_xTableOfs = 0;
    int m_xSetWidth = 0, m_xRankWidth = 0;

    Font m_Title, m_Pos, m_Name, m_Club, m_Result, m_Set, m_Table, m_Add, m_Game, m_Rank, m_Foot, m_GrpHL, m_SetHL;

    // Working copies of PosPerPage1/RndPerPage1; not stored.
    int m_curPosPerPage = 0, m_curRndPerPage = 0;
    int m_PosPerPage1 = 0, m_RndPerPage1 = 0, m_PosPerPage2 = 0, m_RndPerPage2 = 0;
    int m_GrpColMode = 0, m_GrpColPerPage = 0;
    int m_PageFit = 0, m_PosPerPageFit = 0, m_RndPerPageFit = 0;

    // Registry key below the product key, e.g. "ViewMatchPlan\KO\Double\Printer".
    QString GetSection() const;

protected:
    void ClearParam();
    static int GetPosPerPage(int value, int scale);
};
