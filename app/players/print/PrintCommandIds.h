#pragma once
// The print commands of the players views.

namespace players::print::cmd {

constexpr unsigned PrintParticipants = 32895;
constexpr unsigned PreviewParticipants = 32896;
constexpr unsigned PrintLateEntries = 33018;
constexpr unsigned PrintPlayerList = 33103;
constexpr unsigned PrintReceipts = 33198;
constexpr unsigned PrintAddressList = 33346;

}  // namespace players::print::cmd
