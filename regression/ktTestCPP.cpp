#include "regression/ktTestCPP.h"

#include "app/shell/ProgramVersion.h"
#include "document/model/ktFileReplace.h"
#include "engine/core/SymExpression.h"
#include "engine/mathlayout/MathMLEntry.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/stream.h>
#include <wx/textfile.h>

#include <algorithm>
#include <charconv>
#include <regex>
#include <string>

namespace file_ktTestCPP
{
// The names the generated code gives its own variables.
const wxString kEngine = "engine";
const wxString kMorpher = "mm";
const wxString kSuccess = "success";
const wxString kObject = "obj";
const wxString kValue = "ss";
const wxString kQuadrant = "q";

// The number format of the value texts: the algebra syntax with six significant digits.
constexpr int kValueDigits = 6;

bool IsIdentifierCharacter(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An id as the tail of a variable name: everything but ASCII letters, digits and "_" becomes
// "_", so no id can close the statement it stands in.
wxString IdentifierPart(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (wxUniChar c : text)
        result += IsIdentifierCharacter(c) ? c : wxUniChar('_');
    return result;
}

// The words a test function may not be named: the language's keywords and the program's own
// main.
bool IsReservedName(const wxString& name)
{
    static const char* const kReserved[] = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "main", "mutable", "namespace", "new", "noexcept", "not",
        "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static", "static_assert",
        "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
        "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor",
        "xor_eq"};
    return std::any_of(std::begin(kReserved), std::end(kReserved), [&](const char* word) { return name == word; });
}

// A name written between double quotes: the quote, the backslash and every control character
// escaped (as three octal digits, which cannot run on into a following digit).
wxString StringLiteralText(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if (c == '"' || c == '\\')
        {
            result += '\\';
            result += c;
        }
        else if (code < 0x20 || code == 0x7f)
            result += wxString::Format("\\%03o", static_cast<unsigned>(code));
        else
            result += c;
    }
    return result;
}

// A coordinate must be a plain decimal number to be pasted into the code as one.
bool IsDecimalNumber(const wxString& text)
{
    static const std::regex kNumber(R"([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    if (!text.IsAscii())
        return false;
    return std::regex_match(text.ToStdString(), kNumber);
}

wxString ValueText(const SymScalar& value)
{
    SymScalar copy(value);
    return StringLiteralText(wxString(copy.AsString(kValueDigits)));
}

wxString Object(const wxString& id)
{
    return kObject + IdentifierPart(id);
}

wxString Value(const wxString& id)
{
    return kValue + IdentifierPart(id);
}

wxString Quadrant(const wxString& id)
{
    return kQuadrant + IdentifierPart(id);
}

// A quadrant attribute: the whole text a base-10 number within 32 bits, or nothing.
bool ReadQuadrant(const wxString& text, int& quadrant)
{
    if (!text.IsAscii() || text.empty())
        return false;
    const std::string digits = text.ToStdString();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    quadrant = value;
    return true;
}
} // namespace file_ktTestCPP

using namespace file_ktTestCPP;

// --- the element handlers ---

class ktTestCPP::TXH_Base : public ktXMLHandler
{
public:
    explicit TXH_Base(ktTestCPP* owner) : owner_(owner) {}

protected:
    ktTestCPP* owner_;
};

class ktTestCPP::TXH_Document : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (owner_)
            owner_->BeginTestFunction(TestFunctionName(attributes["name"]));
    }
    void EndElement(const wxString&, wxString) override
    {
        if (!owner_)
            return;
        owner_->WriteResolveConstraints();
        owner_->WriteValidations();
        owner_->WriteFunctionFooter();
    }
};

class ktTestCPP::TXH_Point : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& a) override
    {
        if (owner_)
            owner_->WritePoint(a["name"], a["id"], a["x"], a["y"]);
    }
};

class ktTestCPP::TXH_LineSegment : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& a) override
    {
        if (owner_)
            owner_->WriteLineSegment(a["id"], a["pt1"], a["pt2"]);
    }
};

class ktTestCPP::TXH_Circle : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& a) override
    {
        if (owner_)
            owner_->WriteCircle(a["id"], a["center"], a["radius"]);
    }
};

class ktTestCPP::TXH_Incidence : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& a) override
    {
        if (owner_)
            owner_->WriteIncidence(a["id"], a["point"], a["curve"]);
    }
};

