#pragma once
// Control identifiers of the shell's dialog templates (res/shell/dialogs.rc).

namespace zor::shell::idc {

constexpr int MsgIcon = 1318;
constexpr int MsgText = 1319;  // also the first text of the backup dialogs
constexpr int MsgAppIcon = 1321;
constexpr int ForAll = 1118;   // also "Alle" of the delete dialog
constexpr int ValueEdit = 1347;

constexpr int OptionsTab = 1353;
constexpr int OptionsReset = 1337;

constexpr int UsedOptions0 = 1649;
constexpr int UsedOptions1 = 1650;
constexpr int OptimizeUpdate = 1651;
constexpr int ResetOptions = 1528;
constexpr int ResetWindows = 1653;
constexpr int ResetAll = 1446;

constexpr int BackupImport = 1564;
constexpr int BackupTimed = 1565;
constexpr int BackupInterval = 1566;
constexpr int BackupMinutes = 1567;
constexpr int BackupSpinInterval = 1568;
constexpr int BackupMaxCount = 1569;
constexpr int BackupSpinCount = 1570;
constexpr int BackupDelete = 1320;

constexpr int BackupList = 1013;
constexpr int BackupText2 = 1167;
constexpr int BackupFile = 1350;
constexpr int BackupFolder = 1095;
constexpr int BackupBrowse = 1562;
constexpr int BackupNone = 2031;

}  // namespace zor::shell::idc
