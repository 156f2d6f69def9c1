#pragma once
// The questions of the installation tools, as typed dialog requests.

#include "port/DialogRequest.h"

#include <QStringList>

// What to do after the links are gone: remove everything, or keep the user's
// files and settings for a new installation.
struct UninstallChoiceRequest
{
    static constexpr const char* kDialog = "UninstallDlg";
    enum Choice { Complete = 0, KeepUserData = 1 };
    QString edition;            // in
    int choice = KeepUserData;  // out; IDOK ("Weiter >") or IDCANCEL
    template <class Wire> void Inputs(Wire& w) { w("edition", edition); }
    template <class Wire> void Answers(Wire& w) { w("choice", choice); }
};

// The files the user made himself in his data folder: which to delete.
struct DeleteUserFilesRequest
{
    static constexpr const char* kDialog = "DeleteUserFilesDlg";
    QString edition;     // in
    QString folder;      // in
    QStringList files;   // in, relative to folder
    QStringList chosen;  // out, on IDOK
    template <class Wire> void Inputs(Wire& w)
    {
        w("edition", edition);
        w("folder", folder);
        w("files", files);
    }
    template <class Wire> void Answers(Wire& w) { w("chosen", chosen); }
};

// Older editions found: which to remove.
struct OldVersionsRequest
{
    static constexpr const char* kDialog = "OldVersionsDlg";
    QString edition;     // in
    QStringList found;   // in
    QStringList chosen;  // out, on IDOK
    template <class Wire> void Inputs(Wire& w)
    {
        w("edition", edition);
        w("found", found);
    }
    template <class Wire> void Answers(Wire& w) { w("chosen", chosen); }
};

// The window of a quiet removal of older editions, which asks nothing: it is
// opened, shown at each step and closed, one request per change. A port that
// cannot show it answers Open with anything but IDOK, and no step follows.
struct UninstallProgressRequest
{
    static constexpr const char* kDialog = "UninstallingDlg";
    enum Step { Open = 0, Show = 1, Close = 2 };
    int step = Show;     // in
    QString edition;     // in: the edition being installed (the title)
    QString text;        // in: the line above the bar
    int position = 0;    // in
    int maximum = 0;     // in
    int closeDelay = 0;  // in, milliseconds: how long the last state stays before Close takes the window away
    template <class Wire> void Inputs(Wire& w)
    {
        w("step", step);
        w("edition", edition);
        w("text", text);
        w("position", position);
        w("maximum", maximum);
        w("closeDelay", closeDelay);
    }
    template <class Wire> void Answers(Wire&) {}
};

// The version page, or the local page when the internet cannot be reached.
struct VersionPageRequest
{
    static constexpr const char* kDialog = "ZorDownloadDlg";
    enum Result { Retry = 4 };
    QString edition;       // in
    QString html;          // in: shown as text, never run
    bool offline = false;  // in: the local "no internet" page
    template <class Wire> void Inputs(Wire& w)
    {
        w("edition", edition);
        w("html", html);
        w("offline", offline);
    }
    template <class Wire> void Answers(Wire&) {}
};
