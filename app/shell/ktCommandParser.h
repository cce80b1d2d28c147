#pragma once

// The command-script interpreter: an XML script whose elements are commands to the geometry
// engine and to the expression algebra. "NewDocument" opens a fresh engine until its end tag
// (nested ones stack, commands act on the innermost); "Point", "Segment", the constraint
// elements, "SelectObject" and "MakePolygonFromSelection" build a figure in it by object
// names; "MeasureDistance" and "MeasureArea" measure into named symbolic values, which the
// arithmetic elements ("SymScalar", "Add", "Sub", "Mult", "Div", "Sin", "Cos", "Sqrt", the
// simplifier and the comparison) compute with at any time; "Print" writes one value to the
// standard error stream. The element table lives in ktCommandHandlers.cpp, one handler class
// per element name.
//
// A script is outside bytes. The SAX layer caps its length, nesting and attributes and reads
// no DTD or entity from anywhere; on top of that the interpreter bounds what a script can make
// (open engines, objects per engine, named values, elements per run, the time a run takes and
// the computations that grow beyond the engine's limits) and checks every number and every
// print format before use. An element whose names or values do not resolve does
// nothing, as the script language has it; one that is refused as hostile (a number that is
// not finite or out of range, a print format other than one conversion of the value's type)
// does nothing as well, and its reason is kept in Refusals(). A script that goes beyond a
// bound ends its run there, with the reason in ErrorMessage().
//
// Variables persist from one run to the next; engines do not outlive the run that opened
// them: a run that fails inside "NewDocument" closes the engines it left open, so the next
// script never works on a half-built figure. Run a script through this class's Parse
// operations, which do that closing (the SAX layer's own are hidden here, not virtual).
//
// Main thread only, like the engine facade it drives.

#include "document/fileformat/xml/ktXMLParser.h"
#include "engine/core/SymScalar.h"
#include "engine/symgeom/GObjectVisitor.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Corvane;
class gobject;

class ktCommandParser : public ktXMLParser
{
public:
    // The most engines open at once ("NewDocument" nested this deep).
    static constexpr std::size_t kMaxEngines = 16;
    // The most objects the script's elements may add to one engine.
    static constexpr std::size_t kMaxObjectsPerEngine = 4096;
    // The most named values.
    static constexpr std::size_t kMaxVariables = 10000;
    // The most command elements one run handles.
    static constexpr std::size_t kMaxElementsPerRun = 50000;
    // The most refusals kept from one run.
    static constexpr std::size_t kMaxRefusals = 100;
    // The most elements of one run whose computation grows beyond the engine's limits: such
    // an element costs as much as the engine allows before it gives up.
    static constexpr std::size_t kMaxOversizedResults = 16;
    static constexpr std::chrono::milliseconds kDefaultRunTimeLimit{10000};

    // The handlers' common base: each knows its interpreter, and its work on an element runs
    // through Run, where the interpreter's bounds are checked and an algebra computation that
    // grows too large makes the element a no-operation.
    class ktCommandHandler : public ktXMLHandler
    {
    public:
        explicit ktCommandHandler(ktCommandParser* parser) : parser_(parser) {}
        void StartElement(const wxString& name, wxStringToStringHashMap& attributes) final;

    protected:
        virtual void Run(wxStringToStringHashMap& attributes) = 0;
        ktCommandParser& Parser() const { return *parser_; }

    private:
        ktCommandParser* parser_;
    };

    // Finds the first object of the engine with the name (and, when asked, the type code).
    class FindObjectVisitor : public gobjectVisitor
    {
    public:
        FindObjectVisitor(const std::wstring& name, std::int32_t type, bool matchType)
            : name_(name), type_(type), matchType_(matchType)
        {
        }
        gobject* Found() const { return found_; }