class ktTestCPP::TXH_Perpendicular : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& a) override
    {
        if (owner_)
            owner_->WritePerpendicular(a["id"], a["line1"], a["line2"]);
    }
};

class ktTestCPP::TXH_Tangency : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& a) override
    {
        if (owner_)
            owner_->WriteTangency(a["id"], a["object1"], a["object2"]);
    }
};

class ktTestCPP::TXH_Parent : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& a) override
    {
        if (owner_)
            owner_->AddParent(a["id"]);
    }
};

namespace file_ktTestCPP
{
// The constraint, measurement and locus elements: the start tag keeps the id and clears the
// operands and values their children then supply; the end tag writes.
template <class Base>
class Gathering : public Base
{
public:
    using Base::Base;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (!this->owner_)
            return;
        id_ = attributes["id"];
        Gather(attributes);
        this->owner_->ClearParents();
        this->owner_->ClearValues();
    }

protected:
    virtual void Gather(wxStringToStringHashMap&) {}
    wxString id_;
};
} // namespace file_ktTestCPP

class ktTestCPP::TXH_Locus : public Gathering<TXH_Base>
{
public:
    using Gathering::Gathering;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteLocus(id_, object_, owner_->GetValue("t"));
    }

private:
    void Gather(wxStringToStringHashMap& attributes) override { object_ = attributes["object"]; }
    wxString object_;
};

namespace file_ktTestCPP
{
// The angle elements keep their quadrant from one element to the next: one without a valid
// number uses the previous one's, and before any, 0.
template <class Base>
class Angular : public Gathering<Base>
{
public:
    using Gathering<Base>::Gathering;

protected:
    void Gather(wxStringToStringHashMap& attributes) override { ReadQuadrant(attributes["quadrant"], quadrant_); }
    int quadrant_ = 0;
};
} // namespace file_ktTestCPP

class ktTestCPP::TXH_AngleConstraint : public Angular<TXH_Base>
{
public:
    using Angular::Angular;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteAngleConstraint(id_, owner_->GetParent(0), owner_->GetParent(1), owner_->GetValue("value"),
                                         quadrant_);
    }
};

class ktTestCPP::TXH_AngleMeasure : public Angular<TXH_Base>
{
public:
    using Angular::Angular;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteAngleMeasure(id_, owner_->GetParent(0), owner_->GetParent(1), quadrant_,
                                      owner_->GetValue("value"));
    }
};

class ktTestCPP::TXH_CoordinateConstraint : public Gathering<TXH_Base>
{
public:
    using Gathering::Gathering;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteCoordinateConstraint(id_, owner_->GetParent(0), owner_->GetValue("value_x"),
                                              owner_->GetValue("value_y"));
    }
};

class ktTestCPP::TXH_CoordinateMeasure : public Gathering<TXH_Base>
{
public:
    using Gathering::Gathering;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteCoordinateMeasure(id_, owner_->GetParent(0));
    }
};

class ktTestCPP::TXH_DistanceConstraint : public Gathering<TXH_Base>
{
public:
    using Gathering::Gathering;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteDistanceConstraint(id_, owner_->GetParent(0), owner_->GetParent(1), owner_->GetValue("value"));
    }
};

class ktTestCPP::TXH_DistanceMeasure : public Gathering<TXH_Base>
{
public:
    using Gathering::Gathering;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteDistanceMeasure(id_, owner_->GetParent(0), owner_->GetParent(1), owner_->GetValue("value"));
    }
};

class ktTestCPP::TXH_RadiusConstraint : public Gathering<TXH_Base>
{
public:
    using Gathering::Gathering;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteRadiusConstraint(id_, owner_->GetParent(0), owner_->GetValue("value"));
    }
};

class ktTestCPP::TXH_RadiusMeasure : public Gathering<TXH_Base>
{
public:
    using Gathering::Gathering;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteRadiusMeasure(id_, owner_->GetParent(0), owner_->GetValue("value"));
    }
};

class ktTestCPP::TXH_EquationMeasure : public Gathering<TXH_Base>
{
public:
    using Gathering::Gathering;
    void EndElement(const wxString&, wxString) override
    {
        if (owner_)
            owner_->WriteEquationMeasure(id_, owner_->GetParent(0));
    }
};

class ktTestCPP::TXH_SymScalar : public TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (owner_)
            name_ = attributes["name"];
    }
    void EndElement(const wxString&, wxString text) override
    {
        if (owner_)
            owner_->SetValueFromMathML(name_, text);
    }

