#include "wxgtk/BrowseDialog.h"

#include <wx/filedlg.h>

#include <gtk/gtk.h>
#include <unistd.h>

#include "system/PathParts.h"

namespace {

// A name that the file dialogs read as a pattern: it holds "*" or "?".
bool IsWildcardPattern(const std::string& name)
{
    return name.find_first_of("*?") != std::string::npos;
}

// The current directory as the file system's bytes.
std::string CurrentDirectory()
{
    gchar* directory = g_get_current_dir();
    std::string bytes(directory);
    g_free(directory);
    return bytes;
}

// The toolkit's file dialog speaks wxString, which cannot hold a name that
// is not UTF-8: folder and choice go to and come from the native chooser
// as bytes.
GtkFileChooser* Chooser(wxFileDialog& dialog)
{
    return GTK_FILE_CHOOSER(dialog.GetHandle());
}

std::string ChosenPath(wxFileDialog& dialog)
{
    gchar* path = gtk_file_chooser_get_filename(Chooser(dialog));
    if (!path)
        return std::string();
    std::string bytes(path);
    g_free(path);
    return bytes;
}

}  // namespace

std::optional<std::string> BrowseForFile(wxWindow* parent, const wxString& title,
                                         const wxString& filter, long style)
{
    std::string directory = CurrentDirectory();
    wxString filters = filter;
    for (;;) {
        wxFileDialog dialog(parent, title, wxString::FromUTF8(directory), wxString(), filters,
                            style);
        gtk_file_chooser_set_current_folder(Chooser(dialog), directory.c_str());
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        const std::string path = ChosenPath(dialog);
        const std::string folder = FolderOf(path);
        const std::string name = LastComponent(path);
        if (folder.empty() || name.empty())
            return std::nullopt;
        if (!IsWildcardPattern(name)) {
            if (::chdir(folder.c_str()) != 0) {
                // The folder went away meanwhile: the path is still the choice.
            }
            return path;
        }
        directory = folder;
        const wxString pattern = wxString::FromUTF8(name);
        filters = pattern + "|" + pattern + "|" + filter;
    }
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension)
{
    const std::string name = LastComponent(path);
    if (name.empty() || name.find('.') != std::string::npos)
        return path;
    return path + "." + extension;
}
