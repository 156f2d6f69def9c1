#pragma once
// What the Swiss-system page and the draw options page tell each other, so
// the rule family and the draw control agree on both tabs of the sheet. Each
// page implements it and finds the other among the sheet's created pages.

class ISwissRulesPeer
{
public:
    virtual ~ISwissRulesPeer() = default;
    // A family code (0x100 user-defined, 0x200 Bavarian, 0x400 rule set,
    // 0x800 MKTT) with its preset; any other code leaves no family chosen.
    virtual void SelectRules(int code) = 0;
    // The next round drawn automatically or through the check dialog.
    virtual void SetAutoDraw(bool automatic) = 0;
};
