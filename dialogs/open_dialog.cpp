// The file-open dialog on the "OPEN" template: a name field, the listing of a folder of the
// program's drives, OK and Cancel. Folders and drives are entered with a single click; a
// typed wildcard lists again; OK returns the typed name with the default extension.
// The working path lives in the ArgumentString, which keeps the last one afterwards.
#include "dialogs/open_dialog.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "dialogs/dialog_runtime.h"
#include "dialogs/open_dialog_names.h"
#include "expressions/function_arguments.h"
#include "expressions/string_storage.h"
#include "interpreter/modal_wait.h"
#include "platform/user/control_support.h"
#include "platform/user/dir_list.h"

namespace kova {
namespace {

using namespace platform;

// Control ids of the template items below; procedure, list and click_entry find their controls by
// these ids.
constexpr int kNameField = 2401;
constexpr int kFolderText = 2403;
constexpr int kFileList = 2404;
// The listing shows drives and subfolders along with the files that match the pattern.
constexpr UINT kListed = DDL_DRIVES | DDL_DIRECTORY;
constexpr std::size_t kLongestName = 127;

// Built again and registered under "OPEN" on every fn_open_dialog call; the static with id 2403
// receives the listed folder from DlgDirList.
DialogTemplate open_template() {
    constexpr std::uint32_t kLabel = WS_GROUP | SS_LEFT;
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.x = 10;
    dialog.y = 10;
    dialog.cx = 148;
    dialog.cy = 112;
    dialog.items = {
        {"Static", "File &Name:", 2400, 4, 4, 60, 10, kLabel},
        {"Edit", "", kNameField, 4, 16, 100, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {"Static", "&Files in", 2402, 4, 40, 32, 10, kLabel},
        {"ListBox", "", kFileList, 4, 52, 70, 56, WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY},
        {"Static", "", kFolderText, 40, 40, 100, 10, kLabel},
        {"Button", "&OK", IDOK, 87, 60, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
        {"Button", "&Cancel", IDCANCEL, 87, 80, 50, 14, WS_TABSTOP | BS_PUSHBUTTON},
    };
    return dialog;
}

// Handles one run of the dialog and lives on fn_open_dialog's stack for the whole DialogBox call,
// so the idle handler's pointer to it stays valid until the destructor removes that handler.
class OpenDialog {
  public:
    explicit OpenDialog(DialogRuntime& rt) : rt_(rt), user_(rt.platform.user()) {}

    // answering_ is set only after WM_INITDIALOG has pushed the handler, so a dialog that never
    // initialised pops nothing.
    ~OpenDialog() {
        if (answering_) user_.pop_idle_handler();
    }

    BOOL procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_INITDIALOG) {
            user_.SetWindowText(dialog, state().OpenTitle);
            fill_file_list(dialog);
            user_.SetFocus(user_.GetDlgItem(dialog, kNameField));
            // Unwatched, the dialog takes a scripted answer whenever it waits.
            user_.push_idle_handler([this, dialog] { return take_answer(dialog); });
            answering_ = true;
            // Returning FALSE keeps the focus on the name field set above.
            return FALSE;
        }
        if (msg != WM_COMMAND) return FALSE;
        switch (static_cast<int>(wParam)) {
            case IDOK:
                accept_name(dialog);
                return TRUE;
            case IDCANCEL:
                state().OpenFileName.clear();
                end(dialog);
                return TRUE;
            case kFileList:
                // The list box notification code sits in the high word of lParam, the same shape
                // notify posts.
                on_list(dialog, static_cast<WPARAM>(HIWORD(static_cast<std::uint32_t>(lParam))));
                return TRUE;
            default:
                return FALSE;
        }
    }

  private:
    OpenDialogState& state() { return rt_.open_dialog; }
    // The path is built and listed in the program's ArgumentString, so after the dialog that
    // string still holds the last listed path.
    std::string& work_path() { return rt_.program.ArgumentString; }

    void list(HWND dialog) {
        user_.DlgDirList(dialog, work_path(), kFileList, kFolderText, kListed,
                         rt_.files.FileSystem.Drives, rt_.files.FileSystem.Directories);
    }

    void show_name(HWND dialog, const std::string& name) {
        const HWND field = user_.GetDlgItem(dialog, kNameField);
        user_.SetWindowText(field, name);
        // With the whole text selected (0 to 32767), the next typed key replaces the shown name.
        user_.SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 32767));
    }

    void fill_file_list(HWND dialog) {
        // For example, OpenDirectory "C:\DATA\" and OpenSpec "*.*" give "C:\DATA\*.*", and the
        // name field then shows "*.*" alone.
        work_path() = state().OpenDirectory + state().OpenSpec;
        list(dialog);
        show_name(dialog, state().OpenSpec);
    }

    void on_list(HWND dialog, WPARAM notification) {
        if (notification == LBN_SELCHANGE) {
            // DlgDirSelect writes the selected entry into the working path and reports a drive or
            // folder; a folder gets the pattern appended and is listed at once.
            if (user_.DlgDirSelect(dialog, work_path(), kFileList)) {
                // A folder or drive is entered at once.
                work_path() += state().OpenSpec;
                list(dialog);
            } else {
                // A file entry is only copied into the name field; OK or a double click accepts
                // it.
                show_name(dialog, work_path());
            }
        } else if (notification == LBN_DBLCLK) {
            // The click before entered a folder: only a file entry is accepted.
            std::string entry;
            // The selection change just before has already filled the name field, and accept_name
            // reads that field.
            if (!user_.DlgDirSelect(dialog, entry, kFileList) && !entry.empty()) {
                accept_name(dialog);
            }
        }
    }

