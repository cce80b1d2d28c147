#include "app/shell/ktCommandParser.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/KRName.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymCurveTangent.h"
#include "engine/symgeom/SymDerivedVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymLoci.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <typeinfo>

// Registers the element handlers (ktCommandHandlers.cpp).
void RegisterCommandHandlers(ktCommandParser& parser);

namespace
{
bool IsScriptSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// The engine's objects in graph order, as Corvane::FindObjects walks them, up to the first the
// visitor finds. Every entry of the visitor does the same, so the walk hands each object to its
// entry for graph objects directly: the per-class dispatch costs a cast per object, most of a
// script's time when each element looks its objects up by name.
void WalkEngineObjects(Corvane& engine, ktCommandParser::FindObjectVisitor& visitor)
{
    gob_list_iterator walk(engine.Solver().objects);
    while (gobject* object = walk.next_raw())
    {
        visitor.VisitOther(*object);
        if (visitor.Found())
            return;
    }
}

// Whether the name spells the text in the engine's own syntax. A plain name's spelling is its
// text, compared in place: building every object's spelling for each lookup was most of the
// time of a script that adds many objects.
bool SpelledAs(const KRName& name, const std::wstring& text)
{
    const AbstractName& held = name.Name();
    if (typeid(held) == typeid(StringName))
        return static_cast<const StringName&>(held).GetText() == text;
    return name.AsString() == text;
}

// Ends a run that went beyond a bound; the SAX layer turns it into the run's error message.
class ScriptBoundExceeded : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
} // namespace

ScriptNumber ReadScriptNumber(const wxString& text, double& value)
{
    std::size_t begin = 0, end = text.length();
    while (begin < end && IsScriptSpace(text[begin]))
        ++begin;
    while (end > begin && IsScriptSpace(text[end - 1]))
        --end;
    // A number literal is short; anything long is no number of ours.
    if (end == begin || end - begin > 64)
        return ScriptNumber::None;
    std::string ascii;
    for (std::size_t i = begin; i < end; ++i)
    {
        const wchar_t c = text[i];
        if (c < 0x21 || c > 0x7E)
            return ScriptNumber::None;
        ascii += static_cast<char>(c);
    }
    std::size_t start = 0;
    // The conversion takes no plus sign of its own; one sign at most.
    if (ascii[0] == '+')
    {
        start = 1;
        if (ascii.size() == 1 || ascii[1] == '-' || ascii[1] == '+')
            return ScriptNumber::None;
    }
    double parsed = 0;
    const char* first = ascii.data() + start;
    const char* last = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (stop != last || (error != std::errc() && error != std::errc::result_out_of_range))
        return ScriptNumber::None;
    if (error == std::errc::result_out_of_range || !std::isfinite(parsed))
        return ScriptNumber::OutOfRange;
    value = parsed;
    return ScriptNumber::Finite;
}

// The element's work, inside the bounds; an algebra computation that grows beyond the engine's
// limits leaves the element undone.
void ktCommandParser::ktCommandHandler::StartElement(const wxString& name, wxStringToStringHashMap& attributes)
{
    parser_->CountElement();
    try
    {
        Run(attributes);
    }
    catch (const AlgebraException& e)
    {
        parser_->CountOversizedResult(name, e.what());
    }
}

void ktCommandParser::FindObjectVisitor::Visit(gobject& object)
{
    if (found_ || object.is_deleted())
        return;
    if (matchType_ && object.type_code() != type_)
        return;
    if (SpelledAs(object.name, name_))
        found_ = &object;
}

