#pragma once
// Bracket size and number of rounds of an elimination stage.

class CKoFieldSize
{
public:
    // The smallest of 2, 4, ... 128 that holds n entrants (2 for n <= 2); -1 above 128.
    static int GetKoFieldSize(int n);
    // Rounds of that bracket (1 to 7); 0 above 128 entrants.
    static int GetRoundCount(int n);

    CKoFieldSize& operator=(const CKoFieldSize&) { return *this; }
};
