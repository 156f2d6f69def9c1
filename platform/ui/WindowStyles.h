/*
 * Fixes the numbers behind the style names and declares the table that pairs names with values.
 * Window styles fill the high half of the word, while each family of controls reuses the low half
 * for itself. A low bit therefore means something only once the kind of control is known: 0x0001
 * is BS_DEFPUSHBUTTON on a button, ES_CENTER on an edit and LBS_NOTIFY on a list box. Some low
 * bits are independent flags; others form a numbered type that must be masked out and compared as
 * a whole.
 */
#pragma once
#include "ui/UiOnly.h"
// Style words of windows and controls, as resource scripts and the system's
// code name them. The numbers are the bits the style words have always had, so
// a test like (style & 0x800) in a control keeps its meaning. The resource
// script reader knows every name listed in StyleWordTable().

#include <span>

// Windows in general
constexpr unsigned WS_OVERLAPPED = 0x00000000;
// This is the top bit of a 32-bit word, so style words are kept unsigned; in a signed int the
// value would be negative.
constexpr unsigned WS_POPUP = 0x80000000;
constexpr unsigned WS_CHILD = 0x40000000;
constexpr unsigned WS_MINIMIZE = 0x20000000;
constexpr unsigned WS_VISIBLE = 0x10000000;
constexpr unsigned WS_DISABLED = 0x08000000;
constexpr unsigned WS_CLIPSIBLINGS = 0x04000000;
constexpr unsigned WS_CLIPCHILDREN = 0x02000000;
constexpr unsigned WS_MAXIMIZE = 0x01000000;
// Both bits of WS_BORDER and WS_DLGFRAME together. A test for a caption must compare (style &
// WS_CAPTION) with WS_CAPTION, as a plain border already gives a nonzero result, and removing
// WS_CAPTION takes the border away too.
constexpr unsigned WS_CAPTION = 0x00C00000;
constexpr unsigned WS_BORDER = 0x00800000;
constexpr unsigned WS_DLGFRAME = 0x00400000;
constexpr unsigned WS_VSCROLL = 0x00200000;
constexpr unsigned WS_HSCROLL = 0x00100000;
constexpr unsigned WS_SYSMENU = 0x00080000;
constexpr unsigned WS_THICKFRAME = 0x00040000;
// WS_GROUP and WS_TABSTOP have the same bits as WS_MINIMIZEBOX and WS_MAXIMIZEBOX below. On a
// control they are read as grouping and tab order, on a framed window as its buttons.
constexpr unsigned WS_GROUP = 0x00020000;
constexpr unsigned WS_TABSTOP = 0x00010000;
constexpr unsigned WS_MINIMIZEBOX = 0x00020000;
constexpr unsigned WS_MAXIMIZEBOX = 0x00010000;

// Extended styles belong in a word of their own. Mixed into the ordinary style they would pass for
// other bits: WS_EX_CLIENTEDGE, 0x0200, would read as BS_RIGHT on a button.
constexpr unsigned WS_EX_DLGMODALFRAME = 0x00000001;
constexpr unsigned WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr unsigned WS_EX_TOPMOST = 0x00000008;
constexpr unsigned WS_EX_ACCEPTFILES = 0x00000010;
constexpr unsigned WS_EX_TRANSPARENT = 0x00000020;
constexpr unsigned WS_EX_TOOLWINDOW = 0x00000080;
constexpr unsigned WS_EX_WINDOWEDGE = 0x00000100;
constexpr unsigned WS_EX_CLIENTEDGE = 0x00000200;
constexpr unsigned WS_EX_CONTEXTHELP = 0x00000400;
constexpr unsigned WS_EX_RIGHT = 0x00001000;
constexpr unsigned WS_EX_STATICEDGE = 0x00020000;