private:
    wxString name_;
};

// --- the reader's state ---

ktTestCPP::ktTestCPP() = default;
ktTestCPP::~ktTestCPP() = default;

void ktTestCPP::RegisterHandlers()
{
    if (registered_)
        return;
    parser_.AddHandler("angle_constraint", std::make_shared<TXH_AngleConstraint>(this));
    parser_.AddHandler("angle_measure", std::make_shared<TXH_AngleMeasure>(this));
    parser_.AddHandler("circle", std::make_shared<TXH_Circle>(this));
    parser_.AddHandler("coordinate_constraint", std::make_shared<TXH_CoordinateConstraint>(this));
    parser_.AddHandler("coordinate_measure", std::make_shared<TXH_CoordinateMeasure>(this));
    parser_.AddHandler("distance_constraint", std::make_shared<TXH_DistanceConstraint>(this));
    parser_.AddHandler("distance_measure", std::make_shared<TXH_DistanceMeasure>(this));
    parser_.AddHandler("document", std::make_shared<TXH_Document>(this));
    parser_.AddHandler("equation_measure", std::make_shared<TXH_EquationMeasure>(this));
    parser_.AddHandler("incidence", std::make_shared<TXH_Incidence>(this));
    parser_.AddHandler("line_segment", std::make_shared<TXH_LineSegment>(this));
    parser_.AddHandler("locus", std::make_shared<TXH_Locus>(this));
    parser_.AddHandler("parent", std::make_shared<TXH_Parent>(this));
    parser_.AddHandler("perpendicular", std::make_shared<TXH_Perpendicular>(this));
    parser_.AddHandler("point", std::make_shared<TXH_Point>(this));
    parser_.AddHandler("radius_constraint", std::make_shared<TXH_RadiusConstraint>(this));
    parser_.AddHandler("radius_measure", std::make_shared<TXH_RadiusMeasure>(this));
    parser_.AddHandler("symscalar", std::make_shared<TXH_SymScalar>(this));
    parser_.AddHandler("tangency", std::make_shared<TXH_Tangency>(this));
    registered_ = true;
}

bool ktTestCPP::ReadTestFile(const wxString& path)
{
    RegisterHandlers();
    return parser_.ParseFile(path);
}

void ktTestCPP::AddParent(const wxString& id)
{
    parents_.push_back(id);
}

void ktTestCPP::ClearParents()
{
    parents_.clear();
}

wxString ktTestCPP::GetParent(std::size_t index) const
{
    return index < parents_.size() ? parents_[index] : wxString();
}

void ktTestCPP::ClearValues()
{
    values_.clear();
}

SymScalar ktTestCPP::GetValue(const wxString& name)
{
    return values_[name];
}

void ktTestCPP::SetValueFromMathML(const wxString& name, const wxString& text)
{
    SymExpression expression;
    if (!ParseMathMLExpression(expression, text.ToStdWstring(), true))
        return;
    if (const SymScalar* scalar = ScalarIn(expression))
        values_[name] = *scalar;
}

wxString ktTestCPP::TestFunctionName(const wxString& documentName)
{
    wxString name = documentName.BeforeFirst('.');
    name.Replace(" ", "_");
    name.Replace("(", "");
    name.Replace(")", "");
    name = IdentifierPart(name);
    if (name.empty() || (name[0] >= '0' && name[0] <= '9') || IsReservedName(name))
        name = "_" + name;
    return name;
}

// --- the output ---

bool ktTestCPP::OpenOutput(const wxString& path, bool append)
{
    lines_.clear();
    const wxFileName file(path);
    if (file.FileExists())
    {
        if (!file.IsFileReadable())
            return false;
        if (append)
        {
            wxTextFile existing(path);
            if (!existing.Open(wxConvUTF8))
                return false;
            for (std::size_t i = 0; i < existing.GetLineCount(); ++i)
                lines_.push_back(existing[i]);
        }
    }
    else if (!file.IsDirWritable())
        return false;
    path_ = path;
    opened_ = true;
    return true;
}

bool ktTestCPP::CloseOutput(wxString& message)
{
    if (!opened_)
        return true;
    opened_ = false;
    const auto write = [this](wxOutputStream& out) {
        for (const wxString& line : lines_)
        {
            const wxScopedCharBuffer bytes = line.utf8_str();
            out.Write(bytes.data(), bytes.length());
            out.Write("\r\n", 2);
            if (!out.IsOk())
                return false;
        }
        return true;
    };
    return WriteFileReplacing(path_, write, true, message);
}

