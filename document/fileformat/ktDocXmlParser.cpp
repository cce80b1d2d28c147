// The document reader: its reads, the parse context and the readings its handlers share.

#include "document/fileformat/ktDocXmlParser.h"

#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlRegistry.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItem.h"
#include "document/items/ktItemLock.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktLabel.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktNamedFiles.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/mathlayout/MathMLDOM.h"
#include "engine/solver/VariableArray.h"

#include <wx/fontenum.h>
#include <wx/intl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace file_ktDocXmlParser
{
// The text as ASCII after leading blanks, or none when it holds anything else.
std::optional<std::string> AsciiAfterBlanks(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    bool leading = true;
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if (code >= 0x80)
            return std::nullopt;
        if (leading && (code == ' ' || code == '\t' || code == '\n' || code == '\r' || code == '\f' || code == '\v'))
            continue;
        leading = false;
        out.push_back(static_cast<char>(code));
    }
    return out;
}

// A leading '+' is taken as from_chars does not; a second sign after it is not.
std::string_view WithoutPlus(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+'))
            return {};
    }
    return text;
}

bool IsHexDigit(wxUint32 code)
{
    return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'f') || (code >= 'A' && code <= 'F');
}

unsigned HexValue(wxUint32 code)
{
    if (code >= '0' && code <= '9')
        return code - '0';
    if (code >= 'a' && code <= 'f')
        return code - 'a' + 10;
    return code - 'A' + 10;
}

wxFontFamily FamilyFromCode(int code)
{
    switch (code)
    {
    case wxFONTFAMILY_DECORATIVE:
    case wxFONTFAMILY_ROMAN:
    case wxFONTFAMILY_SCRIPT:
    case wxFONTFAMILY_SWISS:
    case wxFONTFAMILY_MODERN:
    case wxFONTFAMILY_TELETYPE:
        return static_cast<wxFontFamily>(code);
    default:
        return wxFONTFAMILY_DEFAULT;
    }
}

wxFontStyle StyleFromCode(int code)
{
    switch (code)
    {
    case wxFONTSTYLE_ITALIC:
    case wxFONTSTYLE_SLANT:
        return static_cast<wxFontStyle>(code);
    default:
        return wxFONTSTYLE_NORMAL;
    }
}

// The file's older weight codes, then the numeric weights the toolkit takes.
int WeightFromCode(int code)
{
    constexpr int kFileNormal = 90;
    constexpr int kFileLight = 91;
    constexpr int kFileBold = 92;
    if (code == kFileNormal)
        return wxFONTWEIGHT_NORMAL;
    if (code == kFileLight)
        return wxFONTWEIGHT_LIGHT;
    if (code == kFileBold)
        return wxFONTWEIGHT_BOLD;
    if (code >= wxFONTWEIGHT_THIN && code <= wxFONTWEIGHT_HEAVY)
        return code;
    return wxFONTWEIGHT_NORMAL;
}

// The number the whole text spells after its blanks, one plus sign allowed; nothing for any
// other text, so that a stored value can be told from none.
template <class Number, class Format>
std::optional<Number> ReadWhole(const wxString& text, Format format)
{
    const std::optional<std::string> ascii = AsciiAfterBlanks(text);
    if (!ascii)
        return std::nullopt;
    const std::string_view digits = WithoutPlus(*ascii);
    if (digits.empty())
        return std::nullopt;
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, format);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
} // namespace file_ktDocXmlParser

// --- the handler base ---

std::optional<int> ktDocXmlParser::ktDocXmlHandler::ReadInt(const wxString& text)
{
    return file_ktDocXmlParser::ReadWhole<int>(text, 10);
}

int ktDocXmlParser::ktDocXmlHandler::ParseInt(const wxString& text)
{
    return ReadInt(text).value_or(-1);
}

