#pragma once
// The monitor messages between program instances: one builder per format and
// the reading of a monitor's settings from a received line. The channel adds
// "-send" and its tail; "-rec" names the one instance that is to act. Values
// go through the channel's quoting (CNetMessage), so a path or list with
// blanks or quotes reads back whole; "-file" always carries the whole path.

#include "document/DocServices.h"

#include <QString>

class CNetMessage;

namespace zor::monitors {

// Show flags of a monitor.
constexpr int kShowSheets = 0x1;
constexpr int kShowPairings = 0x2;
constexpr int kShowCurrentRound = 0x4;
constexpr int kSortGroupsByRank = 0x10000;
constexpr int kOnlyRunning = 0x20000;

// "GetMonInfo -file <path>": every instance answers for its own file.
QString GetMonInfoLine(const QString& path);
// "SetMonInfo -rec ...": the answer to GetMonInfo with the slot values.
QString SetMonInfoReplyLine(const QString& rec, const MonitorInfo& info);
// "SetMonInfo -file ...": an instance tells about itself after its monitor view started, ended or changed.
QString SetMonInfoFileLine(const QString& path, const MonitorInfo& info);
// "AddMonInfo -rec ...": one free slot of the answering computer.
QString AddMonInfoLine(const QString& rec, const MonitorInfo& info);
QString DelMonInfoRecLine(const QString& rec);
QString DelMonInfoFileLine(const QString& path);
// "NewMonInfo -rec <instance> -node <computer>": asks for the computer's free slots.
QString NewMonInfoLine(const QString& rec, const QString& node);
QString StartProcessLine(const QString& rec, int instance);
QString StartMonitorLine(const QString& rec, const MonitorInfo& info);
QString StopMonitorLine(const QString& rec);
QString ExitProcessLine(const QString& rec);
QString ChangeMonInfoLine();

// Takes the options of a received monitor message into info: "-instnum",
// "-moncnt", "-monitor", "-intval", "-afterend", "-view", "-show", "-idlist",
// "-select", "-active" (decimal; a value that is no number gives 0); options
// the line lacks leave their field as it was.
void ReadMonitorInfo(const CNetMessage& message, MonitorInfo& info);

// The computer of an instance text ("computer/pid"): the part before the
// first "/" (the whole text without one).
QString ComputerOf(const QString& instance);

}  // namespace zor::monitors
