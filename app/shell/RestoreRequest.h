#pragma once
// The dialog that chooses the backup to restore the tournament file from.

#include "port/DialogRequest.h"

#include <QString>

struct RestoreDbRequest
{
    static constexpr const char* kDialog = "CRestoreDbDlg";

    QString tourneyPath;  // in: the tournament file
    QString backupPath;   // out after IDOK: the chosen backup's full path

    template <class Wire> void Inputs(Wire& w) { w("TourneyPath", tourneyPath); }
    template <class Wire> void Answers(Wire& w) { w("BackupPath", backupPath); }
};