// Dialogs
constexpr unsigned DS_ABSALIGN = 0x0001;
constexpr unsigned DS_SYSMODAL = 0x0002;
constexpr unsigned DS_3DLOOK = 0x0004;
constexpr unsigned DS_FIXEDSYS = 0x0008;
constexpr unsigned DS_NOFAILCREATE = 0x0010;
constexpr unsigned DS_LOCALEDIT = 0x0020;
constexpr unsigned DS_SETFONT = 0x0040;
constexpr unsigned DS_MODALFRAME = 0x0080;
constexpr unsigned DS_NOIDLEMSG = 0x0100;
constexpr unsigned DS_SETFOREGROUND = 0x0200;
constexpr unsigned DS_CONTROL = 0x0400;
constexpr unsigned DS_CENTER = 0x0800;
constexpr unsigned DS_CENTERMOUSE = 0x1000;
constexpr unsigned DS_CONTEXTHELP = 0x2000;
// Two bits, 0x0048 in all. A dialog with DS_SETFONT alone gives 0x0040 under this mask, so compare
// with the full value instead of testing for nonzero.
constexpr unsigned DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Buttons
constexpr unsigned BS_PUSHBUTTON = 0x0000;
// The values up to BS_OWNERDRAW are numbers, not flags: BS_AUTOCHECKBOX, 3, is not a default
// button combined with a check box.
constexpr unsigned BS_DEFPUSHBUTTON = 0x0001;
constexpr unsigned BS_CHECKBOX = 0x0002;
constexpr unsigned BS_AUTOCHECKBOX = 0x0003;
constexpr unsigned BS_RADIOBUTTON = 0x0004;
constexpr unsigned BS_3STATE = 0x0005;
constexpr unsigned BS_AUTO3STATE = 0x0006;
constexpr unsigned BS_GROUPBOX = 0x0007;
constexpr unsigned BS_USERBUTTON = 0x0008;
constexpr unsigned BS_AUTORADIOBUTTON = 0x0009;
constexpr unsigned BS_PUSHBOX = 0x000A;
constexpr unsigned BS_OWNERDRAW = 0x000B;
// Cuts the button type out of the word. A visible child with a tab stop and BS_AUTOCHECKBOX is
// 0x50010003, and masking leaves 3.
constexpr unsigned BS_TYPEMASK = 0x000F;
constexpr unsigned BS_LEFTTEXT = 0x0020;
// A second name for the same bit, so the value alone cannot tell which of the two a script used.
constexpr unsigned BS_RIGHTBUTTON = BS_LEFTTEXT;
// Zero cannot be tested with &; text is meant when neither BS_ICON nor BS_BITMAP is set.
constexpr unsigned BS_TEXT = 0x0000;
constexpr unsigned BS_ICON = 0x0040;
constexpr unsigned BS_BITMAP = 0x0080;
constexpr unsigned BS_LEFT = 0x0100;
constexpr unsigned BS_RIGHT = 0x0200;
// Equals BS_LEFT | BS_RIGHT, so mask with BS_CENTER and compare: 0x0100 is left, 0x0200 right,
// 0x0300 centred, and 0 names no alignment.
constexpr unsigned BS_CENTER = 0x0300;
constexpr unsigned BS_TOP = 0x0400;
constexpr unsigned BS_BOTTOM = 0x0800;
// Built like BS_CENTER, from BS_TOP and BS_BOTTOM.
constexpr unsigned BS_VCENTER = 0x0C00;
constexpr unsigned BS_PUSHLIKE = 0x1000;
constexpr unsigned BS_MULTILINE = 0x2000;
constexpr unsigned BS_NOTIFY = 0x4000;
constexpr unsigned BS_FLAT = 0x8000;