// Each entry passes the object on as a graph object.
void ktCommandParser::FindObjectVisitor::VisitOther(gobject& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitPoint(SymGPoint& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitLine(SymGLine& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitCircle(SymGCircle& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitSegment(SymGSegment& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitVector(SymGVector& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitParametricCurve(SymGParametricCurve& object)
{
    Visit(object);
}
void ktCommandParser::FindObjectVisitor::VisitFunction(SymGFunction& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitLocus(SymGLocus& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitEnvelope(SymGEnvelope& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitCurveTangent(SymGCurveTangent& object)
{
    Visit(object);
}
void ktCommandParser::FindObjectVisitor::VisitMidpoint(SymGMidpoint& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitPerpendicularBisector(SymGPerpendicularBisector& object)
{
    Visit(object);
}
void ktCommandParser::FindObjectVisitor::VisitAngleBisector(SymGAngleBisector& object)
{
    Visit(object);
}
void ktCommandParser::FindObjectVisitor::VisitIncidence(SymIncidence& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitTangency(SymTangency& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitDistance(SymDistance& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitAngle(SymAngle& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitDirectionBetweenPoints(SymDirectionBetweenPoints& object)
{
    Visit(object);
}
void ktCommandParser::FindObjectVisitor::VisitDirection(SymDirection& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitVectorDifference(SymVectorDifference& object)
{
    Visit(object);
}
void ktCommandParser::FindObjectVisitor::VisitAnimation(SymAnimation& object) { Visit(object); }
void ktCommandParser::FindObjectVisitor::VisitProportionalpoint(SymGProportionalpoint& object)
{
    Visit(object);
}

ktCommandParser::ktCommandParser()
{
    RegisterCommandHandlers(*this);
}

ktCommandParser::~ktCommandParser()
{
    variables.clear();
    while (!engines.empty())
        PopEngine();
    // The handlers go with the SAX layer.
}

std::size_t ktCommandParser::BeginRun()
{
    refusals_.clear();
    elements_ = 0;
    oversized_ = 0;
    runDeadline_ = std::chrono::steady_clock::now() + runTimeLimit_;
    return engines.size();
}

bool ktCommandParser::EndRun(std::size_t open, bool read)
{
    // A document the run opened and never closed is closed now.
    while (engines.size() > open)
        PopEngine();
    return read;
}

bool ktCommandParser::ParseFile(const wxString& path)
{
    const std::size_t open = BeginRun();
    return EndRun(open, ktXMLParser::ParseFile(path));
}

bool ktCommandParser::ParseBuffer(const void* bytes, std::size_t count)
{
    const std::size_t open = BeginRun();
    return EndRun(open, ktXMLParser::ParseBuffer(bytes, count));
}

bool ktCommandParser::ParseString(const wxString& text)
{
    const std::size_t open = BeginRun();
    return EndRun(open, ktXMLParser::ParseString(text));
}

Corvane* ktCommandParser::CurrentEngine() const
{
    return engines.empty() ? nullptr : engines.back().get();
}

Corvane* ktCommandParser::PushEngine()
{
    if (engines.size() >= kMaxEngines)
        throw ScriptBoundExceeded("The script nests more than " + std::to_string(kMaxEngines) +
                                  " \"NewDocument\" elements.");
    engines.push_back(std::make_unique<Corvane>());
    objectCounts_.push_back(0);
    return engines.back().get();
}

Corvane* ktCommandParser::PopEngine()
{
    if (!engines.empty())
    {
        engines.pop_back();
        objectCounts_.pop_back();
    }
    return CurrentEngine();
}

bool ktCommandParser::GetVariable(const wxString& name, SymScalar& value) const
{
    const auto found = variables.find(name.ToStdWstring());
    if (found == variables.end())
        return false;
    value = found->second;
    return true;
}

bool ktCommandParser::GetValue(const wxString& text, SymScalar& value)
{
    if (GetVariable(text, value))
        return true;
    double number = 0;
    const ScriptNumber read = ReadScriptNumber(text, number);
    const double truncated = std::trunc(number);
    // Only what an integer leaf holds; anything else leaves the element undone.
    if (read == ScriptNumber::Finite &&
        (truncated < static_cast<double>(INT_MIN) || truncated > static_cast<double>(INT_MAX)))
    {
        Refuse(L"The value \"" + text + L"\" does not fit an integer.");
        return false;
    }
    if (read == ScriptNumber::OutOfRange)
        Refuse(L"The value \"" + text + L"\" is not a finite number.");
    if (read != ScriptNumber::Finite)
        return false;
    value = SymScalar(static_cast<int>(truncated));
    return true;
}

bool ktCommandParser::SetVariable(const wxString& name, const SymScalar& value)
{
    const std::wstring key = name.ToStdWstring();
    const auto found = variables.find(key);
    if (found != variables.end())
    {
        found->second = value;
        return true;
    }
    if (variables.size() >= kMaxVariables)
    {
        Refuse(wxString::Format(L"The script names more than %zu values.", kMaxVariables));
        return false;
    }
    variables.emplace(key, value);
    return true;
}

gobject* ktCommandParser::FindObject(const wxString& name) const
{
    Corvane* engine = CurrentEngine();
    if (!engine)
        return nullptr;
    FindObjectVisitor visitor(name.ToStdWstring(), 0, false);
    WalkEngineObjects(*engine, visitor);
    return visitor.Found();
}

gobject* ktCommandParser::FindObjectOfType(const wxString& name, std::int32_t type) const
{
    Corvane* engine = CurrentEngine();
    if (!engine)
        return nullptr;
    FindObjectVisitor visitor(name.ToStdWstring(), type, true);
    WalkEngineObjects(*engine, visitor);
    return visitor.Found();
}

bool ktCommandParser::MayAddObject()
{
    if (objectCounts_.empty())
        return false;
    if (objectCounts_.back() >= kMaxObjectsPerEngine)
    {
        Refuse(wxString::Format(L"A document of the script holds at most %zu objects.", kMaxObjectsPerEngine));
        return false;
    }
    ++objectCounts_.back();
    return true;
}

void ktCommandParser::Refuse(const wxString& reason)
{
    if (refusals_.size() < kMaxRefusals)
        refusals_.push_back(reason);
}

void ktCommandParser::CountElement()
{
    if (++elements_ > kMaxElementsPerRun)
        throw ScriptBoundExceeded("The script has more than " + std::to_string(kMaxElementsPerRun) +
                                  " command elements.");
    if (std::chrono::steady_clock::now() > runDeadline_)
        throw ScriptBoundExceeded("The script ran longer than " + std::to_string(runTimeLimit_.count()) + " ms.");
}

void ktCommandParser::CountOversizedResult(const wxString& element, const char* reason)
{
    Refuse(L"\"" + element + L"\": " + wxString::FromUTF8(reason));
    if (++oversized_ > kMaxOversizedResults)
        throw ScriptBoundExceeded("More than " + std::to_string(kMaxOversizedResults) +
                                  " computations of the script grew too large.");
}
