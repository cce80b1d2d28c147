#pragma once

// The document reader: turns a document text back into the items, variables and settings of
// a ktDoc, through the document's own named edits. It is a SAX reader (ktXMLParser) with one
// handler per element name of the document vocabulary (ktDocXmlRegistry.h), and it is also
// the parse context those handlers share: the file's item ids and the items rebuilt from
// them, the current item, the display-property record being assembled, the stored
// expressions and formula layouts of the element being read, the values child elements hand
// to their enclosing element, and the engine and drawing orders it restores once the whole
// text has been read.
//
// Ids and references. An id is an opaque text; a reference resolves only to an item
// registered earlier in the text (a later id, or one never seen, gives an empty handle, and
// the element's edit then builds nothing). A later registration under an id replaces the
// earlier one. An item built at the end of its element is first registered under the
// element's name with an empty handle, so that no item is current while its children are
// read; ids are numbers, so that name hides no item.
//
// Untrusted input. A document text comes from files, the clipboard and the undo history: the
// SAX layer caps its size and nesting and never loads anything external; every number is
// read whole, as ASCII decimals without the locale, and what is not a number leaves the
// property or position it would have set as it was. The engine order is restored through the
// facade, which ignores positions outside its list. A read that fails (malformed or cut
// text, a handler that throws) answers false with the status set and restores neither order;
// what it read stays in the document, and the caller rolls back (its undo bracket).
//
// A reader is built on the stack for one read of one document, inside the caller's
// ktDocReadGuard, and dies with its handlers and maps. Main thread only.

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/fileformat/xml/ktXMLParser.h"
#include "document/model/ktExportVariableSettings.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class XMLDOMReader;
class ktDoc;
class ktItem;
class ktValue;
class s_point;

// Why a read stopped; the document element sets the two paste refusals.
namespace ktDocReadStatus
{
enum : int
{
    Read = 0,
    Malformed = 1,
    GraphIntoGeometry = 2,
    GeometryIntoGraph = 3,
    // The text would build more than the reader's bounds allow (ktDocXmlParser::GetRefusal).
    TooLarge = 4,
};
}

// The kinds of a polygon's boundary pieces, as the polygon element reads them.
namespace ktPolygonSegmentKind
{
enum : int
{
    Straight = 0,
    Curve = 1,
    NgonSide = 2,
};
}

class ktDocXmlParser : public ktXMLParser
{
public:
    class ktDocXmlHandler;

    // One piece of a polygon's boundary, collected before the polygon element ends.
    struct PolygonSegment
    {
        std::weak_ptr<ktItem> first;
        std::weak_ptr<ktItem> second;
        std::weak_ptr<ktItem> segment;
        int kind = ktPolygonSegmentKind::Straight;
    };

    // The document may be null: every handler then does nothing and every read answers
    // false. The merge mode is 1 only for a paste into a document whose engine holds objects.
    // Every element family built so far registers its handlers here.
    ktDocXmlParser(ktDoc* document, int mergeMode);
    ~ktDocXmlParser() override;

    // Reads a whole document; true when it was read without error, and only then are the
    // engine order and the drawing order restored. A buffer read first takes the names of
    // the variables and functions the engine holds as the existing names.
    bool ParseFile(const wxString& path);
    bool ParseBuffer(const void* bytes, std::size_t count);
    // Every later element of the text is passed over.
    void StopReading();

    ktDoc* GetDocument() const { return document_; }
    int GetStatus() const { return status_; }
    // Why the read was refused as too large, for the user; empty otherwise.
    const wxString& GetRefusal() const { return refusal_; }

    // --- cost bounds ---
    // A text of a few kilobytes can name hundreds of thousands of items, and each item costs
    // the document, the engine and every later undo snapshot; a picture of a few kilobytes can
    // decode to tens of megabytes. One read builds at most this many items and decodes at most
    // this many picture pixels, far above any real figure; past either, the read stops with
    // the status TooLarge and a message.
    static constexpr std::size_t kMaxItems = 100000;
    static constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{128} << 20;
    // Other bounds, for tests.
    void SetCostBounds(std::size_t items, std::uint64_t picturePixels)
    {
        maxItems_ = items;
        maxPicturePixels_ = picturePixels;
    }
    // Adds the pixels of a picture the read has decoded or taken from the store; refuses the
    // read past the bound.
    void CountPicturePixels(std::uint64_t pixels);

