#pragma once

// The document's input and output operations. An object is made on the stack for each
// operation; it holds the converter of the text boundary, UTF-16 little-endian without a
// byte-order mark, which every text it makes or reads uses.
//
// It is also the undo history's snapshot reader and writer (ktDocSnapshotIO): a snapshot is
// the document text without settings sections or picture data, packed with zlib, and reading
// one back goes through the same reader as a file, then each view reads its own settings from
// the same bytes. Whoever registers it (RegisterSnapshotIO) keeps it alive while it is
// registered; the program registers one at start-up.
//
// WriteDocument lays a document out: the root element with the program's name and version,
// the document element, the items in the writer's passes (ktDocXmlOutputVisitor.h), the
// variables, the settings when asked (default display settings, page setup, the two export
// settings), the page header and footer texts, and each view's own settings when asked. It
// answers false when the stream or a section failed, so that a caller never stores a text that
// is not the whole document: an edit then records no undo step and a save fails.
//
// Main thread only.

#include "document/model/ktDocXmlCommand.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

class ktDoc;
class ktDocXmlOutputVisitor;
class ktFunctionVariable;
class ktVariable;
class wxXmlOutputStream;
struct ktExportVariableSettings;

// The program's name and version, as the root element names them; the application sets it
// once at start-up.
struct ktProductRecord
{
    wxString name = "Plimsy";
    int major = 3;
    int minor = 0;
    int build = 44;
};
const ktProductRecord& GetProductRecord();
void SetProductRecord(const ktProductRecord& record);

class wxCustomDataObject;
class wxDataFormat;

// The clipboard format a copied document's text travels in: the custom format "XML". Any
// program may offer bytes under that name: they are read as untrusted.
wxDataFormat GetDocumentClipboardFormat();