void ktTestCPP::Add(const wxString& line)
{
    if (!opened_)
        return;
    if (line.EndsWith("\n"))
    {
        lines_.push_back(line.Left(line.length() - 1));
        lines_.emplace_back();
    }
    else
        lines_.push_back(line);
}

void ktTestCPP::WriteComment(const wxString& text)
{
    Add("\t// " + text);
}

void ktTestCPP::WriteCommentOrBlank(const wxString& text)
{
    if (text.empty())
        WriteBlankLine();
    else
        WriteComment(text);
}

void ktTestCPP::WriteBlankLine()
{
    Add(wxString());
}

void ktTestCPP::WriteFileHeader()
{
    const wxDateTime now = wxDateTime::Now();
    Add(wxString::Format("// Test file generated %s %s", now.Format("%Y-%m-%d"), now.Format("%H:%M:%S")));
    const wxString program = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Plimsy");
    Add(wxString::Format("// %s version %s", StringLiteralText(program), VersionText(kProgramVersion)));
    Add(wxString::Format("// Geometry engine version %s", VersionText(kEngineVersion)));
    WriteBlankLine();
    Add("#include \"Corvane.h\"");
    Add("#include \"SupportFunctions.h\"");
    Add("#include \"simplify.h\"");
    Add("#include \"vnAngleQuadrant.h\"");
    WriteBlankLine();
}

void ktTestCPP::BeginTestFunction(const wxString& name)
{
    if (opened_)
    {
        Add(wxString::Format("void %s()", name));
        Add("{");
        Add(wxString::Format("\tCorvane %s;", kEngine));
        Add(wxString::Format("\tFullSubstituteAndSimplifyMorpher %s;", kMorpher));
        Add(wxString::Format("\tbool %s;\n", kSuccess));
        Add(wxString::Format("\tFunctionHeaderMessage(\"%s\");\n", StringLiteralText(name)));
        functionNames_.push_back(name);
    }
    validations_.clear();
    resolved_ = false;
}

void ktTestCPP::WriteResolveConstraints()
{
    if (resolved_ || !opened_)
        return;
    WriteComment("Resolve constraints");
    Add(wxString::Format("\tgraph_result result=%s.ResolveConstraints();", kEngine));
    Add("\tResolveConstraintMessage(result);");
    WriteBlankLine();
    resolved_ = true;
}

void ktTestCPP::WriteValidations()
{
    if (validations_.empty() || !opened_)
        return;
    WriteComment("Validate measurements");
    for (const auto& [variable, expected] : validations_)
    {
        Add(wxString::Format("\t%s=ValidateMeasurement(%s, %s, \"%s\");", kSuccess, kEngine, variable,
                             ValueText(expected)));
        WriteMeasurementCheck(variable, wxString::Format("%s.AsString(TEST_COMPARISON_REAL_DIGITS).Text()", variable),
                              expected);
    }
    WriteBlankLine();
}

void ktTestCPP::WriteFunctionFooter()
{
    Add("\tFunctionFooterMessage();");
    Add("}\n");
}

// A program's main answers an int: the test functions report their findings themselves.
void ktTestCPP::WriteMain()
{
    Add("int main(int argc, char **argv)");
    Add("{");
    std::vector<wxString> names = functionNames_;
    std::stable_sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
    for (const wxString& name : names)
        Add(wxString::Format("\t%s();", name));
    Add("\treturn 0;");
    Add("}");
}

// --- the figure's statements ---

void ktTestCPP::WritePoint(const wxString& name, const wxString& id, const wxString& x, const wxString& y)
{
    WriteComment("Add point");
    const wxString* coordinates[] = {&x, &y};
    wxString texts[2];
    for (int i = 0; i < 2; ++i)
    {
        texts[i] = *coordinates[i];
        if (!IsDecimalNumber(texts[i]))
        {
            WriteComment(wxString::Format("The %s coordinate was not a number", i == 0 ? "x" : "y"));
            texts[i] = "0";
        }
    }
    Add(wxString::Format("\tKRGObject %s=%s.AddPoint(KRReal(%s), KRReal(%s));", Object(id), kEngine, texts[0],
                         texts[1]));
    Add(wxString::Format("\t%s->name(\"%s\");", Object(id), StringLiteralText(name)));
    WriteBlankLine();
}