    void accept_name(HWND dialog) {
        std::string name = user_.GetWindowText(user_.GetDlgItem(dialog, kNameField));
        if (name.size() > kLongestName) name.resize(kLongestName);
        // A wildcard gives a new listing instead of a result: "C:\DOCS\*.TXT" sets OpenDirectory
        // "C:\DOCS\", OpenSpec "*.TXT" and the default extension ".TXT", while a bare "*.TXT"
        // keeps OpenDirectory.
        if (name.find_first_of("*?") != std::string::npos) {
            SplitFileSpec split = split_file_spec(name);
            // fill_file_list rebuilds the working path from the state, so this value is replaced
            // at once.
            work_path() = split.directory;
            state().OpenSpec = std::move(split.file);
            if (!split.directory.empty()) state().OpenDirectory = std::move(split.directory);
            take_extension_from_spec(state().OpenSpec, state().OpenExtension);
            fill_file_list(dialog);
        } else if (name.empty()) {
            user_.MessageBox(dialog, "No filename specified.", "Error", MB_OK | MB_ICONQUESTION);
        } else {
            // A name without a dot gets the default extension: "REPORT" becomes "REPORT.dat".
            state().OpenFileName = append_default_extension(std::move(name), state().OpenExtension);
            end(dialog);
        }
    }

    void end(HWND dialog) {
        // Set before EndDialog so take_answer stops answering while the dialog winds down.
        ended_ = true;
        user_.EndDialog(dialog, 0);
    }

    // Idle handler: returns false when there is nothing to do, so the wait goes on. With a
    // scripted answer it posts the matching command, logs one line and returns true. Posting
    // rather than calling lets procedure handle the step in the dialog's own loop.
    bool take_answer(HWND dialog) {
        // Ended, the dialog only waits for a later modal loop to return to its own: it
        // answers nothing more.
        if (ended_) return false;
        const std::optional<std::string> answer = user_.answer_dialog();
        if (!answer) return false;
        const std::string step = answer->empty() ? "Cancel" : *answer;
        const std::string folder = user_.GetWindowText(user_.GetDlgItem(dialog, kFolderText));
        std::string line = "OpenDialog [" + state().OpenTitle + "] (" + folder + "): " + step;
        const std::string_view word = step;
        if (starts_ignoring_case(word, "ok:")) {
            // For "ok:REPORT" the field gets "REPORT", and OK then goes through accept_name as if
            // the name had been typed.
            user_.SetWindowText(user_.GetDlgItem(dialog, kNameField), word.substr(3));
            press(dialog, IDOK);
        } else if (starts_ignoring_case(word, "select:") || starts_ignoring_case(word, "open:")) {
            const bool open = starts_ignoring_case(word, "open:");
            // The entry is the text after the first colon; "open:" also double-clicks, so a file
            // entry is then accepted.
            if (!click_entry(dialog, word.substr(word.find(':') + 1), open)) {
                line += " (not listed)";
            }
        } else if (equal_ignoring_case(word, "cancel") || word == "2") {
            press(dialog, IDCANCEL);
        } else {
            // An answer that does not fit takes the default button.
            if (!equal_ignoring_case(word, "ok") && word != "1") line += " (taken as OK)";
            press(dialog, IDOK);
        }
        user_.log_line(line);
        return true;
    }

    void notify(HWND dialog, HWND list, WPARAM code) {
        // lParam holds the list handle in its low word and the code in its high word, which is how
        // procedure reads it.
        user_.PostMessage(dialog, WM_COMMAND, kFileList,
                          MAKELPARAM(handle_word(list), static_cast<int>(code)));
    }

    void press(HWND dialog, int id) {
        user_.PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
    }

    // Selects the entry shown as `entry` (case ignored), a double click after it for `open`.
    bool click_entry(HWND dialog, std::string_view entry, bool open) {
        const HWND list = user_.GetDlgItem(dialog, kFileList);
        // The first entry whose shown text matches wins. Setting the selection by message is
        // followed by a posted LBN_SELCHANGE, so on_list treats it as a click.
        const auto count = user_.SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT index = 0; index < count; ++index) {
            std::string shown;
            user_.SendTextMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), 0, {}, &shown);
            if (!equal_ignoring_case(shown, entry)) continue;
            user_.SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
            notify(dialog, list, LBN_SELCHANGE);
            if (open) notify(dialog, list, LBN_DBLCLK);
            return true;
        }
        return false;
    }

    DialogRuntime& rt_;
    WindowManager& user_;
    bool answering_ = false;
    bool ended_ = false;
};

}  // namespace

// Takes three strings: title at index 0, directory at 1 and pattern at 2. Runs the dialog modally
// and returns OpenFileName as a temporary string.
void fn_open_dialog(DialogRuntime& rt) {
    OpenDialogState& state = rt.open_dialog;
    rt.program.ArgumentString.clear();
    // Cleared so that any ending other than an accepted name returns an empty string.
    state.OpenFileName.clear();
    state.OpenSpec = string_argument(rt, 3, 2).text();
    state.OpenDirectory = string_argument(rt, 3, 1).text();
    state.OpenTitle = string_argument(rt, 3, 0).text();
    drop_strings(rt, 3);
    {
        const ModalWait wait(rt);
        WindowManager& user = rt.platform.user();
        user.register_dialog_template("OPEN", open_template());
        // Declared inside the ModalWait scope, the dialog object is destroyed first, so its idle
        // handler is popped before the wait ends.
        OpenDialog dialog(rt);
        user.DialogBox("Open", rt.host.MainWindow,
                       [&dialog](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
                           return dialog.procedure(hwnd, msg, wParam, lParam);
                       });
    }
    give_string(rt, MakeTemporary(std::string_view(state.OpenFileName)));
}

}  // namespace kova