// Edit controls
constexpr unsigned ES_LEFT = 0x0000;
constexpr unsigned ES_CENTER = 0x0001;
constexpr unsigned ES_RIGHT = 0x0002;
// From here on the edit styles are single bits that combine freely: a multi-line, read-only edit
// has 0x0804.
constexpr unsigned ES_MULTILINE = 0x0004;
constexpr unsigned ES_UPPERCASE = 0x0008;
constexpr unsigned ES_LOWERCASE = 0x0010;
constexpr unsigned ES_PASSWORD = 0x0020;
constexpr unsigned ES_AUTOVSCROLL = 0x0040;
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_NOHIDESEL = 0x0100;
constexpr unsigned ES_OEMCONVERT = 0x0400;
constexpr unsigned ES_READONLY = 0x0800;
constexpr unsigned ES_WANTRETURN = 0x1000;
constexpr unsigned ES_NUMBER = 0x2000;

// Static controls
constexpr unsigned SS_LEFT = 0x0000;
constexpr unsigned SS_CENTER = 0x0001;
constexpr unsigned SS_RIGHT = 0x0002;
constexpr unsigned SS_ICON = 0x0003;
constexpr unsigned SS_BLACKRECT = 0x0004;
constexpr unsigned SS_GRAYRECT = 0x0005;
constexpr unsigned SS_WHITERECT = 0x0006;
constexpr unsigned SS_BLACKFRAME = 0x0007;
constexpr unsigned SS_GRAYFRAME = 0x0008;
constexpr unsigned SS_WHITEFRAME = 0x0009;
constexpr unsigned SS_USERITEM = 0x000A;
constexpr unsigned SS_SIMPLE = 0x000B;
constexpr unsigned SS_LEFTNOWORDWRAP = 0x000C;
constexpr unsigned SS_OWNERDRAW = 0x000D;
constexpr unsigned SS_BITMAP = 0x000E;
constexpr unsigned SS_ENHMETAFILE = 0x000F;
// The etched types go past 0x000F, which is why the type mask of static controls is one bit wider
// than that of buttons.
constexpr unsigned SS_ETCHEDHORZ = 0x0010;
constexpr unsigned SS_ETCHEDVERT = 0x0011;
constexpr unsigned SS_ETCHEDFRAME = 0x0012;
// With the button mask 0x000F, SS_ETCHEDFRAME, 0x0012, would come out as 2 and pass for SS_RIGHT.
constexpr unsigned SS_TYPEMASK = 0x001F;
constexpr unsigned SS_REALSIZECONTROL = 0x0040;
// SetWindowText in WindowUtil.cpp tests this bit on labels and then leaves "&" in the shown text.
constexpr unsigned SS_NOPREFIX = 0x0080;
constexpr unsigned SS_NOTIFY = 0x0100;
constexpr unsigned SS_CENTERIMAGE = 0x0200;
constexpr unsigned SS_RIGHTJUST = 0x0400;
constexpr unsigned SS_REALSIZEIMAGE = 0x0800;
constexpr unsigned SS_SUNKEN = 0x1000;
constexpr unsigned SS_EDITCONTROL = 0x2000;
constexpr unsigned SS_ENDELLIPSIS = 0x4000;
constexpr unsigned SS_PATHELLIPSIS = 0x8000;
// Has the bits of both SS_ENDELLIPSIS and SS_PATHELLIPSIS, so testing for either of these alone
// also succeeds here; mask with 0xC000 and compare.
constexpr unsigned SS_WORDELLIPSIS = 0xC000;

// Combo boxes
constexpr unsigned CBS_SIMPLE = 0x0001;
constexpr unsigned CBS_DROPDOWN = 0x0002;
// The kind of combo box is a number in the low two bits. Testing CBS_DROPDOWN with & is also true
// for a drop-down list, since 3 & 2 is 2.
constexpr unsigned CBS_DROPDOWNLIST = 0x0003;
constexpr unsigned CBS_OWNERDRAWFIXED = 0x0010;
constexpr unsigned CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr unsigned CBS_AUTOHSCROLL = 0x0040;
constexpr unsigned CBS_OEMCONVERT = 0x0080;
constexpr unsigned CBS_SORT = 0x0100;
constexpr unsigned CBS_HASSTRINGS = 0x0200;
constexpr unsigned CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr unsigned CBS_DISABLENOSCROLL = 0x0800;
constexpr unsigned CBS_UPPERCASE = 0x2000;
constexpr unsigned CBS_LOWERCASE = 0x4000;