    // --- files the text names ---
    // The file the text was read from, when it came from one: files it names in the same
    // folder are read without asking (ktNamedFiles.h).
    void SetSourcePath(const wxString& path) { sourcePath_ = path; }
    // Whether a file the text names may be read; the user is asked once per file and read.
    bool MayReadNamedFile(const wxString& file, const wxString& purpose);
    void SetStatus(int status) { status_ = status; }
    int GetMergeMode() const { return mergeMode_; }

    // --- the registry ---
    // The handler of the elements of that name; the name should be one of the vocabulary's.
    void RegisterHandler(const wxString& name, std::shared_ptr<ktDocXmlHandler> handler);
    // Whether a handler is registered under the name (none after StopReading).
    bool HasHandler(const wxString& name) const;

    // --- items and references ---
    // Files the item under the id with its engine index (-1: keep the place the edit gave
    // it); the item becomes current, the record being read loses its set flags (its values
    // stay) and no result settings count as read. So an item built at its element's end takes
    // the record (and the result settings) before it is registered.
    void RegisterItem(const wxString& id, const std::weak_ptr<ktItem>& item, int index);
    // Gives the current item, when it still exists, the draw index; -1 becomes minus the
    // item's category. Items may share a draw index: the order by index keeps the last of
    // them, the order by item all.
    void SetDrawIndex(int drawIndex);
    std::weak_ptr<ktItem> GetCurrentItem() const { return current_; }
    // Empty for an id not registered (yet).
    std::weak_ptr<ktItem> FindItem(const wxString& id) const;
    wxString GetParentId(int position) const { return GetChildValue(kParentKey, position); }
    // With exactly one "parent" value: the label the document already has for that item.
    std::weak_ptr<ktItem> FindLabelOfParent();
    // The engine index and the draw index filed for an item; none when none was.
    std::optional<int> GetEngineIndex(const std::weak_ptr<ktItem>& item) const;
    std::optional<int> GetDrawIndex(const std::weak_ptr<ktItem>& item) const;

    // --- values of child elements, by key ---
    static constexpr const wchar_t* kParentKey = L"parent";
    void AddChildValue(const wxString& key, const wxString& value);
    int CountChildValues(const wxString& key) const;
    // Empty past the end.
    wxString GetChildValue(const wxString& key, int position) const;
    void ClearChildValues(const wxString& key);
    void ClearAllChildValues();

    // --- result names a paste changed ---
    // While pasting, an item whose result was written under a name the target already held
    // takes another name; layers and columns that name the written one must follow the item,
    // not bind the target's own result. The item's result is compared with the written name
    // and a change is kept; outside a paste nothing is kept.
    void NoteResultName(const wxString& written, const std::weak_ptr<ktItem>& item);
    // The name the written one became in this paste; the written name when it did not change.
    wxString GetPastedResultName(const wxString& written) const;

    // --- steps after the whole text ---
    // Run in order once the whole text was read without error, before the orders are
    // restored: what an element can settle only when a later section is in (a box's variable
    // comes in the variables section, written after the items).
    void AddFinishingStep(std::function<void()> step) { finishingSteps_.push_back(std::move(step)); }

    // --- display properties ---
    ktDisplayProperties GetDisplayProperties() const { return properties_; }
    void SetDisplayProperties(const ktDisplayProperties& properties) { properties_ = properties; }
    // The document's own defaults as its settings element carries them, one record per
    // display kind; a kind outside 0 to 36 is ignored, and reads as a fresh record.
    void SetDefaultDisplayProperties(ktDisplayKind kind, const ktDisplayProperties& properties);
    ktDisplayProperties GetDefaultDisplayProperties(ktDisplayKind kind) const;

    // --- result settings of the element being read ---
    const ktResultSettings& GetResultSettings() const { return resultSettings_; }
    // Counts as read until the next registration.
    void SetResultSettings(const ktResultSettings& settings);
    bool HasResultSettings() const { return resultSettingsRead_; }