        void VisitOther(gobject& object) override;
        void VisitPoint(SymGPoint& object) override;
        void VisitLine(SymGLine& object) override;
        void VisitCircle(SymGCircle& object) override;
        void VisitSegment(SymGSegment& object) override;
        void VisitVector(SymGVector& object) override;
        void VisitParametricCurve(SymGParametricCurve& object) override;
        void VisitFunction(SymGFunction& object) override;
        void VisitLocus(SymGLocus& object) override;
        void VisitEnvelope(SymGEnvelope& object) override;
        void VisitCurveTangent(SymGCurveTangent& object) override;
        void VisitMidpoint(SymGMidpoint& object) override;
        void VisitPerpendicularBisector(SymGPerpendicularBisector& object) override;
        void VisitAngleBisector(SymGAngleBisector& object) override;
        void VisitIncidence(SymIncidence& object) override;
        void VisitTangency(SymTangency& object) override;
        void VisitDistance(SymDistance& object) override;
        void VisitAngle(SymAngle& object) override;
        void VisitDirectionBetweenPoints(SymDirectionBetweenPoints& object) override;
        void VisitDirection(SymDirection& object) override;
        void VisitVectorDifference(SymVectorDifference& object) override;
        void VisitAnimation(SymAnimation& object) override;
        void VisitProportionalpoint(SymGProportionalpoint& object) override;

    private:
        // Every entry comes here: the search is by name and type code, whatever the class.
        void Visit(gobject& object);

        std::wstring name_;
        std::int32_t type_;
        gobject* found_ = nullptr;
        bool matchType_;
    };

    ktCommandParser();
    ~ktCommandParser() override;

    // Runs the script; false when the XML is refused or broken, or the script went beyond a
    // bound (ErrorMessage says why). What its elements did before that stays, except the
    // engines it left open.
    bool ParseFile(const wxString& path);
    bool ParseBuffer(const void* bytes, std::size_t count);
    bool ParseString(const wxString& text);

    // Why elements of the last run were refused (at most kMaxRefusals).
    const std::vector<wxString>& Refusals() const { return refusals_; }

    // The innermost engine; null outside "NewDocument".
    Corvane* CurrentEngine() const;
    Corvane* PushEngine();
    // Deletes the innermost engine and answers the one around it (null when none).
    Corvane* PopEngine();
    std::size_t EngineCount() const { return engines.size(); }

    bool GetVariable(const wxString& name, SymScalar& value) const;
    // A named value, else a number literal as the integer it truncates to (toward zero); a
    // literal that is not finite or beyond an integer is refused.
    bool GetValue(const wxString& text, SymScalar& value);
    // False, storing nothing, when a new name would go beyond kMaxVariables.
    bool SetVariable(const wxString& name, const SymScalar& value);

    gobject* FindObject(const wxString& name) const;
    gobject* FindObjectOfType(const wxString& name, std::int32_t type) const;

    // Counts an object the script adds to the current engine; false (and a refusal) when
    // the engine holds kMaxObjectsPerEngine of them already.
    bool MayAddObject();
    // Keeps the reason an element was refused.
    void Refuse(const wxString& reason);
    // Counts one command element; ends the run (by throwing) beyond kMaxElementsPerRun or
    // once the run has taken longer than its time limit.
    void CountElement();
    // Counts an element whose computation grew too large; ends the run beyond
    // kMaxOversizedResults.
    void CountOversizedResult(const wxString& element, const char* reason);
    // How long one run may take; it is checked between elements, so one element may end after
    // it.
    void SetRunTimeLimit(std::chrono::milliseconds limit) { runTimeLimit_ = limit; }

private:
    // A run starts with no refusals and no elements counted, and answers the engine count.
    std::size_t BeginRun();
    // Closes the engines the run left open; answers read.
    bool EndRun(std::size_t open, bool read);

    std::map<std::wstring, SymScalar> variables;
    std::deque<std::unique_ptr<Corvane>> engines;
    // Objects added through the script, per open engine.
    std::vector<std::size_t> objectCounts_;
    std::vector<wxString> refusals_;
    std::size_t elements_ = 0;
    std::size_t oversized_ = 0;
    std::chrono::milliseconds runTimeLimit_ = kDefaultRunTimeLimit;
    std::chrono::steady_clock::time_point runDeadline_;
};

// The script's number literals: an ASCII decimal number (optional sign, fraction and exponent,
// white space around it allowed), read without the process locale. A literal that is not
// finite ("inf", "nan") or does not fit a double ("1e400") is read as out of range; any other
// text is no number.
enum class ScriptNumber
{
    None,
    Finite,
    OutOfRange
};
ScriptNumber ReadScriptNumber(const wxString& text, double& value);