// List boxes
constexpr unsigned LBS_NOTIFY = 0x0001;
constexpr unsigned LBS_SORT = 0x0002;
constexpr unsigned LBS_NOREDRAW = 0x0004;
constexpr unsigned LBS_MULTIPLESEL = 0x0008;
// The owner-draw bits match those of combo boxes, but the neighbours do not: strings are 0x0040
// here and 0x0200 there, sorting 0x0002 here and 0x0100 there.
constexpr unsigned LBS_OWNERDRAWFIXED = 0x0010;
constexpr unsigned LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr unsigned LBS_HASSTRINGS = 0x0040;
constexpr unsigned LBS_USETABSTOPS = 0x0080;
constexpr unsigned LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr unsigned LBS_MULTICOLUMN = 0x0200;
constexpr unsigned LBS_WANTKEYBOARDINPUT = 0x0400;
// Selection is not a numbered type here: with neither this bit, LBS_MULTIPLESEL nor LBS_NOSEL set,
// the list selects a single item.
constexpr unsigned LBS_EXTENDEDSEL = 0x0800;
constexpr unsigned LBS_DISABLENOSCROLL = 0x1000;
constexpr unsigned LBS_NODATA = 0x2000;
constexpr unsigned LBS_NOSEL = 0x4000;
// Mixes list box bits with window bits and comes to 0x00A00003, so removing it from a style also
// takes away the scroll bar and the border.
constexpr unsigned LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// List controls (report lists)
constexpr unsigned LVS_ICON = 0x0000;
constexpr unsigned LVS_REPORT = 0x0001;
constexpr unsigned LVS_SMALLICON = 0x0002;
constexpr unsigned LVS_LIST = 0x0003;
// LVS_LIST has the bits of both LVS_REPORT and LVS_SMALLICON, so a report list is recognised by
// (style & LVS_TYPEMASK) == LVS_REPORT, not by a single bit.
constexpr unsigned LVS_TYPEMASK = 0x0003;
constexpr unsigned LVS_SINGLESEL = 0x0004;
constexpr unsigned LVS_SHOWSELALWAYS = 0x0008;
constexpr unsigned LVS_SORTASCENDING = 0x0010;
constexpr unsigned LVS_SORTDESCENDING = 0x0020;
constexpr unsigned LVS_SHAREIMAGELISTS = 0x0040;
constexpr unsigned LVS_NOLABELWRAP = 0x0080;
constexpr unsigned LVS_AUTOARRANGE = 0x0100;
constexpr unsigned LVS_EDITLABELS = 0x0200;
constexpr unsigned LVS_OWNERDRAWFIXED = 0x0400;
constexpr unsigned LVS_ALIGNLEFT = 0x0800;
constexpr unsigned LVS_OWNERDATA = 0x1000;
constexpr unsigned LVS_NOSCROLL = 0x2000;
constexpr unsigned LVS_NOCOLUMNHEADER = 0x4000;
constexpr unsigned LVS_NOSORTHEADER = 0x8000;

