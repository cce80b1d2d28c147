#include "gallery/testing/GalleryFixture.h"

#include "ui/toolkit/wxImageEx.h"

#include <wx/image.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

GalleryFile::GalleryFile() : path_(folder_.Path() / "FigureGallery.db")
{
    const std::string schema = tooltesting::ReadTextFile(PLIMSY_FIGURE_GALLERY_SCHEMA);
    if (sqlite3_open_v2(path_.string().c_str(), &connection_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        ADD_FAILURE() << "cannot make " << path_;
    Execute(schema);
}

GalleryFile::~GalleryFile() { sqlite3_close(connection_); }

void GalleryFile::Execute(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

std::vector<std::vector<std::string>> GalleryFile::Rows(const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(connection_);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        std::vector<std::string> row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
        {
            const unsigned char* text = sqlite3_column_text(statement, column);
            row.push_back(text ? std::string(reinterpret_cast<const char*>(text)) : std::string("NULL"));
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

std::vector<unsigned char> PngOfSize(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 40, 90, 200);
    std::vector<unsigned char> bytes;
    EncodeImage(image, wxBITMAP_TYPE_PNG, bytes);
    return bytes;
}
