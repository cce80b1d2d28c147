#include "document/model/ktNamedFiles.h"

#include "document/display/ktUserNotifier.h"

#include <wx/intl.h>

#include <filesystem>
#include <system_error>

namespace file_ktNamedFiles
{
std::filesystem::path Resolved(const wxString& path)
{
    std::error_code error;
    const std::filesystem::path given(path.utf8_string());
    std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(given, error), error);
    return error ? std::filesystem::path() : resolved;
}
} // namespace file_ktNamedFiles

bool IsInDocumentFolder(const wxString& documentPath, const wxString& file)
{
    using namespace file_ktNamedFiles;
    if (documentPath.empty() || file.empty())
        return false;
    const std::filesystem::path folder = Resolved(documentPath).parent_path();
    const std::filesystem::path named = Resolved(file);
    if (folder.empty() || named.empty())
        return false;
    // Component by component, so that "/a/bc" is not taken for a file under "/a/b".
    auto inFolder = folder.begin();
    auto inNamed = named.begin();
    for (; inFolder != folder.end(); ++inFolder, ++inNamed)
        if (inNamed == named.end() || *inFolder != *inNamed)
            return false;
    return inNamed != named.end();
}

bool MayReadFileNamedByDocument(const wxString& documentPath, const wxString& file, const wxString& purpose)
{
    if (IsInDocumentFolder(documentPath, file))
        return true;
    const wxString message = wxString::Format(
        wxGetTranslation("The document names the file \"%s\" as %s. It lies outside the document's folder; a "
                         "document from elsewhere could use this to copy a private file into what you publish or "
                         "send. Read this file?"),
        file, purpose);
    return NotifyUser(message, wxGetTranslation("Read a File the Document Names"), wxYES_NO | wxNO_DEFAULT |
                                                                                     wxICON_QUESTION) == wxYES;
}
