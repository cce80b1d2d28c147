#pragma once

// What the draw view's clipboard commands need from above it: the texts of the copy and
// copy-as commands (the formula writers of each syntax), the pictures of a selected formula
// and the figure library dialog of the import. They are made by higher layers, which register
// them at start-up; tests register doubles. With none registered, copy-as offers no text (the
// clipboard is emptied), the copy offers no text or formula picture (the drawing's picture
// stands in) and the import does nothing. The caller keeps a registered object alive while it
// is registered. Main thread only.
//
// The one thing of the view's own here is the opening of the system clipboard, which a test
// may refuse, as when another program holds the clipboard.

#include <wx/string.h>

#include <memory>

class wxDataObjectSimple;

class ktDoc;
class ktDrawView;

class ktCopyTextSource
{
public:
    virtual ~ktCopyTextSource() = default;
    // The text of the first selected measurement that has a result, in the syntax of the
    // format (0 MathML with both presentation and content markup, 1 to 22 the copy-as
    // syntaxes); empty when nothing selected has one.
    virtual wxString MakeText(ktDoc& document, int format) = 0;
};

// Null unregisters.
void RegisterCopyTextSource(ktCopyTextSource* source);
ktCopyTextSource* GetCopyTextSource();

// One showing of the figure library for a view.
class ktFigureLibraryDialog
{
public:
    virtual ~ktFigureLibraryDialog() = default;
    // Shows the library modally (through RunModal); true only when the user confirmed a
    // figure, whose document text is then on the clipboard in the "XML" format.
    virtual bool Run() = 0;
    // Puts the labels of the imported points back where the figure's record wants them.
    virtual void ResetNewPointLabels() = 0;
    // The chosen figure's name.
    virtual wxString GetFileName() const = 0;
};

class ktFigureLibraryFactory
{
public:
    virtual ~ktFigureLibraryFactory() = default;
    virtual std::unique_ptr<ktFigureLibraryDialog> Create(ktDrawView& view) = 0;
    // The dialog that saves the view's document into the local library; null while the
    // library offers none.
    virtual std::unique_ptr<ktFigureLibraryDialog> CreateSave(ktDrawView&) { return nullptr; }
    // Whether CreateSave gives a dialog: the save entries are offered only then.
    virtual bool OffersSave() const { return false; }
    // The library (remote false) or the remote gallery to look through: what the user
    // confirms there is not imported. Null while none is offered.
    virtual std::unique_ptr<ktFigureLibraryDialog> CreateBrowser(ktDrawView&, bool /*remote*/) { return nullptr; }
};

void RegisterFigureLibraryFactory(ktFigureLibraryFactory* factory);
ktFigureLibraryFactory* GetFigureLibraryFactory();

// The pictures of the single selected item's formulas: its displayed results typeset one under
// another, or an annotation's own formula. Each answers a new data object for the caller to
// own, or null when there is nothing to typeset or the picture cannot be made.
class ktFormulaPictureSource
{
public:
    virtual ~ktFormulaPictureSource() = default;
    virtual std::unique_ptr<wxDataObjectSimple> MakeBitmap(ktDoc& document) = 0;
    virtual std::unique_ptr<wxDataObjectSimple> MakeMetafile(ktDoc& document) = 0;
};

void RegisterFormulaPictureSource(ktFormulaPictureSource* source);
ktFormulaPictureSource* GetFormulaPictureSource();

// Opens the system clipboard for one access; true when it opened. Null gives back the
// toolkit's own opening.
using ktClipboardOpener = bool (*)();
void SetClipboardOpener(ktClipboardOpener opener);

// The toolkit's wxClipboard held open for one access and closed when it goes, when it opened.
class ktClipboardAccess
{
public:
    ktClipboardAccess();
    ~ktClipboardAccess();
    ktClipboardAccess(const ktClipboardAccess&) = delete;
    ktClipboardAccess& operator=(const ktClipboardAccess&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_;
};
