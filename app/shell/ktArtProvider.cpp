#include "app/shell/ktArtProvider.h"

#include "app/shell/ktApp.h"

#include <wx/bitmap.h>

#include <memory>

namespace file_ktArtProvider
{
struct ArtRow
{
    const char* id;
    const char* picture;
};
constexpr ArtRow kArt[] = {
    {"wxART_ADD_BOOKMARK", "art_add_bookmark.png"},
    {"wxART_DEL_BOOKMARK", "art_del_bookmark.png"},
    {"wxART_GO_BACK", "art_go_back.png"},
    {"wxART_GO_DOWN", "art_go_down.png"},
    {"wxART_GO_FORWARD", "art_go_forward.png"},
    {"wxART_GO_TO_PARENT", "art_go_to_parent.png"},
    {"wxART_GO_UP", "art_go_up.png"},
    {"wxART_HELP_SETTINGS", "art_help_settings.png"},
    {"wxART_HELP_SIDE_PANEL", "art_help_side_panel.png"},
    {"wxART_PRINT", "art_print.png"},
};
} // namespace file_ktArtProvider

wxString ktArtProvider::PictureFor(const wxArtID& id)
{
    for (const auto& row : file_ktArtProvider::kArt)
        if (id == row.id)
            return row.picture;
    return wxString();
}

wxBitmap ktArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize&)
{
    const wxString picture = PictureFor(id);
    if (picture.empty())
        return wxNullBitmap;
    const std::unique_ptr<wxBitmap> loaded = LoadResourcePicture(picture);
    return loaded ? *loaded : wxNullBitmap;
}