void ktTestCPP::WriteLineSegment(const wxString& id, const wxString& pt1, const wxString& pt2)
{
    WriteComment("Add line segment");
    Add(wxString::Format("\tKRGObject %s=%s.AddSegment(%s, %s, true);", Object(id), kEngine, Object(pt1), Object(pt2)));
    WriteBlankLine();
}

void ktTestCPP::WriteCircle(const wxString& id, const wxString& center, const wxString& radius)
{
    WriteComment("Add circle");
    Add(wxString::Format("\tKRGObject %s=%s.AddCircle(%s, %s, true);", Object(id), kEngine, Object(center),
                         Object(radius)));
    WriteBlankLine();
}

void ktTestCPP::WriteIncidence(const wxString& id, const wxString& point, const wxString& curve)
{
    WriteComment("Add incidence constraint");
    Add(wxString::Format("\tKRGObject %s=%s.AddIncidence(%s, %s, %s);", Object(id), kEngine, Object(point),
                         Object(curve), kSuccess));
    WriteConstraintCheck("Incidence");
    WriteBlankLine();
}

void ktTestCPP::WritePerpendicular(const wxString& id, const wxString& line1, const wxString& line2)
{
    WriteComment("Add perpendicular constraint");
    Add(wxString::Format("\tKRGObject %s=%s.AddPerpendicularConstraint(%s, %s, %s);", Object(id), kEngine,
                         Object(line1), Object(line2), kSuccess));
    WriteConstraintCheck("Perpendicular");
    WriteBlankLine();
}

void ktTestCPP::WriteTangency(const wxString& id, const wxString& object1, const wxString& object2)
{
    WriteComment("Add tangency constraint");
    Add(wxString::Format("\tKRGObject %s=%s.AddTangency(%s, %s, %s);", Object(id), kEngine, Object(object1),
                         Object(object2), kSuccess));
    WriteConstraintCheck("Tangency");
    WriteBlankLine();
}

void ktTestCPP::WriteLocus(const wxString& id, const wxString& object, const SymScalar& t)
{
    WriteComment("Add locus");
    WriteValueLine(Value(id), t);
    Add(wxString::Format("\tKRGObject %s=%s.AddLocus(%s, %s);", Object(id), kEngine, Object(object), Value(id)));
    WriteBlankLine();
}

void ktTestCPP::WriteAngleConstraint(const wxString& id, const wxString& line1, const wxString& line2,
                                     const SymScalar& value, int quadrant)
{
    WriteComment("Add angle constraint");
    WriteValueLine(Value(id), value);
    WriteQuadrantLines(id, line1, line2, quadrant);
    Add(wxString::Format("\tKRGObject %s=%s.AddAngle(%s, %s, %s, %s, %s, %s);", Object(id), kEngine, Object(line1),
                         Object(line2), Value(id), kSuccess, Quadrant(id) + "_1", Quadrant(id) + "_2"));
    WriteConstraintCheck("Angle");
    WriteBlankLine();
}

void ktTestCPP::WriteCoordinateConstraint(const wxString& id, const wxString& point, const SymScalar& x,
                                          const SymScalar& y)
{
    WriteComment("Add coordinate constraint");
    WriteValueLine(Value(id) + "_x", x);
    WriteValueLine(Value(id) + "_y", y);
    Add(wxString::Format("\tKRGObject %s=%s.AddCoordinates(%s, %s, %s, %s);", Object(id), kEngine, Object(point),
                         Value(id) + "_x", Value(id) + "_y", kSuccess));
    WriteConstraintCheck("Coordinate");
    WriteBlankLine();
}

void ktTestCPP::WriteDistanceConstraint(const wxString& id, const wxString& object1, const wxString& object2,
                                        const SymScalar& value)
{
    WriteComment("Add distance constraint");
    WriteValueLine(Value(id), value);
    Add(wxString::Format("\tKRGObject %s=%s.AddDistance(%s, %s, %s, %s);", Object(id), kEngine, Object(object1),
                         Object(object2), Value(id), kSuccess));
    WriteConstraintCheck("Distance");
    WriteBlankLine();
}

void ktTestCPP::WriteRadiusConstraint(const wxString& id, const wxString& circle, const SymScalar& value)
{
    WriteComment("Add radius constraint");
    WriteValueLine(Value(id), value);
    Add(wxString::Format("\tKRGObject %s=%s.AddRadius(%s, %s, %s);", Object(id), kEngine, Object(circle), Value(id),
                         kSuccess));
    WriteConstraintCheck("Radius");
    WriteBlankLine();
}

