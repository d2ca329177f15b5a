// Messages, notifications and styles of the edit, list box, combo box, button and static
// controls, with the Windows 3.0 numbers the programs send.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

// Messages every kind of control answers.
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;

// What a control wants of the dialog keys (WM_GETDLGCODE).
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
// These are bits meant to be combined: the combo box answers DLGC_WANTARROWS | DLGC_WANTCHARS |
// DLGC_HASSETSEL, which is 0x0089.
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// Scroll-bar requests.
inline constexpr WPARAM SB_LINEUP = 0;
// Scroll requests are codes, one per message, not bits.
inline constexpr WPARAM SB_LINEDOWN = 1;
inline constexpr WPARAM SB_PAGEUP = 2;
inline constexpr WPARAM SB_PAGEDOWN = 3;
inline constexpr WPARAM SB_THUMBPOSITION = 4;
inline constexpr WPARAM SB_TOP = 6;
inline constexpr WPARAM SB_BOTTOM = 7;

// WM_CTLCOLOR kinds (high word of lParam).
inline constexpr int CTLCOLOR_MSGBOX = 0;
// Passed as the kind argument of control_colors, as the combo box does with CTLCOLOR_EDIT.
inline constexpr int CTLCOLOR_EDIT = 1;
inline constexpr int CTLCOLOR_LISTBOX = 2;
inline constexpr int CTLCOLOR_BTN = 3;
inline constexpr int CTLCOLOR_DLG = 4;
inline constexpr int CTLCOLOR_SCROLLBAR = 5;
inline constexpr int CTLCOLOR_STATIC = 6;

// Edit control.
inline constexpr std::uint32_t ES_LEFT = 0x0000;
// ES_LEFT is zero: it is the default and can't be tested with &; the other edit styles are single
// bits that combine.
inline constexpr std::uint32_t ES_MULTILINE = 0x0004;
inline constexpr std::uint32_t ES_PASSWORD = 0x0020;
inline constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;

// Message numbers from WM_USER up mean different things per class: WM_USER + 1 is EM_SETSEL to an
// edit, LB_ADDSTRING to a list box and BM_SETCHECK to a button, so a number is read only together
// with the class that receives it.
inline constexpr UINT EM_GETSEL = WM_USER + 0;
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT EM_GETMODIFY = WM_USER + 8;
inline constexpr UINT EM_SETMODIFY = WM_USER + 9;
inline constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
inline constexpr UINT EM_LINEINDEX = WM_USER + 11;
inline constexpr UINT EM_SETHANDLE = WM_USER + 12;
inline constexpr UINT EM_GETHANDLE = WM_USER + 13;
inline constexpr UINT EM_LINELENGTH = WM_USER + 17;
inline constexpr UINT EM_REPLACESEL = WM_USER + 18;
inline constexpr UINT EM_GETLINE = WM_USER + 20;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;
inline constexpr UINT EM_CANUNDO = WM_USER + 22;
inline constexpr UINT EM_UNDO = WM_USER + 23;
inline constexpr UINT EM_LINEFROMCHAR = WM_USER + 25;
inline constexpr UINT EM_SETPASSWORDCHAR = WM_USER + 28;
inline constexpr UINT EM_EMPTYUNDOBUFFER = WM_USER + 29;

// Edit notifications use larger codes than the list box and combo box ones, which start at 1.
inline constexpr WPARAM EN_SETFOCUS = 0x0100;
inline constexpr WPARAM EN_KILLFOCUS = 0x0200;
inline constexpr WPARAM EN_CHANGE = 0x0300;
inline constexpr WPARAM EN_UPDATE = 0x0400;
inline constexpr WPARAM EN_MAXTEXT = 0x0501;

// List box.
inline constexpr std::uint32_t LBS_NOTIFY = 0x0001;
// Style bits are also per class: LBS_SORT and CBS_DROPDOWN share 0x0002.
inline constexpr std::uint32_t LBS_SORT = 0x0002;
inline constexpr std::uint32_t LBS_USETABSTOPS = 0x0080;

inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
inline constexpr UINT LB_FINDSTRING = WM_USER + 16;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;

