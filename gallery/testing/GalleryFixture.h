#pragma once

// A figure library file made from the shipped schema in a private folder, with a connection of
// the test's own that reads the file back as another program would.

#include "engine/testing/ToolRunner.h"

#include <wx/string.h>

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

class GalleryFile
{
public:
    GalleryFile();
    ~GalleryFile();
    GalleryFile(const GalleryFile&) = delete;
    GalleryFile& operator=(const GalleryFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    wxString PathText() const { return wxString::FromUTF8(path_.string()); }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    // Every row of a query on the test's own connection, each column as text ("NULL" for
    // none); a failing statement fails the test.
    std::vector<std::vector<std::string>> Rows(const std::string& sql);
    // Runs statements on the test's own connection.
    void Execute(const std::string& sql);

private:
    tooltesting::TemporaryFolder folder_;
    std::filesystem::path path_;
    sqlite3* connection_ = nullptr;
};

// The PNG bytes of a picture of the size, in one colour.
std::vector<unsigned char> PngOfSize(int width, int height);
