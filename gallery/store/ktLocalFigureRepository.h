#pragma once

// The local figure library: an SQLite file of categories and figures. The file is shipped empty
// beside the program; each user works on a copy of it in the user's data folder. The store
// opens an existing file for reading and writing and never creates a file or a table; two
// stores may share one file (the save dialog's and the browser's), each with its own
// connection. Every value goes into the statements as a bound parameter, never as SQL text,
// and the file is read as untrusted: pictures are checked before decoding, texts that are not
// UTF-8 get replacement characters, and parent cycles among the rows end every walk.

#include "gallery/store/ktFigureRepository.h"

#include <array>
#include <set>

struct sqlite3;
struct sqlite3_stmt;

// The user's library file: "~/.local/share/Plimsy/FigureGallery.db", copied there from the
// empty library beside the program when it is not there yet.
wxString GetFigureGalleryPath();

class ktLocalFigureRepository : public ktAbstractFigureRepository
{
public:
    // An inactive store opens nothing and answers as if every operation succeeded; an active
    // one opens the library at the path at once (a message tells the user when it cannot).
    explicit ktLocalFigureRepository(bool inactive, const wxString& path = GetFigureGalleryPath());
    ktLocalFigureRepository(const ktLocalFigureRepository&) = delete;
    ktLocalFigureRepository& operator=(const ktLocalFigureRepository&) = delete;
    ~ktLocalFigureRepository() override;

    bool GetSubcategories(ktCategoryList& categories, int parentId) override;
    // Figures of one name and one hash code are listed once; of one name and different hash
    // codes, the user's own is listed with " (local)" after its name.
    bool GetFiguresInCategory(ktFigureList& figures, int categoryId) override;
    bool GetFigureWithId(std::unique_ptr<ktRepositoryFigure>& figure, int figureId) override;
    // Figures whose name, header, footer or category name holds a word of the text, each once,
    // newest first.
    bool SearchFigures(ktFigureList& figures, const wxString& text) override;
    // The figures in a category tree: the sum over its subcategories where it has any, else its
    // own figures; only the user's own until countAllFigures.
    virtual int CountFigures(int categoryId);

    void countAllFigures();
    bool cutCategory(int id);
    bool cutFigure(int id);
    // Moves the cut category or figure into the category. A category is not moved into itself
    // or below itself, nor into a category that does not exist: false, and it stays cut.
    bool pasteInto(int categoryId);
    bool deleteFigure(int id);
    bool deleteCategory(int id);
    // A category name holds neither "/" (the path separator) nor a NUL character.
    bool renameCategory(int id, const wxString& name);
    bool renameFigure(int id, const wxString& name);
    bool addCategory(const wxString& name, int parentId);
    bool addCategoryWithPath(const wxString& path);
    // Children whose name matches as an SQL LIKE pattern ("%" and "_" are wildcards).
    int countCategoriesNamed(const wxString& name, int parentId);
    int countCategoriesWithPath(const wxString& path);
    wxString getCategoryPath(int id);
    // The first figure of the category with exactly that name (ASCII case ignored); 0 when none.
    int getFigureId(const wxString& name, int categoryId, bool userCreated);
    // Stores the figure with its scaled pictures, making the categories of its path as needed;
    // the figure must carry its document data. All of it or nothing reaches the file.
    bool addFigureToRepository(ktRepositoryFigure& figure, bool userCreated);

    // Whether the category is the ancestor or lies below it; false for a store not in use.
    bool IsWithinCategory(int categoryId, int ancestorId) { return Usable() && LiesWithin(categoryId, ancestorId); }

    // The cut category and figure; 0 when none.
    int cutCategoryId = 0;
    int cutFigureId = 0;
    bool inactive;
    bool isOpen = false;

    enum Statement
    {
        kInsertFigure,
        kInsertCategory,
        kSubcategories,
        kFiguresInCategory,
        kFigureWithId,
        kCountCategoriesWithPath,
        kCountCategoriesNamed,
        kCategoryWithPath,
        kCountFigures,
        kCategoryPathParts,
        kDeleteCategoryRow,
        kMoveCategory,
        kRenameCategory,
        kDeleteFigure,
        kChildCategories,
        kFiguresOfCategory,
        kRenameFigure,
        kMoveFigure,
        kRecomputeCategoryPaths,
        kRecomputeFigurePaths,
        kSearchFigureTexts,
        kSearchCategoryNames,
        kSearchResult,
        kCategoryPath,
        kFigureIdByName,
        // Beyond the store's own statements: the walks up the tree and the check that every
        // stored path is settled.
        kParentOf,
        kStaleCategoryPaths,
        kStatementCount
    };

private:
    bool Usable() const { return !inactive && isOpen; }
    // Keeps the id as the cut category's or figure's.
    bool Cut(int id, int& cutId);
    void Open(const wxString& path);
    void Close();
    int CountFiguresVisiting(int categoryId, std::set<int>& visited);
    // Whether the category is the given ancestor or lies below it; a cycle counts as below.
    bool LiesWithin(int categoryId, int ancestorId);
    bool CategoryExists(int id);
    // Runs the path updates until every category's stored path follows from its parent's,
    // then the figures' once.
    void RecomputePaths();

    sqlite3* database_ = nullptr;
    std::array<sqlite3_stmt*, kStatementCount> statements_{};
};