void ktTestCPP::BeginMeasurement(const wxString& title)
{
    WriteResolveConstraints();
    WriteComment(title);
}

void ktTestCPP::WriteAngleMeasure(const wxString& id, const wxString& line1, const wxString& line2, int quadrant,
                                  const SymScalar& expected)
{
    BeginMeasurement("Measure angle");
    WriteQuadrantLines(id, line1, line2, quadrant);
    Add(wxString::Format("\tSymScalar %s=%s.MeasureAngle(%s, %s, %s, %s);", Value(id), kEngine, Object(line1),
                         Object(line2), Quadrant(id) + "_1", Quadrant(id) + "_2"));
    WriteMorpherLine(Value(id));
    WriteBlankLine();
    AddValidation(Value(id), expected);
}

void ktTestCPP::WriteDistanceMeasure(const wxString& id, const wxString& object1, const wxString& object2,
                                     const SymScalar& expected)
{
    BeginMeasurement("Measure distance");
    Add(wxString::Format("\tSymScalar %s=%s.MeasureDistance(%s, %s);", Value(id), kEngine, Object(object1),
                         Object(object2)));
    WriteMorpherLine(Value(id));
    WriteBlankLine();
    AddValidation(Value(id), expected);
}

void ktTestCPP::WriteRadiusMeasure(const wxString& id, const wxString& circle, const SymScalar& expected)
{
    BeginMeasurement("Measure radius");
    Add(wxString::Format("\tSymScalar %s=%s.MeasureRadius(%s);", Value(id), kEngine, Object(circle)));
    WriteMorpherLine(Value(id));
    WriteBlankLine();
    AddValidation(Value(id), expected);
}

void ktTestCPP::WriteCoordinateMeasure(const wxString& id, const wxString& point)
{
    BeginMeasurement("Measure coordinates");
    Add(wxString::Format("\tSymScalar %s, %s;", Value(id) + "_x", Value(id) + "_y"));
    Add(wxString::Format("\t%s.MeasureCoordinates(%s, %s, %s);", kEngine, Object(point), Value(id) + "_x",
                         Value(id) + "_y"));
    WriteBlankLine();
}

void ktTestCPP::WriteEquationMeasure(const wxString& id, const wxString& curve)
{
    BeginMeasurement("Get equation");
    Add(wxString::Format("\tSymScalar %s;", Value(id)));
    Add(wxString::Format("\t%s=%s.ImplicitCurveEquation(%s, %s);", kSuccess, kEngine, Object(curve), Value(id)));
    WriteBlankLine();
}

void ktTestCPP::WriteConstraintCheck(const wxString& kind)
{
    Add(wxString::Format("\tif(!%s)", kSuccess));
    Add(wxString::Format("\t\tConstraintErrorMessage(\"%s\");", StringLiteralText(kind)));
}

void ktTestCPP::WriteMeasurementCheck(const wxString& variable, const wxString& valueText, const SymScalar& expected)
{
    Add(wxString::Format("\tif(!%s)", kSuccess));
    Add(wxString::Format("\t\tMeasurementErrorMessage(\"%s\", %s, \"%s\");", StringLiteralText(variable), valueText,
                         ValueText(expected)));
}

void ktTestCPP::AddValidation(const wxString& variable, const SymScalar& expected)
{
    validations_[variable] = expected;
}

void ktTestCPP::WriteValueLine(const wxString& variable, const SymScalar& value)
{
    Add(wxString::Format("\tSymScalar %s=CreateSymScalar(\"%s\");", variable, ValueText(value)));
}

void ktTestCPP::WriteQuadrantLines(const wxString& id, const wxString& line1, const wxString& line2, int quadrant)
{
    const wxString q = Quadrant(id);
    Add(wxString::Format("\tvnAngleQuadrant %s;", q));
    Add(wxString::Format("\t%s.SetIndex(%d);", q, quadrant));
    Add(wxString::Format("\tint %s=1, %s=1;", q + "_1", q + "_2"));
    Add(wxString::Format("\t%s.GetLineSides(%s->as_line(), %s->as_line(), %s, %s);", q, Object(line1),
                         Object(line2), q + "_1", q + "_2"));
}

void ktTestCPP::WriteMorpherLine(const wxString& variable)
{
    Add(wxString::Format("\t%s=%s.Apply(%s);", variable, kMorpher, variable));
}