class ktDocIO : public ktDocSnapshotIO, public ktDocFileReader, public ktDocFileWriter
{
public:
    // The document's state as the undo history keeps it, packed into the command; false when
    // the document could not be written whole or no memory was had for it.
    bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) override;
    // Reads the command's state into the document (emptied by the caller), merge mode 0,
    // then each view's own settings; false when the text is not a document the reader can
    // read or a view refuses its settings.
    bool ParseSnapshot(ktDoc& document, ktDocXmlCommand& command) override;
    // Whether the state is well-formed text within the reader's limits, asked before the
    // document is emptied for it.
    bool CheckSnapshot(ktDocXmlCommand& command) override;
    // When the command's state differs from the one the document shows (written afresh and
    // compared line by line, the numbers given to items aside) only in where points stand,
    // where items attached to them stand and the engine's order of its objects: moves those
    // points, puts the objects in that order, clears the selection as a read would and
    // recomputes the figure; true when the document then writes the command's state. False
    // otherwise, the caller then reading the state whole.
    bool RestoreChanges(ktDoc& document, ktDocXmlCommand& command) override;

    // Without resultValues the complete values of results are left out (the text is then
    // for comparing states only: reading it back would have to work them out again).
    bool WriteDocument(ktDoc& document, wxXmlOutputStream& stream, bool selectionOnly, bool withSettings,
                       bool embedData, bool withViews, bool resultValues = true);

    // The "settings" banner and one "settings" element per display kind: the program's
    // default of every property that applies to the kind.
    void WriteDefaultSettings(ktDoc& document, wxXmlOutputStream& stream);
    // The page setup, and the settings of the app and the HTML page exports with the
    // variables each lists, each under its banner. A reader refuses what is out of bounds.
    void WritePageSettings(ktDoc& document, wxXmlOutputStream& stream);
    void WriteAppletSettings(ktDoc& document, wxXmlOutputStream& stream);
    void WriteHtmlSettings(ktDoc& document, wxXmlOutputStream& stream);
    // One listed variable of an export, as the element of the given name.
    void WriteExportItem(wxXmlOutputStream& stream, const wxString& element, const ktExportVariableSettings& item);
    // The page header and footer texts, each only when it is not empty.
    void WriteDocumentTexts(ktDoc& document, wxXmlOutputStream& stream);

    // The "variables" banner and element: every variable of the document, then every user
    // function, each group in its container's order.
    bool WriteVariablesSection(ktDoc& document, wxXmlOutputStream& stream);
    // The same for a copy of the selection: a nested "variables" element with the variables
    // the selected items' engine objects use (WriteUsedVariables), then a "function_variables"
    // element with the user functions they apply.
    bool WriteUsedVariablesSection(ktDoc& document, wxXmlOutputStream& stream);
    void WriteUsedVariables(ktDoc& document, wxXmlOutputStream& stream);
    // One "variable": name, value, range, lock and animation.
    void WriteVariable(const ktVariable& variable, wxXmlOutputStream& stream);
    // One "function_variable": a user function as its body in "X", its argument and the
    // values of the body's other variables. A value that applies no user function is written
    // as itself under the name, without an argument, so that it is not lost.
    void WriteFunctionVariable(ktDoc& document, wxXmlOutputStream& stream, const ktFunctionVariable& variable);

    const wxMBConv& GetConverter() const { return converter_; }

    // --- document files and the clipboard (ktDocFiles.cpp) ---
    // The most bytes a document text may have once inflated: the reader's input cap. A
    // file that inflates to more is refused before the excess is held in memory.
    static std::size_t GetMaxTextBytes();
    // Reads the file's text once (a .pz file inflated, zlib or gzip, in blocks, within the
    // cap), pre-reads its angle mode and settles it (ResolveFileAngleModeDialog), and with
    // the "convert" switch writes the inflated text beside the file as "<path>.xml" unless
    // that file exists. False when the file cannot be read, inflated or parsed as XML.
    bool LoadFile(ktDoc& document, const wxString& path, bool compressed, bool& fileModeAccepted) override;
    // Reads the text LoadFile kept (or reads the file again) into the document, then each
    // view's own settings; marks the equation measurements for recomputation when the file's
    // line-equation style differs from the program's; titles the document after the file (or
    // the workbook member being opened).
    bool ParseDocument(ktDoc& document, const wxString& path, bool compressed) override;
    // The whole document with its settings, picture data and views' settings, deflated unless
    // the path names plain XML, written beside the path and renamed over it.
    bool SaveFile(ktDoc& document, const wxString& path, wxString& message) override;
    // The document text of the selection, UTF-16LE, handed to the data object; false when it
    // could not be written whole.
    bool WriteClipboard(ktDoc& document, wxCustomDataObject& data);
    // Reads clipboard bytes into the document (merged when pasting into a document whose
    // engine holds objects) inside a bracket that is rolled back on failure, so a failed paste
    // leaves the document as it was. On failure message tells why ("Parse error", or the
    // refusal between geometry and graph documents); false without bytes, message untouched.
    bool PasteXml(ktDoc& document, const wxCustomDataObject& data, wxString& message, bool paste);

    // Reads a document file's bytes: the text itself, or inflated (zlib or gzip header),
    // block by block, refusing a text beyond the cap, a cut or damaged stream and an empty one.
    static bool ReadDocumentBytes(const wxString& path, bool compressed, std::string& bytes);

    class AngleModeXmlParser;
    class MarkLineDirtyVisitor;
    class ResolveFileAngleModeDialog;

private:
    // Reads the bytes into the document and the views; the reading count is held meanwhile.
    // A read refused as too large leaves its message in refusal.
    bool ReadIntoDocument(ktDoc& document, const std::string& bytes, int mergeMode, int* status,
                          wxString* refusal = nullptr);

    wxMBConvUTF16LE converter_;
    // The text LoadFile read, kept for ParseDocument of the same path, then released.
    std::string loaded_;
    wxString loadedPath_;
    // The file being read into a document, while ParseDocument reads it.
    wxString readingPath_;
};