std::optional<double> ktDocXmlParser::ktDocXmlHandler::ReadReal(const wxString& text)
{
    const std::optional<double> value = file_ktDocXmlParser::ReadWhole<double>(text, std::chars_format::general);
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

bool ktDocXmlParser::ktDocXmlHandler::ParsePoint(const wxString& x, const wxString& y, s_point& point)
{
    const std::optional<double> first = ReadReal(x);
    const std::optional<double> second = ReadReal(y);
    if (!first || !second)
        return false;
    point = s_point(KRReal(*first), KRReal(*second));
    return true;
}

bool ktDocXmlParser::ktDocXmlHandler::ParseColour(const wxString& text, wxColour& colour)
{
    using namespace file_ktDocXmlParser;
    if (text.empty())
        return false;
    // Only the low 24 bits count, so the digits beyond the last six need no arithmetic.
    std::uint32_t value = 0;
    for (wxUniChar c : text)
    {
        if (!IsHexDigit(c.GetValue()))
            return false;
        value = ((value << 4) | HexValue(c.GetValue())) & 0xFFFFFFu;
    }
    colour.Set(static_cast<unsigned char>((value >> 16) & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
               static_cast<unsigned char>(value & 0xFF), wxALPHA_OPAQUE);
    return true;
}

wxFont ktDocXmlParser::ktDocXmlHandler::ParseFont(const wxString& size, const wxString& family, const wxString& style,
                                                  const wxString& weight, const wxString& underline,
                                                  const wxString& faceName)
{
    using namespace file_ktDocXmlParser;
    const std::optional<int> points = ReadInt(size);
    wxFontInfo info = points && *points > 0 && *points <= kMaxFontSize ? wxFontInfo(*points) : wxFontInfo();
    info.Family(FamilyFromCode(ParseInt(family)));
    info.Style(StyleFromCode(ParseInt(style)));
    info.Weight(WeightFromCode(ParseInt(weight)));
    const std::optional<int> underlined = ReadInt(underline);
    info.Underlined(underlined && *underlined != 0);
    // The toolkit gives up the whole font for a face it does not know; the rest of what the
    // file says is worth keeping.
    if (!faceName.empty() && wxFontEnumerator::IsValidFacename(faceName))
        info.FaceName(faceName);
    return wxFont(info);
}

int ktDocXmlParser::ktDocXmlHandler::ParseAttachMode(wxStringToStringHashMap& attributes)
{
    const wxString& mode = attributes["attach_mode"];
    if (mode.empty() || mode == "constant_clearance")
        return ktPlacementMode::ConstantClearance;
    return ktPlacementMode::ConstantDistance;
}

void ktDocXmlParser::ktDocXmlHandler::ApplyAttachMode(const std::weak_ptr<ktItem>& item) const
{
    if (state == -1)
        return;
    ktItemLock<ktAttachedItem> attached(item);
    if (attached)
        attached->SetPlacementMode(state, false);
}

bool ktDocXmlParser::ktDocXmlHandler::SetAttachedPosition(const std::weak_ptr<ktItem>& item,
                                                         const s_point& point) const
{
    ktItemLock<ktAttachedItem> attached(item);
    if (!attached)
        return false;
    attached->DragAttachment(point, 1);
    return true;
}

bool ktDocXmlParser::ktDocXmlHandler::ApplyDisplayProperties(const std::weak_ptr<ktItem>& item,
                                                            const ktDisplayProperties& properties) const
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return false;
    held->SetDisplayProperties(properties);
    ktDoc* document = GetDocument();
    if (document && !properties.GetVisibleCondition(held->GetDisplayKind(), 0).empty())
        document->UpdateVisibilityCondition(item);
    return true;
}

bool ktDocXmlParser::ktDocXmlHandler::ApplyResultSettings(const std::weak_ptr<ktItem>& item) const
{
    if (!reader || !reader->HasResultSettings())
        return false;
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return false;
    held->SetResultSettings(reader->GetResultSettings());
    return true;
}

// --- the reader ---

ktDocXmlParser::ktDocXmlParser(ktDoc* document, int mergeMode) : document_(document), mergeMode_(mergeMode)
{
    RegisterDocumentElementFamilies(*this);
}

ktDocXmlParser::~ktDocXmlParser()
{
    ClearAllChildValues();
}

void ktDocXmlParser::RegisterHandler(const wxString& name, std::shared_ptr<ktDocXmlHandler> handler)
{
    registered_.insert(name);
    AddHandler(name, std::move(handler));
}

bool ktDocXmlParser::HasHandler(const wxString& name) const
{
    return registered_.count(name) != 0;
}

void ktDocXmlParser::StopReading()
{
    registered_.clear();
    ClearHandlers();
}

bool ktDocXmlParser::ParseFile(const wxString& path)
{
    if (!document_)
        return false;
    engineIndices_.clear();
    status_ = ktDocReadStatus::Read;
    refusal_.clear();
    itemsBuilt_ = 0;
    picturePixels_ = 0;
    return Finish(ktXMLParser::ParseFile(path));
}

bool ktDocXmlParser::ParseBuffer(const void* bytes, std::size_t count)
{
    if (!document_)
        return false;
    CollectExistingNames();
    engineIndices_.clear();
    status_ = ktDocReadStatus::Read;
    refusal_.clear();
    itemsBuilt_ = 0;
    picturePixels_ = 0;
    return Finish(ktXMLParser::ParseBuffer(bytes, count));
}

bool ktDocXmlParser::Finish(bool parsed)
{
    if (!parsed && status_ == ktDocReadStatus::Read)
        status_ = ktDocReadStatus::Malformed;
    if (status_ != ktDocReadStatus::Read)
        return false;
    document_->FollowVariablesWithBoxesLeftByRead();
    std::vector<std::function<void()>> steps;
    steps.swap(finishingSteps_);
    for (const auto& step : steps)
        step();
    RestoreEngineOrder();
    RestoreDrawingOrder();
    return true;
}

void ktDocXmlParser::CollectExistingNames()
{
    existingVariables_.clear();
    existingFunctions_.clear();
    VariableArray variables;
    document_->GetEngineVariables(variables);
    for (int i = 0; i < variables.Count(); ++i)
        existingVariables_.insert(wxString(variables.GetName(i).AsString()));
    FunctionArray functions;
    document_->GetEngineFunctions(functions);
    for (int i = 0; i < functions.Count(); ++i)
        existingFunctions_.insert(wxString(functions.GetName(i).AsString()));
}

void ktDocXmlParser::RestoreEngineOrder()
{
    // Each move exchanges the object with the one at its position; taken in rising order of
    // position, the written positions 0, 1, 2 ... put every object back where it was.
    std::vector<std::pair<std::weak_ptr<ktItem>, int>> moves;
    for (const auto& [item, index] : engineIndices_)
        if (index >= 0 && !item.expired())
            moves.emplace_back(item, index);
    std::stable_sort(moves.begin(), moves.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    document_->SetEngineObjectIndices(moves);
}

void ktDocXmlParser::RestoreDrawingOrder()
{
    std::multimap<int, std::shared_ptr<ktItem>> byIndex;
    for (const auto& [index, item] : drawItemsByIndex_)
        if (auto held = item.lock())
            byIndex.emplace(index, std::move(held));
    std::map<std::shared_ptr<ktItem>, int> byItem;
    for (const auto& [item, index] : drawIndices_)
        if (auto held = item.lock())
            byItem.emplace(std::move(held), index);
    document_->RestoreDrawOrder(std::move(byIndex), std::move(byItem));
}

// --- items and references ---

void ktDocXmlParser::RegisterItem(const wxString& id, const std::weak_ptr<ktItem>& item, int index)
{
    // The item past the bound is already built; the caller's bracket takes it back with the
    // rest of the failed read.
    if (++itemsBuilt_ > maxItems_)
    {
        if (status_ == ktDocReadStatus::Read)
        {
            status_ = ktDocReadStatus::TooLarge;
            refusal_ = wxString::Format(wxGetTranslation("The document holds more than %lu items, more than this "
                                                         "program reads from one document; it was not read."),
                                        static_cast<unsigned long>(maxItems_));
        }
        StopReading();
        return;
    }
    ids_[id] = item;
    if (!item.expired())
        engineIndices_[item] = index;
    current_ = item;
    properties_.ClearMask();
    resultSettingsRead_ = false;
}

bool ktDocXmlParser::MayReadNamedFile(const wxString& file, const wxString& purpose)
{
    const auto known = namedFileAnswers_.find(file);
    if (known != namedFileAnswers_.end())
        return known->second;
    const bool may = MayReadFileNamedByDocument(sourcePath_, file, purpose);
    namedFileAnswers_.emplace(file, may);
    return may;
}

void ktDocXmlParser::CountPicturePixels(std::uint64_t pixels)
{
    picturePixels_ += std::min(pixels, maxPicturePixels_ + 1);
    if (picturePixels_ > maxPicturePixels_ && status_ == ktDocReadStatus::Read)
    {
        status_ = ktDocReadStatus::TooLarge;
        refusal_ = wxString::Format(wxGetTranslation("The pictures of the document hold more than %llu million "
                                                     "pixels, more than this program reads from one document; it "
                                                     "was not read."),
                                    static_cast<unsigned long long>(maxPicturePixels_ / 1000000));
        StopReading();
    }
    picturePixels_ = std::min(picturePixels_, maxPicturePixels_ + 1);
}

void ktDocXmlParser::SetDrawIndex(int drawIndex)
{
    const std::shared_ptr<ktItem> item = current_.lock();
    if (!item)
        return;
    if (drawIndex == -1)
        drawIndex = -item->GetCategory();
    drawItemsByIndex_[drawIndex] = item;
    drawIndices_[item] = drawIndex;
}

std::weak_ptr<ktItem> ktDocXmlParser::FindItem(const wxString& id) const
{
    const auto found = ids_.find(id);
    return found == ids_.end() ? std::weak_ptr<ktItem>() : found->second;
}

std::weak_ptr<ktItem> ktDocXmlParser::FindLabelOfParent()
{
    if (!document_ || CountChildValues(kParentKey) != 1)
        return {};
    const std::weak_ptr<ktItem> parent = FindItem(GetParentId(0));
    if (parent.expired())
        return {};
    // The document's finder walks every item, and a text holds a label element per point:
    // the labels are collected once, when the first one is asked for (the points stand before
    // the labels in the text), each point's first in storage order as the finder has it. A
    // point with no label collected then is asked of the finder.
    if (!labelsCollected_)
    {
        labelsCollected_ = true;
        if (ktDoc::ItemSet* items = document_->GetItemSet())
            for (const auto& item : items->GetItems())
                if (const auto* label = dynamic_cast<ktLabel*>(item.get()))
                    if (const auto point = label->LockParent(0))
                        labelsByParent_.emplace(point, item);
    }
    const auto found = labelsByParent_.find(parent);
    if (found != labelsByParent_.end() && !found->second.expired())
        return found->second;
    return document_->FindLabelForPoint(parent);
}

std::optional<int> ktDocXmlParser::GetEngineIndex(const std::weak_ptr<ktItem>& item) const
{
    const auto found = engineIndices_.find(item);
    if (found == engineIndices_.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> ktDocXmlParser::GetDrawIndex(const std::weak_ptr<ktItem>& item) const
{
    const auto found = drawIndices_.find(item);
    if (found == drawIndices_.end())
        return std::nullopt;
    return found->second;
}

// --- child values ---

void ktDocXmlParser::AddChildValue(const wxString& key, const wxString& value)
{
    childValues_[key].push_back(value);
}

int ktDocXmlParser::CountChildValues(const wxString& key) const
{
    const auto found = childValues_.find(key);
    if (found == childValues_.end())
        return 0;
    // A text long enough to hold more values than an int counts is refused by the SAX layer
    // long before; the clamp only keeps the answer honest.
    return static_cast<int>(std::min<std::size_t>(found->second.size(), std::numeric_limits<int>::max()));
}

wxString ktDocXmlParser::GetChildValue(const wxString& key, int position) const
{
    const auto found = childValues_.find(key);
    if (found == childValues_.end() || position < 0 || static_cast<std::size_t>(position) >= found->second.size())
        return wxString();
    return found->second[static_cast<std::size_t>(position)];
}

void ktDocXmlParser::ClearChildValues(const wxString& key)
{
    const auto found = childValues_.find(key);
    if (found != childValues_.end())
        found->second.clear();
}

void ktDocXmlParser::ClearAllChildValues()
{
    childValues_.clear();
}

// --- result names a paste changed ---

void ktDocXmlParser::NoteResultName(const wxString& written, const std::weak_ptr<ktItem>& item)
{
    if (mergeMode_ != 1 || written.empty())
        return;
    const std::shared_ptr<ktItem> held = item.lock();
    const auto* result = dynamic_cast<const ktItemSymbolicResult*>(held.get());
    if (!result)
        return;
    const wxString given = result->GetNameString();
    if (given != written)
        pastedResultNames_[written] = given;
}

wxString ktDocXmlParser::GetPastedResultName(const wxString& written) const
{
    const auto found = pastedResultNames_.find(written);
    return found == pastedResultNames_.end() ? written : found->second;
}

// --- display properties and result settings ---

void ktDocXmlParser::SetDefaultDisplayProperties(ktDisplayKind kind, const ktDisplayProperties& properties)
{
    if (kind < 0 || kind >= kDisplayKindCount)
        return;
    fileDefaults_[static_cast<std::size_t>(kind)] = properties;
}

ktDisplayProperties ktDocXmlParser::GetDefaultDisplayProperties(ktDisplayKind kind) const
{
    if (kind < 0 || kind >= kDisplayKindCount)
        return ktDisplayProperties();
    return fileDefaults_[static_cast<std::size_t>(kind)];
}

void ktDocXmlParser::SetResultSettings(const ktResultSettings& settings)
{
    resultSettings_ = settings;
    resultSettingsRead_ = true;
}

// --- stored expressions and layouts ---

void ktDocXmlParser::StoreExpression(const wxString& name, const SymExpression& expression)
{
    expressions_[name] = expression;
}

SymExpression ktDocXmlParser::GetExpression(const wxString& name) const
{
    const auto found = expressions_.find(name);
    if (found == expressions_.end() || found->second.IsEmpty())
        return SymExpression(SymScalar(static_cast<RValue*>(nullptr)));
    return found->second;
}

ktValue ktDocXmlParser::GetValue(const wxString& name) const
{
    const auto radian = expressions_.find(name);
    const auto degree = expressions_.find(name + "_in_degrees");
    const SymExpression first = radian == expressions_.end() ? SymExpression() : radian->second;
    const SymExpression second = degree == expressions_.end() ? SymExpression() : degree->second;
    ktValue value;
    if (!first.IsEmpty() || !second.IsEmpty())
        value.SetForms(first, second);
    return value;
}

void ktDocXmlParser::StoreAnnotation(const wxString& name, const KRMUIObject& layout)
{
    annotations_[name] = layout;
}

void ktDocXmlParser::StoreAnnotationAngleMode(const wxString& name, int angleMode)
{
    annotationAngleModes_[name] = angleMode;
}

void ktDocXmlParser::ClearAnnotations()
{
    annotations_.clear();
    annotationAngleModes_.clear();
}

bool ktDocXmlParser::GetAnnotation(const wxString& name, KRMUIObject& layout, int& angleMode) const
{
    const auto found = annotations_.find(name);
    if (found == annotations_.end())
        return false;
    layout = found->second;
    const auto mode = annotationAngleModes_.find(name);
    if (mode != annotationAngleModes_.end())
        angleMode = mode->second;
    return true;
}

XMLDOMReader& ktDocXmlParser::GetMathReader()
{
    if (!mathReader_)
        mathReader_ = MakeXMLDOMReader();
    return *mathReader_;
}

bool ktDocXmlParser::GetKnownValue(int validFlag, int valueId, ktValue& value) const
{
    if (validFlag != 0)
    {
        // A valid flag with nothing stored behind it says nothing: the store is not asked.
        const ktValue stored = GetValue("value");
        if (!stored.HasExpression())
            return false;
        value = stored;
        return true;
    }
    if (valueId == -1 || !readingOwnState_ || !document_)
        return false;
    ktResult result;
    document_->GetStoredResult(valueId, result);
    if (result.status != ktResultStatus::Complete || !result.currentValue.HasExpression())
        return false;
    value = result.currentValue;
    return true;
}

// --- existing names and polygon pieces ---

bool ktDocXmlParser::IsExistingVariableName(const wxString& name) const
{
    return existingVariables_.count(name) != 0;
}

bool ktDocXmlParser::IsExistingFunctionName(const wxString& name) const
{
    return existingFunctions_.count(name) != 0;
}

void ktDocXmlParser::AddPolygonSegment(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                       const std::weak_ptr<ktItem>& segment, const wxString& type)
{
    int kind = ktPolygonSegmentKind::Straight;
    if (type == "curve" || type == "arc")
        kind = ktPolygonSegmentKind::Curve;
    else if (type == "ngon")
        kind = ktPolygonSegmentKind::NgonSide;
    polygonSegments_.push_back(PolygonSegment{first, second, segment, kind});
}

wxString AttributeText(wxStringToStringHashMap& attributes, const char* name)
{
    const auto found = attributes.find(name);
    return found == attributes.end() ? wxString() : found->second;
}
