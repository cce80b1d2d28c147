#pragma once

// What the draw view's clipboard commands need from above it: the texts of the copy-as
// commands (the formula writers of each syntax) and the figure library dialog of the import.
// Both are made by higher layers, which register them at start-up; tests register doubles.
// With none registered, copy-as offers no text (the clipboard is emptied) and the import does
// nothing. The caller keeps a registered object alive while it is registered. Main thread only.

#include <wx/string.h>

#include <memory>

class ktDoc;
class ktDrawView;

class ktCopyTextSource
{
public:
    virtual ~ktCopyTextSource() = default;
    // The text of the first selected measurement that has a result, in the syntax of the
    // format (1 to 22); empty when nothing selected has one.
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
};

void RegisterFigureLibraryFactory(ktFigureLibraryFactory* factory);
ktFigureLibraryFactory* GetFigureLibraryFactory();