// Errors are negative so they never collide with an index or count; LB_ERR and CB_ERR are both -1.
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// Notification codes overlap too: 4 is LBN_SETFOCUS from a list box but CBN_KILLFOCUS from a combo
// box.
inline constexpr WPARAM LBN_SELCHANGE = 1;
inline constexpr WPARAM LBN_DBLCLK = 2;
inline constexpr WPARAM LBN_SETFOCUS = 4;
inline constexpr WPARAM LBN_KILLFOCUS = 5;

// Combo box.
inline constexpr std::uint32_t CBS_DROPDOWN = 0x0002;
inline constexpr std::uint32_t CBS_OEMCONVERT = 0x0080;
// The combo box's constructor reads CBS_SORT to keep its items in order.
inline constexpr std::uint32_t CBS_SORT = 0x0100;

inline constexpr UINT CB_ADDSTRING = WM_USER + 3;
inline constexpr UINT CB_DELETESTRING = WM_USER + 4;
inline constexpr UINT CB_GETCOUNT = WM_USER + 6;
inline constexpr UINT CB_GETCURSEL = WM_USER + 7;
inline constexpr UINT CB_GETLBTEXT = WM_USER + 8;
inline constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
inline constexpr UINT CB_INSERTSTRING = WM_USER + 10;
inline constexpr UINT CB_RESETCONTENT = WM_USER + 11;
inline constexpr UINT CB_SETCURSEL = WM_USER + 14;
inline constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;

inline constexpr LRESULT CB_ERR = -1;

inline constexpr WPARAM CBN_SELCHANGE = 1;
inline constexpr WPARAM CBN_DBLCLK = 2;
inline constexpr WPARAM CBN_SETFOCUS = 3;
inline constexpr WPARAM CBN_KILLFOCUS = 4;
inline constexpr WPARAM CBN_EDITCHANGE = 5;
inline constexpr WPARAM CBN_DROPDOWN = 7;

// Button.
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0000;
// Button kinds are values, not bits: BS_AUTOCHECKBOX (3) has both the BS_DEFPUSHBUTTON (1) and
// BS_CHECKBOX (2) bits set, so a kind is masked with BS_TYPEMASK and then compared whole.
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr std::uint32_t BS_CHECKBOX = 0x0002;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x0003;
inline constexpr std::uint32_t BS_RADIOBUTTON = 0x0004;
inline constexpr std::uint32_t BS_GROUPBOX = 0x0007;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x0009;
inline constexpr std::uint32_t BS_TYPEMASK = 0x000F;

inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;

inline constexpr WPARAM BN_CLICKED = 0;

// Static.
inline constexpr std::uint32_t SS_LEFT = 0x0000;
// Static kinds, like button kinds, are one value under SS_TYPEMASK.
inline constexpr std::uint32_t SS_CENTER = 0x0001;
inline constexpr std::uint32_t SS_RIGHT = 0x0002;
inline constexpr std::uint32_t SS_BLACKRECT = 0x0004;
inline constexpr std::uint32_t SS_GRAYRECT = 0x0005;
inline constexpr std::uint32_t SS_WHITERECT = 0x0006;
inline constexpr std::uint32_t SS_BLACKFRAME = 0x0007;
inline constexpr std::uint32_t SS_GRAYFRAME = 0x0008;
inline constexpr std::uint32_t SS_WHITEFRAME = 0x0009;
inline constexpr std::uint32_t SS_TYPEMASK = 0x000F;
// SS_NOPREFIX lies outside SS_TYPEMASK, so it combines with any kind.
inline constexpr std::uint32_t SS_NOPREFIX = 0x0080;

// Packs two 16-bit words into a message's long parameter.
constexpr LPARAM MAKELPARAM(int low, int high) {
    // Worked: MAKELPARAM(3, 0x0102) is 0x01020003. Each word keeps only its low 16 bits, so -1
    // becomes 0xFFFF.
    return static_cast<LPARAM>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(low & 0xFFFF));
}
// The word comes back in 0 to 65535, never negative; a signed value such as a -1 index needs a
// cast through std::int16_t, as the combo box does with wParam.
constexpr int LOWORD(std::uint32_t value) {
    return static_cast<int>(value & 0xFFFF);
}
// Shifting before masking keeps the high word alone: HIWORD(0x01020003) is 0x0102.
constexpr int HIWORD(std::uint32_t value) {
    return static_cast<int>((value >> 16) & 0xFFFF);
}

}  // namespace platform
