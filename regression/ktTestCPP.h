#pragma once

// Turns test-case files into one C++ test program for the engine. A test case is a figure
// document written as plain XML; each `document` element becomes one function that builds the
// figure through the engine facade, resolves it, measures it and checks every measurement
// against the value the case expects, and `main` calls the functions in name order. The
// program is compiled outside this one, against the engine and a small support library whose
// names it uses; this class only writes its text.
//
// The reader runs on the SAX layer: one shared handler per element name, nested here, all
// pointing back at the writer, whose operand list and named values they share. The state runs
// on from one file to the next of a run, as the handlers do.
//
// Test-case files come from anywhere, and the program made from them is compiled and run by a
// developer: nothing read is pasted into the C++ text as it stands. Identifiers keep only ASCII
// letters, digits and "_", coordinates must read as decimal numbers, and names and values are
// written as escaped string literals, so a case can only ever give statements of the forms
// below.
//
// The output is UTF-8 with CR LF after every line, written at CloseOutput into a new file
// beside the target and renamed over it, so a failed run leaves the old file whole.
// Main thread only; one writer serves one run of the command.

#include "document/fileformat/xml/ktXMLParser.h"
#include "engine/core/SymScalar.h"

#include <wx/string.h>

#include <map>
#include <vector>

class ktTestCPP
{
public:
    ktTestCPP();
    ~ktTestCPP();
    ktTestCPP(const ktTestCPP&) = delete;
    ktTestCPP& operator=(const ktTestCPP&) = delete;

    // --- reading test cases ---
    // Registers the element handlers once; later calls do nothing.
    void RegisterHandlers();
    // True when the file was read to its end; the statements of the elements before a parse
    // error stand.
    bool ReadTestFile(const wxString& path);

    void AddParent(const wxString& id);
    void ClearParents();
    // The operand at the index; empty when there is none.
    wxString GetParent(std::size_t index) const;

    void ClearValues();
    // The named value; a name never set is set to the integer 0, which is answered.
    SymScalar GetValue(const wxString& name);
    // Reads content MathML (evaluated); a scalar replaces the named value, anything else is
    // dropped and the name keeps what it had.
    void SetValueFromMathML(const wxString& name, const wxString& text);

    // --- writing the program ---
    // Opens the output: an existing file is read in and, unless appending, its lines are
    // dropped; a missing one is made at CloseOutput. False when an existing file cannot be
    // read or the folder refuses a new file.
    bool OpenOutput(const wxString& path, bool append);
    // Writes every line to the file. False, with a message naming the file, when it could
    // not be written; the old file then stays as it was.
    bool CloseOutput(wxString& message);
    bool IsOpened() const { return opened_; }
    // The lines written so far, without their endings.
    const std::vector<wxString>& Lines() const { return lines_; }

    void WriteComment(const wxString& text);
    void WriteCommentOrBlank(const wxString& text);
    void WriteBlankLine();
    void WriteFileHeader();
    void BeginTestFunction(const wxString& name);
    void WriteResolveConstraints();
    void WriteValidations();
    void WriteFunctionFooter();
    void WriteMain();

    void WritePoint(const wxString& name, const wxString& id, const wxString& x, const wxString& y);
    void WriteLineSegment(const wxString& id, const wxString& pt1, const wxString& pt2);
    void WriteCircle(const wxString& id, const wxString& center, const wxString& radius);
    void WriteIncidence(const wxString& id, const wxString& point, const wxString& curve);
    void WritePerpendicular(const wxString& id, const wxString& line1, const wxString& line2);
    void WriteTangency(const wxString& id, const wxString& object1, const wxString& object2);
    void WriteLocus(const wxString& id, const wxString& object, const SymScalar& t);
    void WriteAngleConstraint(const wxString& id, const wxString& line1, const wxString& line2,
                              const SymScalar& value, int quadrant);
    void WriteCoordinateConstraint(const wxString& id, const wxString& point, const SymScalar& x,
                                   const SymScalar& y);
    void WriteDistanceConstraint(const wxString& id, const wxString& object1, const wxString& object2,
                                 const SymScalar& value);
    void WriteRadiusConstraint(const wxString& id, const wxString& circle, const SymScalar& value);
    void WriteAngleMeasure(const wxString& id, const wxString& line1, const wxString& line2, int quadrant,
                           const SymScalar& expected);
    void WriteDistanceMeasure(const wxString& id, const wxString& object1, const wxString& object2,
                              const SymScalar& expected);
    void WriteRadiusMeasure(const wxString& id, const wxString& circle, const SymScalar& expected);
    void WriteCoordinateMeasure(const wxString& id, const wxString& point);
    void WriteEquationMeasure(const wxString& id, const wxString& curve);

    void WriteConstraintCheck(const wxString& kind);
    void WriteMeasurementCheck(const wxString& variable, const wxString& valueText, const SymScalar& expected);
    // A later expectation for the same variable replaces the earlier one.
    void AddValidation(const wxString& variable, const SymScalar& expected);

    // The name of the test function for a document's file name: the part before the first
    // ".", spaces made "_", parentheses dropped, and then made a C++ identifier.
    static wxString TestFunctionName(const wxString& documentName);

    // The element handlers; each acts on its element's start or end tag.
    class TXH_Base;
    class TXH_Document;
    class TXH_Point;
    class TXH_LineSegment;
    class TXH_Circle;
    class TXH_Incidence;
    class TXH_Perpendicular;
    class TXH_Tangency;
    class TXH_Parent;
    class TXH_Locus;
    class TXH_AngleConstraint;
    class TXH_AngleMeasure;
    class TXH_CoordinateConstraint;
    class TXH_CoordinateMeasure;
    class TXH_DistanceConstraint;
    class TXH_DistanceMeasure;
    class TXH_RadiusConstraint;
    class TXH_RadiusMeasure;
    class TXH_EquationMeasure;
    class TXH_SymScalar;

private:
    // One output line; a text ending in a line feed gives the line and an empty one.
    void Add(const wxString& line);
    void WriteValueLine(const wxString& variable, const SymScalar& value);
    void WriteQuadrantLines(const wxString& id, const wxString& line1, const wxString& line2, int quadrant);
    void WriteMorpherLine(const wxString& variable);
    // A measurement: resolve first, then its title.
    void BeginMeasurement(const wxString& title);

    ktXMLParser parser_;
    bool registered_ = false;
    std::vector<wxString> parents_;
    std::map<wxString, SymScalar> values_;

    wxString path_;
    bool opened_ = false;
    std::vector<wxString> lines_;
    std::vector<wxString> functionNames_;
    std::map<wxString, SymScalar> validations_;
    bool resolved_ = false;
};
