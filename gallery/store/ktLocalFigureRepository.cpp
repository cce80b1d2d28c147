#include "gallery/store/ktLocalFigureRepository.h"

#include "document/display/ktUserNotifier.h"
#include "document/fileformat/ktDocIO.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxImageEx.h"

#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gallery_local
{
// The statements in the order they are prepared; their string literals are written with
// single quotes, the only quotes SQL gives to strings.
constexpr const char* kStatementTexts[ktLocalFigureRepository::kStatementCount] = {
    "INSERT INTO figures (name,categoryId,header,footer,imageData,thumbnailImageData,smallImageData,figureData,"
    "clipboardData,hashCode,lastUpdated,fullPath,userCreated) VALUES (@name,@categoryId,@header,@footer,@imageData,"
    "@thumbnailImageData,@smallImageData,@figureData,@clipboardData,@hashCode,@lastUpdated,@fullPath,@userCreated);",
    "INSERT INTO categories (name,parentId,fullPath) VALUES (@name,@parentId,(CASE WHEN @parentId = 0 THEN '/' ELSE "
    "(SELECT tbl2.fullPath || tbl2.name || '/' FROM categories as tbl2 WHERE tbl2.id = @parentId) END));",
    "SELECT name,id,fullPath FROM categories WHERE parentID = @parentId;",
    "SELECT name,id,header,footer,thumbnailImageData,hashCode,userCreated FROM figures WHERE categoryId = @categoryId;",
    "SELECT name,header,footer,imageData,clipboardData FROM figures WHERE id = @id;",
    "SELECT COUNT(*) FROM categories WHERE fullPath = @fullPath AND name = @name;",
    "SELECT COUNT(id) FROM categories WHERE name LIKE @name AND parentId = @parentId;",
    "SELECT id FROM categories WHERE fullPath = @fullPath AND name = @name;",
    "SELECT COUNT(*) as numFigures FROM figures WHERE categoryId = @categoryId AND userCreated = 1;",
    "SELECT fullPath,name FROM categories WHERE id = @id;",
    "DELETE FROM categories WHERE id = @id;",
    "UPDATE categories SET parentId = @parentId WHERE id = @id;",
    "UPDATE categories SET name = @name WHERE id = @id;",
    "DELETE FROM figures WHERE id = @id;",
    "SELECT id FROM categories WHERE parentId = @parentId;",
    "SELECT id FROM figures WHERE categoryId = @categoryId;",
    "UPDATE figures SET name = @name WHERE id = @id;",
    "UPDATE figures SET categoryId = @categoryId WHERE id = @id;",
    "UPDATE categories SET fullPath = ( CASE WHEN categories.parentId != 0 THEN ( SELECT fullPath || name || '/' FROM "
    "categories as tbl2 WHERE tbl2.id = categories.parentId ) ELSE '/' END );",
    "UPDATE figures SET fullPath = ( CASE WHEN figures.categoryId != 0 THEN ( SELECT fullPath || name || '/' FROM "
    "categories as tbl2 WHERE tbl2.id = figures.categoryId ) ELSE '/' END );",
    "SELECT A.id FROM figures as A WHERE A.name LIKE @searchTerm OR A.header LIKE @searchTerm OR A.footer LIKE "
    "@searchTerm",
    "SELECT A.id FROM figures as A,categories as B WHERE (A.categoryId = B.id AND B.name LIKE @searchTerm)",
    "SELECT name,id,header,footer,thumbnailImageData,hashCode,categoryId FROM figures WHERE id = @id;",
    "SELECT fullPath,name FROM categories WHERE id = @id;",
    // A name is matched exactly: the caller's "%", "_" and "\" are escaped (EscapeLike), so a
    // figure "Tri_1" never finds "Tri-1", which a Yes in the save dialog would then delete.
    "SELECT id FROM figures WHERE name LIKE @name ESCAPE '\\' AND categoryId = @categoryId AND userCreated = "
    "@userCreated",
    "SELECT parentId FROM categories WHERE id = @id;",
    "SELECT COUNT(*) FROM categories WHERE fullPath IS NOT ( CASE WHEN categories.parentId != 0 THEN ( SELECT "
    "fullPath || name || '/' FROM categories as tbl2 WHERE tbl2.id = categories.parentId ) ELSE '/' END );",
};

constexpr const char* kCountAllFiguresText =
    "SELECT COUNT(*) as numFigures FROM figures WHERE categoryId = @categoryId";

constexpr int kRow = SQLITE_ROW;
constexpr int kDone = SQLITE_DONE;

void ShowMessage(const wxString& text) { NotifyUser(text, "Message", wxOK | wxCENTRE); }

// Text from the file as UTF-8, each byte that does not begin a well-formed sequence read as
// U+FFFD: a damaged or hostile file still lists, with its damage visible.
wxString TextFromUtf8(const unsigned char* bytes, int length)
{
    wxString text;
    if (!bytes || length <= 0)
        return text;
    text.reserve(length);
    int i = 0;
    while (i < length)
    {
        const unsigned char lead = bytes[i];
        int count = 0;
        unsigned code = 0;
        unsigned smallest = 0;
        if (lead < 0x80)
        {
            text += wxUniChar(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0)
            count = 1, code = lead & 0x1F, smallest = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            count = 2, code = lead & 0x0F, smallest = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            count = 3, code = lead & 0x07, smallest = 0x10000;
        bool good = count > 0;
        for (int k = 1; good && k <= count; ++k)
        {
            if (i + k >= length || (bytes[i + k] & 0xC0) != 0x80)
                good = false;
            else
                code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        good = good && code >= smallest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (good)
        {
            text += wxUniChar(code);
            i += count + 1;
        }
        else
        {
            text += wxUniChar(0xFFFD);
            ++i;
        }
    }
    return text;
}

// A picture column: PNG bytes that pass the picture check, else an empty picture.
wxBitmap PictureFromBlob(const void* data, int length)
{
    if (!data || length <= 0)
        return wxBitmap();
    return PictureFromPngBytes(static_cast<const unsigned char*>(data), static_cast<size_t>(length));
}

// One use of a prepared statement: parameters bound by name, steps, column reads; the
// statement is reset and its bindings cleared when the use ends, so a blob bound without a
// copy is never seen by a later use.
class StatementUse
{
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse()
    {
        if (statement_)
        {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
    }

    StatementUse& Bind(const char* name, int value)
    {
        if (const int index = Index(name))
            sqlite3_bind_int(statement_, index, value);
        return *this;
    }
    StatementUse& Bind(const char* name, const wxString& text)
    {
        if (const int index = Index(name))
        {
            const wxScopedCharBuffer utf8 = text.utf8_str();
            sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.length()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    // The bytes must live until the statement has run.
    StatementUse& BindBlob(const char* name, const void* data, size_t length)
    {
        if (const int index = Index(name); index && data && length > 0)
            sqlite3_bind_blob(statement_, index, data, static_cast<int>(length), SQLITE_STATIC);
        return *this;
    }

    // SQLite's row (100) or done (101) code, or another on failure.
    int Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }
    bool Completes() { return Step() == kDone; }

    int Int(int column) const { return sqlite3_column_int(statement_, column); }
    wxString Text(int column) const
    {
        return TextFromUtf8(sqlite3_column_text(statement_, column), sqlite3_column_bytes(statement_, column));
    }
    const void* Blob(int column) const { return sqlite3_column_blob(statement_, column); }
    int Bytes(int column) const { return sqlite3_column_bytes(statement_, column); }
    wxBitmap Picture(int column) const { return PictureFromBlob(Blob(column), Bytes(column)); }

    // Column 0 of every row, as integers.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        while (Step() == kRow)
            ids.push_back(Int(0));
        return ids;
    }
    // Column 0 of the one row, or the fallback without one.
    int Single(int fallback)
    {
        return Step() == kRow ? Int(0) : fallback;
    }

private:
    int Index(const char* name) const { return statement_ ? sqlite3_bind_parameter_index(statement_, name) : 0; }

    sqlite3_stmt* statement_;
};

// An immediate transaction that rolls back unless committed, so that an operation of several
// statements interrupted half-way leaves the file as it was.
class Transaction
{
public:
    explicit Transaction(sqlite3* database)
        : database_(database), begun_(sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
    {
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction()
    {
        if (begun_)
            sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool Begun() const { return begun_; }
    bool Commit()
    {
        if (!begun_)
            return false;
        begun_ = false;
        if (sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

private:
    sqlite3* database_;
    bool begun_;
};

// A path's directory part (up to and including its last slash) and its last name.
std::pair<wxString, wxString> SplitAtLastSlash(const wxString& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == wxString::npos)
        return {wxString(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool IsCategoryName(const wxString& name)
{
    return name.find('/') == wxString::npos && name.find(wxUniChar(0)) == wxString::npos;
}

// The name as a LIKE pattern that matches only itself.
wxString EscapeLike(const wxString& name)
{
    wxString escaped;
    escaped.reserve(name.length());
    for (const wxUniChar c : name)
    {
        if (c == '%' || c == '_' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::vector<unsigned char> ScaledPng(const wxImage& image, int divisor)
{
    std::vector<unsigned char> bytes;
    if (!image.IsOk())
        return bytes;
    const int width = std::max(1, image.GetWidth() / divisor);
    const int height = std::max(1, image.GetHeight() / divisor);
    EncodeImage(image.Scale(width, height, wxIMAGE_QUALITY_HIGH), wxBITMAP_TYPE_PNG, bytes);
    return bytes;
}
} // namespace gallery_local

using namespace gallery_local;

wxString GetFigureGalleryPath()
{
    // Not the toolkit's user data folder: in the classic layout that is "~/.Plimsy", the very
    // name of the settings file, so the folder could never be made once settings were saved.
    const wxString folder = wxFileName::GetHomeDir() + "/.local/share/Plimsy";
    const wxString path = folder + "/FigureGallery.db";
    if (wxFileName::FileExists(path))
        return path;
    const wxString shipped = GetProgramDir() + "FigureGallery.db";
    if (!wxFileName::FileExists(shipped) || !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return path;
    // Copied under another name and renamed, so that a copy cut short is never taken for the
    // library.
    const wxString partial = path + ".partial";
    wxLogNull quiet;
    if (wxCopyFile(shipped, partial, true) && !wxRenameFile(partial, path, false))
        wxRemoveFile(partial);
    return path;
}

ktLocalFigureRepository::ktLocalFigureRepository(bool inactiveStore, const wxString& path) : inactive(inactiveStore)
{
    if (inactive)
    {
        // A dialog that checks isOpen goes ahead with an inactive store.
        isOpen = true;
        return;
    }
    Open(path);
}

ktLocalFigureRepository::~ktLocalFigureRepository() { Close(); }

void ktLocalFigureRepository::Open(const wxString& path)
{
    bool opened = sqlite3_open_v2(path.utf8_str(), &database_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (opened)
    {
        // Two stores share the file; a write of the other waits this long before failing.
        sqlite3_busy_timeout(database_, 2000);
        for (int k = 0; k < kStatementCount && opened; ++k)
            opened = sqlite3_prepare_v2(database_, kStatementTexts[k], -1, &statements_[k], nullptr) == SQLITE_OK;
    }
    if (!opened)
    {
        Close();
        const wxString product = wxTheApp && !wxTheApp->GetAppDisplayName().empty() ? wxTheApp->GetAppDisplayName()
                                                                                    : wxString("Plimsy");
        ShowMessage(wxString::Format(
            _("The Figure Gallery has been corrupted.  Please try re-installing %s to fix this problem."), product));
        return;
    }
    isOpen = true;
}

void ktLocalFigureRepository::Close()
{
    for (sqlite3_stmt*& statement : statements_)
    {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close(database_);
    database_ = nullptr;
    isOpen = false;
}

bool ktLocalFigureRepository::GetSubcategories(ktCategoryList& categories, int parentId)
{
    if (inactive)
        return true;
    if (!isOpen)
        return false;
    StatementUse use(statements_[kSubcategories]);
    use.Bind("@parentId", parentId);
    while (use.Step() == kRow)
    {
        auto category = std::make_unique<ktRepositoryCategory>();
        category->name = use.Text(0);
        category->id = use.Int(1);
        category->fullPath = use.Text(2);
        categories.push_back(std::move(category));
    }
    for (const auto& category : categories)
        category->numFigures = -1;
    return true;
}

bool ktLocalFigureRepository::GetFiguresInCategory(ktFigureList& figures, int categoryId)
{
    if (inactive)
        return true;
    if (!isOpen)
        return false;
    {
        StatementUse use(statements_[kFiguresInCategory]);
        use.Bind("@categoryId", categoryId);
        while (use.Step() == kRow)
        {
            auto figure = std::make_unique<ktRepositoryFigure>();
            figure->name = use.Text(0);
            figure->id = use.Int(1);
            figure->header = use.Text(2);
            figure->footer = use.Text(3);
            figure->picture = use.Picture(4);
            figure->hashCode = use.Text(5);
            figure->userCreated = use.Int(6) == 1;
            figures.push_back(std::move(figure));
        }
    }
    // One name and one content: the last of them stays. One name and different contents: the
    // user's own is told apart.
    std::vector<bool> duplicate(figures.size(), false);
    for (size_t c = 0; c < figures.size(); ++c)
    {
        for (size_t i = c + 1; i < figures.size(); ++i)
        {
            if (figures[c]->name.CmpNoCase(figures[i]->name) != 0)
                continue;
            if (figures[c]->hashCode.CmpNoCase(figures[i]->hashCode) != 0)
            {
                if (figures[c]->userCreated)
                    figures[c]->name += " (local)";
                else if (figures[i]->userCreated)
                    figures[i]->name += " (local)";
            }
            else
                duplicate[c] = true;
        }
    }
    ktFigureList kept;
    kept.reserve(figures.size());
    for (size_t c = 0; c < figures.size(); ++c)
        if (!duplicate[c])
            kept.push_back(std::move(figures[c]));
    figures = std::move(kept);
    return true;
}

bool ktLocalFigureRepository::GetFigureWithId(std::unique_ptr<ktRepositoryFigure>& figure, int figureId)
{
    if (inactive)
        return true;
    if (!isOpen)
        return false;
    StatementUse use(statements_[kFigureWithId]);
    use.Bind("@id", figureId);
    if (use.Step() != kRow)
    {
        ShowMessage("failure in GetFigureWithId");
        return false;
    }
    auto found = std::make_unique<ktRepositoryFigure>();
    found->name = use.Text(0);
    found->header = use.Text(1);
    found->footer = use.Text(2);
    found->imageLength = use.Bytes(3);
    found->picture = use.Picture(3);
    found->documentData = std::make_unique<wxCustomDataObject>(GetDocumentClipboardFormat());
    if (use.Bytes(4) > 0)
        found->documentData->SetData(static_cast<size_t>(use.Bytes(4)), use.Blob(4));
    found->id = figureId;
    figure = std::move(found);
    return true;
}

bool ktLocalFigureRepository::SearchFigures(ktFigureList& figures, const wxString& text)
{
    if (inactive)
        return true;
    if (!isOpen)
        return false;
    if (text.empty())
        return true;
    // Every piece between spaces is a word, an empty one too (which matches every figure).
    std::map<int, int> hits;
    size_t start = 0;
    while (true)
    {
        const size_t space = text.find(' ', start);
        const wxString piece = text.substr(start, space == wxString::npos ? wxString::npos : space - start);
        const wxString term = "%%" + piece + "%%";
        for (const Statement statement : {kSearchFigureTexts, kSearchCategoryNames})
        {
            StatementUse use(statements_[statement]);
            use.Bind("@searchTerm", term);
            for (const int id : use.Ids())
                ++hits[id];
        }
        if (space == wxString::npos)
            break;
        start = space + 1;
    }
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit)
    {
        StatementUse use(statements_[kSearchResult]);
        use.Bind("@id", hit->first);
        if (use.Step() != kRow)
            continue;
        auto figure = std::make_unique<ktRepositoryFigure>();
        figure->name = use.Text(0);
        figure->id = use.Int(1);
        figure->header = use.Text(2);
        figure->footer = use.Text(3);
        figure->picture = use.Picture(4);
        figure->hashCode = use.Text(5);
        figure->categoryId = use.Int(6);
        figures.push_back(std::move(figure));
    }
    return true;
}

int ktLocalFigureRepository::CountFigures(int categoryId)
{
    if (!Usable())
        return 0;
    std::set<int> visited;
    return CountFiguresVisiting(categoryId, visited);
}

int ktLocalFigureRepository::CountFiguresVisiting(int categoryId, std::set<int>& visited)
{
    // A parent cycle among the rows of a damaged file ends here.
    if (!visited.insert(categoryId).second)
        return 0;
    std::vector<int> subcategories;
    {
        StatementUse use(statements_[kSubcategories]);
        use.Bind("@parentId", categoryId);
        while (use.Step() == kRow)
            subcategories.push_back(use.Int(1));
    }
    if (!subcategories.empty())
    {
        int count = 0;
        for (const int subcategory : subcategories)
            count += CountFiguresVisiting(subcategory, visited);
        return count;
    }
    StatementUse use(statements_[kCountFigures]);
    use.Bind("@categoryId", categoryId);
    return use.Single(0);
}

void ktLocalFigureRepository::countAllFigures()
{
    if (!Usable())
        return;
    sqlite3_stmt* replacement = nullptr;
    if (sqlite3_prepare_v2(database_, kCountAllFiguresText, -1, &replacement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(replacement);
        return;
    }
    sqlite3_finalize(statements_[kCountFigures]);
    statements_[kCountFigures] = replacement;
}

bool ktLocalFigureRepository::cutCategory(int id) { return Cut(id, cutCategoryId); }

bool ktLocalFigureRepository::cutFigure(int id) { return Cut(id, cutFigureId); }

bool ktLocalFigureRepository::Cut(int id, int& cutId)
{
    if (inactive)
        return true;
    if (!isOpen || id == 0)
        return false;
    cutId = id;
    return true;
}

bool ktLocalFigureRepository::CategoryExists(int id)
{
    if (id == 0)
        return true;
    StatementUse use(statements_[kParentOf]);
    use.Bind("@id", id);
    return use.Step() == kRow;
}

bool ktLocalFigureRepository::LiesWithin(int categoryId, int ancestorId)
{
    std::set<int> visited;
    for (int current = categoryId; current != 0;)
    {
        if (current == ancestorId || !visited.insert(current).second)
            return true;
        StatementUse use(statements_[kParentOf]);
        use.Bind("@id", current);
        current = use.Single(0);
    }
    return false;
}

void ktLocalFigureRepository::RecomputePaths()
{
    // One pass settles every category whose parent's row came before it, so a deeper move
    // needs more. In a tree each pass settles at least one more; a pass that settles none
    // means a parent cycle in a damaged file, which never settles.
    int stale = -1;
    while (true)
    {
        StatementUse(statements_[kRecomputeCategoryPaths]).Step();
        const int remaining = StatementUse(statements_[kStaleCategoryPaths]).Single(0);
        if (remaining == 0 || (stale >= 0 && remaining >= stale))
            break;
        stale = remaining;
    }
    StatementUse(statements_[kRecomputeFigurePaths]).Step();
}

bool ktLocalFigureRepository::pasteInto(int categoryId)
{
    if (inactive)
        return true;
    if (!isOpen)
    {
        cutCategoryId = cutFigureId = 0;
        return false;
    }
    bool moved = false;
    if (cutCategoryId != 0)
    {
        // Below itself the moved tree would hang from its own branch, out of reach of the root.
        if (LiesWithin(categoryId, cutCategoryId) || !CategoryExists(categoryId))
            return false;
        Transaction transaction(database_);
        if (transaction.Begun())
        {
            StatementUse move(statements_[kMoveCategory]);
            move.Bind("@id", cutCategoryId).Bind("@parentId", categoryId);
            moved = move.Completes();
        }
        if (moved)
            RecomputePaths();
        moved = moved && transaction.Commit();
    }
    else if (cutFigureId != 0)
    {
        if (!CategoryExists(categoryId))
            return false;
        StatementUse move(statements_[kMoveFigure]);
        move.Bind("@id", cutFigureId).Bind("@categoryId", categoryId);
        moved = move.Completes();
    }
    cutCategoryId = cutFigureId = 0;
    return moved;
}

bool ktLocalFigureRepository::deleteFigure(int id)
{
    if (inactive)
        return true;
    if (!isOpen)
        return false;
    StatementUse use(statements_[kDeleteFigure]);
    use.Bind("@id", id);
    return use.Completes();
}

bool ktLocalFigureRepository::deleteCategory(int id)
{
    if (inactive)
        return true;
    if (!isOpen || id == 0)
        return false;
    Transaction transaction(database_);
    if (!transaction.Begun())
        return false;
    // Every statement must complete: one that fails takes the whole deletion back.
    std::vector<int> pending{id};
    std::set<int> visited;
    std::vector<int> figures;
    while (!pending.empty())
    {
        const int category = pending.back();
        pending.pop_back();
        if (!visited.insert(category).second)
            continue;
        if (!StatementUse(statements_[kDeleteCategoryRow]).Bind("@id", category).Completes())
            return false;
        {
            StatementUse children(statements_[kChildCategories]);
            children.Bind("@parentId", category);
            for (const int child : children.Ids())
                pending.push_back(child);
        }
        StatementUse contents(statements_[kFiguresOfCategory]);
        contents.Bind("@categoryId", category);
        for (const int figure : contents.Ids())
            figures.push_back(figure);
    }
    for (const int figure : figures)
        if (!StatementUse(statements_[kDeleteFigure]).Bind("@id", figure).Completes())
            return false;
    return transaction.Commit();
}

bool ktLocalFigureRepository::renameCategory(int id, const wxString& name)
{
    if (inactive)
        return true;
    if (!isOpen || !IsCategoryName(name))
        return false;
    Transaction transaction(database_);
    if (!transaction.Begun())
        return false;
    bool renamed;
    {
        StatementUse use(statements_[kRenameCategory]);
        use.Bind("@name", name).Bind("@id", id);
        renamed = use.Completes();
    }
    if (!renamed)
        return false;
    RecomputePaths();
    return transaction.Commit();
}

bool ktLocalFigureRepository::renameFigure(int id, const wxString& name)
{
    if (inactive)
        return true;
    if (!isOpen)
        return false;
    StatementUse use(statements_[kRenameFigure]);
    use.Bind("@name", name).Bind("@id", id);
    return use.Completes();
}

bool ktLocalFigureRepository::addCategory(const wxString& name, int parentId)
{
    if (inactive)
        return true;
    if (!isOpen || !IsCategoryName(name))
        return false;
    StatementUse use(statements_[kInsertCategory]);
    use.Bind("@name", name).Bind("@parentId", parentId);
    return use.Completes();
}

bool ktLocalFigureRepository::addCategoryWithPath(const wxString& path)
{
    if (inactive)
        return true;
    if (!isOpen)
        return false;
    const auto [directory, name] = SplitAtLastSlash(path);
    int parentId = -1;
    if (directory == "/")
        parentId = 0;
    else if (!directory.empty())
    {
        const auto [parentPath, parentName] = SplitAtLastSlash(directory.substr(0, directory.length() - 1));
        StatementUse lookup(statements_[kCategoryWithPath]);
        lookup.Bind("@fullPath", parentPath).Bind("@name", parentName);
        parentId = lookup.Single(-1);
    }
    bool added = false;
    if (parentId >= 0 && IsCategoryName(name))
    {
        StatementUse insert(statements_[kInsertCategory]);
        insert.Bind("@name", name).Bind("@parentId", parentId);
        added = insert.Completes();
    }
    if (!added)
        ShowMessage("failure in addCategoryWithPath");
    return added;
}

int ktLocalFigureRepository::countCategoriesNamed(const wxString& name, int parentId)
{
    if (inactive)
        return 1;
    if (!isOpen)
        return 0;
    StatementUse use(statements_[kCountCategoriesNamed]);
    use.Bind("@name", name).Bind("@parentId", parentId);
    return use.Single(0);
}

int ktLocalFigureRepository::countCategoriesWithPath(const wxString& path)
{
    if (inactive)
        return 1;
    if (!isOpen)
        return 0;
    const auto [directory, name] = SplitAtLastSlash(path);
    StatementUse use(statements_[kCountCategoriesWithPath]);
    use.Bind("@fullPath", directory).Bind("@name", name);
    return use.Single(0);
}

wxString ktLocalFigureRepository::getCategoryPath(int id)
{
    if (!Usable())
        return wxString();
    StatementUse use(statements_[kCategoryPath]);
    use.Bind("@id", id);
    if (use.Step() != kRow)
        return wxString();
    return use.Text(0) + use.Text(1);
}

int ktLocalFigureRepository::getFigureId(const wxString& name, int categoryId, bool userCreated)
{
    if (!Usable())
        return 0;
    StatementUse use(statements_[kFigureIdByName]);
    use.Bind("@name", EscapeLike(name)).Bind("@categoryId", categoryId).Bind("@userCreated", userCreated ? 1 : 0);
    return use.Single(0);
}

bool ktLocalFigureRepository::addFigureToRepository(ktRepositoryFigure& figure, bool userCreated)
{
    if (inactive)
        return true;
    if (!isOpen)
        return false;
    const auto fail = [] {
        ShowMessage("failure in addFigureToRepository");
        return false;
    };
    // The library keeps a figure as its clipboard form; without one there is nothing to keep.
    if (!figure.documentData)
        return fail();
    figure.header = decodeCharacterReferences(figure.header);
    figure.footer = decodeCharacterReferences(figure.footer);
    figure.name = decodeCharacterReferences(figure.name);

    if (figure.fullPath.empty() && figure.categoryId == 0)
        figure.fullPath = "/";
    else if (figure.fullPath.empty() && figure.categoryId != -1)
    {
        StatementUse use(statements_[kCategoryPathParts]);
        use.Bind("@id", figure.categoryId);
        if (use.Step() == kRow)
            figure.fullPath = use.Text(0) + use.Text(1) + "/";
    }
    // A path starts and ends with a slash; any other has no category to walk to.
    if (figure.fullPath.empty() || figure.fullPath[0] != '/' || figure.fullPath.Last() != '/')
        return fail();

    Transaction transaction(database_);
    if (!transaction.Begun())
        return fail();
    const wxString& path = figure.fullPath;
    if (path.length() != 1)
    {
        std::vector<wxString> prefixes;
        for (size_t k = 1; k + 1 < path.length(); ++k)
            if (path[k] == '/')
                prefixes.push_back(path.substr(0, k));
        prefixes.push_back(path.substr(0, path.length() - 1));
        for (const wxString& prefix : prefixes)
        {
            if (countCategoriesWithPath(prefix) == 0 && !addCategoryWithPath(prefix))
            {
                ShowMessage("Could not create category for figure to go in :( \"" + prefix + "\"");
                return fail();
            }
        }
    }
    // The root is category 0 and has no row; any other category is found by its path, and a
    // figure whose category is not found is not stored (it would be listed nowhere).
    int categoryId = 0;
    if (path != "/")
    {
        const auto [directory, name] = SplitAtLastSlash(path.substr(0, path.length() - 1));
        StatementUse lookup(statements_[kCategoryWithPath]);
        lookup.Bind("@fullPath", directory).Bind("@name", name);
        categoryId = lookup.Single(-1);
        if (categoryId < 0)
            return fail();
    }

    const wxImage image = figure.picture.IsOk() ? figure.picture.ConvertToImage() : wxImage();
    const std::vector<unsigned char> small = ScaledPng(image, 2);
    const std::vector<unsigned char> thumbnail = ScaledPng(image, 4);
    const size_t documentLength = figure.documentData->GetSize();
    bool inserted;
    {
        StatementUse insert(statements_[kInsertFigure]);
        insert.Bind("@name", figure.name)
            .Bind("@categoryId", categoryId)
            .Bind("@header", figure.header)
            .Bind("@footer", figure.footer)
            .BindBlob("@imageData", figure.imageBytes.get(),
                      figure.imageLength > 0 ? static_cast<size_t>(figure.imageLength) : 0)
            .BindBlob("@smallImageData", small.data(), small.size())
            .BindBlob("@thumbnailImageData", thumbnail.data(), thumbnail.size())
            .Bind("@hashCode", figure.hashCode)
            .Bind("@fullPath", path)
            .BindBlob("@clipboardData", figure.documentData->GetData(), documentLength)
            .Bind("@userCreated", userCreated ? 1 : 0);
        inserted = insert.Completes();
    }
    if (!inserted || !transaction.Commit())
        return fail();
    return true;
}