    // --- stored expressions and formula layouts ---
    void StoreExpression(const wxString& name, const SymExpression& expression);
    void ClearExpressions() { expressions_.clear(); }
    // A copy of the stored expression; for a name with none (or an empty one), a scalar
    // expression holding an empty scalar, never an empty holder.
    SymExpression GetExpression(const wxString& name) const;
    // Form 0 from the name, form 1 from the name followed by "_in_degrees"; a form without a
    // stored expression is empty, and with neither the value is empty.
    ktValue GetValue(const wxString& name) const;
    void StoreAnnotation(const wxString& name, const KRMUIObject& layout);
    void StoreAnnotationAngleMode(const wxString& name, int angleMode);
    // Every stored layout and angle mode goes: an item element starts with none, so that one
    // without its formula does not take the formula of the element before it.
    void ClearAnnotations();
    // False when no layout is stored under the name; the angle mode is set only when stored.
    bool GetAnnotation(const wxString& name, KRMUIObject& layout, int& angleMode) const;

    // The XML DOM reader every stored expression and formula of this read is parsed with:
    // one builder for the whole read, made when the first is met.
    XMLDOMReader& GetMathReader();

    // --- the known value of a result element ---
    // Set by whoever reads the document's own undo state back: only then do the result ids
    // of the text name results of this document's store. A file or a pasted text carries the
    // ids of the document it was written from, which may name anything here.
    void SetReadingOwnState(bool own) { readingOwnState_ = own; }
    bool IsReadingOwnState() const { return readingOwnState_; }
    // The value an item element's result starts from: with a valid flag other than 0, the
    // stored value "value" (and its degree form) when either form holds an expression; else,
    // with a value id other than -1 and only while the document reads its own state, the
    // stored result of that id when it is complete. False, the value left alone, otherwise.
    bool GetKnownValue(int validFlag, int valueId, ktValue& value) const;

    // --- names the engine held when a buffer read began ---
    bool IsExistingVariableName(const wxString& name) const;
    bool IsExistingFunctionName(const wxString& name) const;

    // --- polygon boundary pieces ---
    // The kind is a curve piece for "curve" and "arc", an n-gon side for "ngon", else straight.
    void AddPolygonSegment(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                           const std::weak_ptr<ktItem>& segment, const wxString& type);
    std::vector<PolygonSegment>& GetPolygonSegments() { return polygonSegments_; }

    // --- what element families keep from an enclosing element's start to its end; each
    //     is emptied by its family's enclosing start ---
    // A function's user-function parts ("EQX", "EQY").
    std::map<wxString, SymExpression>& GetFunctionParts() { return functionParts_; }
    // A function variable's free variables and their values.
    std::map<wxString, double>& GetFunctionVariableComponents() { return functionVariableComponents_; }
    // A table's column widths and row heights by index.
    std::map<int, int>& GetTableColumnWidths() { return tableColumnWidths_; }
    std::map<int, int>& GetTableRowHeights() { return tableRowHeights_; }
    // The listed variables of the app and page export settings.
    std::vector<ktExportVariableSettings>& GetExportItems() { return exportItems_; }

private:
    using TextMap = std::unordered_map<wxString, std::weak_ptr<ktItem>, wxStringHash, wxStringEqual>;
    using ItemIndexMap = std::map<std::weak_ptr<ktItem>, int, std::owner_less<std::weak_ptr<ktItem>>>;

    // The common end of both reads.
    bool Finish(bool parsed);
    void RestoreEngineOrder();
    void RestoreDrawingOrder();
    void CollectExistingNames();

    ktDoc* document_;
    int status_ = ktDocReadStatus::Read;
    int mergeMode_;
    wxString refusal_;
    wxString sourcePath_;
    std::map<wxString, bool> namedFileAnswers_;
    std::size_t itemsBuilt_ = 0;
    std::uint64_t picturePixels_ = 0;
    std::size_t maxItems_ = kMaxItems;
    std::uint64_t maxPicturePixels_ = kMaxPicturePixels;
    std::set<wxString> registered_;
    TextMap ids_;
    std::map<int, std::weak_ptr<ktItem>> drawItemsByIndex_;
    ItemIndexMap drawIndices_;
    std::weak_ptr<ktItem> current_;
    ktDisplayProperties properties_;
    std::array<ktDisplayProperties, kDisplayKindCount> fileDefaults_;
    ktResultSettings resultSettings_;
    bool resultSettingsRead_ = false;
    ItemIndexMap engineIndices_;
    std::unordered_map<wxString, SymExpression, wxStringHash, wxStringEqual> expressions_;
    std::unordered_map<wxString, KRMUIObject, wxStringHash, wxStringEqual> annotations_;
    std::unordered_map<wxString, int, wxStringHash, wxStringEqual> annotationAngleModes_;
    std::map<wxString, std::vector<wxString>> childValues_;
    std::map<wxString, wxString> pastedResultNames_;
    std::vector<std::function<void()>> finishingSteps_;
    std::set<wxString> existingVariables_;
    std::set<wxString> existingFunctions_;
    std::vector<PolygonSegment> polygonSegments_;
    std::map<wxString, SymExpression> functionParts_;
    std::map<wxString, double> functionVariableComponents_;
    std::map<int, int> tableColumnWidths_;
    std::map<int, int> tableRowHeights_;
    std::vector<ktExportVariableSettings> exportItems_;
    std::unique_ptr<XMLDOMReader> mathReader_;
    bool readingOwnState_ = false;
    // Each point's label, collected at the first label asked for.
    bool labelsCollected_ = false;
    std::map<std::weak_ptr<ktItem>, std::weak_ptr<ktItem>, std::owner_less<std::weak_ptr<ktItem>>> labelsByParent_;
};