// A further set of numbers, separate from both the LVS_ and the WS_EX_ words: 0x0020 is
// LVS_EX_FULLROWSELECT here, LVS_SORTDESCENDING in the style and WS_EX_TRANSPARENT among the
// extended window styles.
constexpr unsigned LVS_EX_GRIDLINES = 0x0001;
constexpr unsigned LVS_EX_SUBITEMIMAGES = 0x0002;
constexpr unsigned LVS_EX_CHECKBOXES = 0x0004;
constexpr unsigned LVS_EX_TRACKSELECT = 0x0008;
constexpr unsigned LVS_EX_HEADERDRAGDROP = 0x0010;
constexpr unsigned LVS_EX_FULLROWSELECT = 0x0020;
constexpr unsigned LVS_EX_ONECLICKACTIVATE = 0x0040;
constexpr unsigned LVS_EX_INFOTIP = 0x0400;
constexpr unsigned LVS_EX_LABELTIP = 0x4000;
// Does not fit into 16 bits, so these words need the full unsigned width as well.
constexpr unsigned LVS_EX_DOUBLEBUFFER = 0x10000;

// Tab controls
constexpr unsigned TCS_BOTTOM = 0x0002;
constexpr unsigned TCS_BUTTONS = 0x0100;
constexpr unsigned TCS_MULTILINE = 0x0200;
constexpr unsigned TCS_FIXEDWIDTH = 0x0400;
constexpr unsigned TCS_OWNERDRAWFIXED = 0x2000;
constexpr unsigned TCS_TOOLTIPS = 0x4000;
constexpr unsigned TCS_FOCUSNEVER = 0x8000;

// Tree controls
constexpr unsigned TVS_HASBUTTONS = 0x0001;
constexpr unsigned TVS_HASLINES = 0x0002;
constexpr unsigned TVS_LINESATROOT = 0x0004;
constexpr unsigned TVS_EDITLABELS = 0x0008;
// Not the bit list controls use for the same purpose: LVS_SHOWSELALWAYS is 0x0008, which on a tree
// is TVS_EDITLABELS.
constexpr unsigned TVS_SHOWSELALWAYS = 0x0020;
constexpr unsigned TVS_CHECKBOXES = 0x0100;

// Scroll bars, progress bars, sliders, spin buttons, date pickers
constexpr unsigned SBS_HORZ = 0x0000;
constexpr unsigned SBS_VERT = 0x0001;
constexpr unsigned PBS_SMOOTH = 0x0001;
constexpr unsigned PBS_VERTICAL = 0x0004;
constexpr unsigned TBS_HORZ = 0x0000;
// Vertical has a different bit in each family: 0x0001 for scroll bars, 0x0004 for progress bars
// and 0x0002 here.
constexpr unsigned TBS_VERT = 0x0002;
constexpr unsigned TBS_AUTOTICKS = 0x0001;
constexpr unsigned TBS_NOTICKS = 0x0010;
constexpr unsigned UDS_WRAP = 0x0001;
constexpr unsigned UDS_SETBUDDYINT = 0x0002;
constexpr unsigned UDS_ALIGNRIGHT = 0x0004;
constexpr unsigned UDS_ALIGNLEFT = 0x0008;
constexpr unsigned UDS_AUTOBUDDY = 0x0010;
constexpr unsigned UDS_ARROWKEYS = 0x0020;
constexpr unsigned UDS_HORZ = 0x0040;
constexpr unsigned UDS_NOTHOUSANDS = 0x0080;
constexpr unsigned DTS_SHORTDATEFORMAT = 0x0000;
constexpr unsigned DTS_UPDOWN = 0x0001;
constexpr unsigned DTS_SHOWNONE = 0x0002;
constexpr unsigned DTS_LONGDATEFORMAT = 0x0004;
// Contains the DTS_UPDOWN bit, 0x0001, besides 0x0008, so a test for DTS_UPDOWN is true for a time
// field too.
constexpr unsigned DTS_TIMEFORMAT = 0x0009;

namespace zor {

// Pairs a style name with its bits. Values are not unique, as BS_LEFTTEXT and BS_RIGHTBUTTON show,
// so a name leads to one value but not the other way round. The name is a bare pointer, so its
// text must outlive the entry.
struct StyleWord
{
    const char* name;
    unsigned value;
};

// Every style word a resource script may use.
std::span<const StyleWord> StyleWordTable();

}  // namespace zor
