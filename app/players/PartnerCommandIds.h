#pragma once
// Commands of the individual players list about partners, classes and clubs.

namespace players::cmd {

constexpr unsigned DoubleConsistency = 32906;
constexpr unsigned MixedConsistency = 32907;
constexpr unsigned AssignDoublePartners = 32973;
constexpr unsigned AssignMixedPartners = 32974;
constexpr unsigned SetClub = 32956;
constexpr unsigned SetTown = 33268;  // the club column holds the place in a mini championship
constexpr unsigned ClearClub = 32957;
constexpr unsigned ClearTown = 33269;
constexpr unsigned SetClass = 33149;
constexpr unsigned ClearClass = 33150;

// The looks of the pick dialog.

}  // namespace players::cmd