// The base of every element handler of the document reader, with the readings they share.
// A handler does nothing when it has no reader or its reader no document.
class ktDocXmlParser::ktDocXmlHandler : public ktXMLHandler
{
public:
    explicit ktDocXmlHandler(ktDocXmlParser* owner) : reader(owner) {}

    // The state goes back to -1 before every element.
    void Reset() override { state = -1; }

    // The text, as a whole, as a decimal integer in the int range; leading blanks and a sign
    // are accepted. -1 for anything else, the empty text included.
    static int ParseInt(const wxString& text);
    // The same, telling a failed reading apart from a stored -1.
    static std::optional<int> ReadInt(const wxString& text);
    // A finite real, read whole as an ASCII decimal without the locale; none for anything
    // else ("nan", "inf", a value beyond the double range, trailing characters).
    static std::optional<double> ReadReal(const wxString& text);
    // True, with the point, when both coordinates read; the point is left as it was
    // otherwise.
    static bool ParsePoint(const wxString& x, const wxString& y, s_point& point);
    // Hexadecimal digits only, as rrggbb (masked to 24 bits), alpha 255; the colour is left
    // as it was for any other text.
    static bool ParseColour(const wxString& text, wxColour& colour);
    // Size, family, style and weight codes, underline and face name. A size that is not a
    // positive decimal up to kMaxFontSize, and family, style and weight codes the toolkit does
    // not have, take the toolkit's defaults; the file's weights 90, 91 and 92 are normal,
    // light and bold, and 100 to 900 are taken as they are. Underlined for an integer other
    // than 0. A face name the system does not have is left out, the rest kept.
    static wxFont ParseFont(const wxString& size, const wxString& family, const wxString& style,
                            const wxString& weight, const wxString& underline, const wxString& faceName);
    static constexpr int kMaxFontSize = 1000;
    // The attribute "attach_mode": 1 (constant clearance) when absent or "constant_clearance",
    // 0 (constant distance) for any other text.
    static int ParseAttachMode(wxStringToStringHashMap& attributes);

    // Gives an attached item the attach mode kept in the state, unless it is -1, without
    // moving it.
    void ApplyAttachMode(const std::weak_ptr<ktItem>& item) const;
    // Places an attached item's attachment point 1 at the point; true when done.
    bool SetAttachedPosition(const std::weak_ptr<ktItem>& item, const s_point& point) const;
    // Gives the item the record, and its engine object the record's visibility condition when
    // there is one; true when the item exists.
    bool ApplyDisplayProperties(const std::weak_ptr<ktItem>& item, const ktDisplayProperties& properties) const;
    // Gives the item the result settings read for it, when some were; true when done.
    bool ApplyResultSettings(const std::weak_ptr<ktItem>& item) const;

    // The reader's document; null without either.
    ktDoc* GetDocument() const { return reader ? reader->GetDocument() : nullptr; }

    // -1 before every element; attachable items keep their attach mode here, other handlers
    // use it as they need.
    int state = -1;
    ktDocXmlParser* reader;
    // The element's draw index, from its start to its end, for items built at the end.
    int drawIndex = -1;
};

// The attribute's text as the element holds it; empty when absent.
wxString AttributeText(wxStringToStringHashMap& attributes, const char* name);
