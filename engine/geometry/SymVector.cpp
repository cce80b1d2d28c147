#include "engine/geometry/SymVector.h"

#include "engine/core/Builders.h"
#include "engine/core/Simplification.h"
#include "engine/core/SymVector3D.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/Unfinished.h"
#include "engine/core/WideString.h"

#include <memory>
#include <stdexcept>

namespace
{
constexpr double kPiInSymVector = 3.14159265358979323846;

// Both representation classes store two scalars; these are their shared steps.
void EvaluateScalar(SymScalar& scalar)
{
    if (RValue* node = scalar.Node())
        scalar = node->Evaluate();
}

void SubstituteInScalar(SymScalar& scalar, const SymScalar& variable, const SymScalar& replacement,
                        IntermediateVariables intermediates)
{
    scalar = scalar.Substitute(variable, replacement, intermediates);
}

void ShareWithPair(SymScalar& first, SymScalar& second, const SymScalar& other)
{
    first.ShareWith(other);
    second.ShareWith(other);
}

void MakeUniquePair(SymScalar& first, SymScalar& second)
{
    first.MakeUnique();
    second.MakeUnique();
}

void ReadPair(KRReadFile& file, SymScalar& first, SymScalar& second)
{
    first.Read(file);
    if (!file.Failed())
        second.Read(file);
}

void WritePair(KRWriteFile& file, SymScalar& first, SymScalar& second)
{
    first.Write(file);
    second.Write(file);
}

void ZeroPair(SymScalar& first, SymScalar& second)
{
    first.ZeroIndexes();
    second.ZeroIndexes();
}

// A new default representation of a stored kind; null for a kind no class is made for.
SymBaseVector* NewRepresentation(int kind)
{
    switch (kind)
    {
    case SymVectorKind::Cartesian:
        return new SymCartesianVector();
    case SymVectorKind::Unit:
        return new SymUnitVector();
    case SymVectorKind::Polar:
        return new SymPolarVector();
    default:
        return nullptr;
    }
}

SymBaseVector* NonNull(SymBaseVector* representation)
{
    if (!representation)
        throw std::invalid_argument("a vector needs a representation");
    return representation;
}

// open + x + "," + y + close, each coordinate in one syntax of its node.
std::wstring ListText(const SymVector& vector, const wchar_t* open, const wchar_t* close,
                      std::wstring (RValue::*print)(int), int format)
{
    SymScalar x = vector.GetX();
    SymScalar y = vector.GetY();
    std::wstring text = open;
    if (x.Node())
        text += (x.Node()->*print)(format);
    text += L',';
    if (y.Node())
        text += (y.Node()->*print)(format);
    return text + close;
}

std::wstring CoordinateMathML(const SymVector& vector, const MathMLOptions* options)
{
    SymScalar x = vector.GetX();
    SymScalar y = vector.GetY();
    return x.AsMathMLContent(options) + y.AsMathMLContent(options);
}
} // namespace

// ---------------------------------------------------------------------------------------
// Representations

SymCartesianVector::SymCartesianVector(SymScalar x, SymScalar y) : x_(x), y_(y)
{
}

void SymCartesianVector::ShareVariablesWith(const SymScalar& other)
{
    ShareWithPair(x_, y_, other);
}

void SymCartesianVector::MakeUnique()
{
    MakeUniquePair(x_, y_);
}

SymBaseVector* SymCartesianVector::Clone() const
{
    return new SymCartesianVector(*this);
}

int SymCartesianVector::GetComponents(SymScalar& first, SymScalar& second, int& kind) const
{
    first = x_;
    second = y_;
    kind = Kind();
    return kind;
}

SymScalar SymCartesianVector::Length() const
{
    return sqrt(x_ * x_ + y_ * y_);
}

SymScalar SymCartesianVector::SquaredLength() const
{
    return x_ * x_ + y_ * y_;
}

SymScalar SymCartesianVector::Angle() const
{
    return atan2(y_, x_);
}

void SymCartesianVector::Normalize()
{
    // Through the virtual Length, once.
    SymScalar length = Length();
    x_ = x_ / length;
    y_ = y_ / length;
}

SymVector SymCartesianVector::Perpendicular() const
{
    return SymVector(-y_, x_);
}

SymVector SymCartesianVector::Negated() const
{
    return SymVector(-x_, -y_);
}

void SymCartesianVector::Rotate(const SymScalar& angle)
{
    SymScalar c = cos(angle, false);
    SymScalar s = sin(angle, false);
    SymScalar x = x_ * c - y_ * s;
    SymScalar y = x_ * s + y_ * c;
    x_ = x;
    y_ = y;
}

void SymCartesianVector::SetValues(const KRReal& x, const KRReal& y)
{
    x_.SetValue(x);
    y_.SetValue(y);
}

void SymCartesianVector::Evaluate()
{
    EvaluateScalar(x_);
    EvaluateScalar(y_);
}

void SymCartesianVector::VarList(OrderedSymScalarList& list)
{
    x_.VarList(list);
    y_.VarList(list);
}

void SymCartesianVector::Substitute(const SymScalar& variable, const SymScalar& replacement,
                                    IntermediateVariables intermediates)
{
    SubstituteInScalar(x_, variable, replacement, intermediates);
    SubstituteInScalar(y_, variable, replacement, intermediates);
}

void SymCartesianVector::Read(KRReadFile& file)
{
    ReadPair(file, x_, y_);
}

void SymCartesianVector::Write(KRWriteFile& file)
{
    WritePair(file, x_, y_);
}

void SymCartesianVector::ZeroIndexes()
{
    ZeroPair(x_, y_);
}

SymBaseVector* SymUnitVector::Clone() const
{
    return new SymUnitVector(*this);
}

SymPolarVector::SymPolarVector(SymScalar r, SymScalar theta) : r_(r), theta_(theta)
{
}

void SymPolarVector::ShareVariablesWith(const SymScalar& other)
{
    ShareWithPair(r_, theta_, other);
}

void SymPolarVector::MakeUnique()
{
    MakeUniquePair(r_, theta_);
}

SymScalar SymPolarVector::GetX() const
{
    return r_ * cos(theta_, false);
}

SymScalar SymPolarVector::GetY() const
{
    return r_ * sin(theta_, false);
}

SymBaseVector* SymPolarVector::Clone() const
{
    return new SymPolarVector(*this);
}

int SymPolarVector::GetComponents(SymScalar& first, SymScalar& second, int& kind) const
{
    first = r_;
    second = theta_;
    kind = Kind();
    return kind;
}

SymScalar SymPolarVector::SquaredLength() const
{
    return pow(r_, SymScalar(2));
}

void SymPolarVector::Normalize()
{
    r_ = SymScalar(1);
}

SymVector SymPolarVector::Perpendicular() const
{
    return SymVector(new SymPolarVector(r_, theta_ + Pi() / SymScalar(2)));
}

SymVector SymPolarVector::Negated() const
{
    if (theta_.CachedValue() > KRReal(kPiInSymVector))
        return SymVector(new SymPolarVector(r_, theta_ - Pi()));
    return SymVector(new SymPolarVector(r_, theta_ + Pi()));
}

void SymPolarVector::Rotate(const SymScalar& angle)
{
    theta_ = theta_ + angle;
}

void SymPolarVector::SetValues(const KRReal& x, const KRReal& y)
{
    s_vector numeric(x, y);
    r_.SetValue(numeric.length());
    theta_.SetValue(vector_angle(numeric));
}

void SymPolarVector::Evaluate()
{
    EvaluateScalar(r_);
    EvaluateScalar(theta_);
}

void SymPolarVector::VarList(OrderedSymScalarList& list)
{
    theta_.VarList(list);
    r_.VarList(list);
}

void SymPolarVector::Substitute(const SymScalar& variable, const SymScalar& replacement,
                                IntermediateVariables intermediates)
{
    SubstituteInScalar(r_, variable, replacement, intermediates);
    SubstituteInScalar(theta_, variable, replacement, intermediates);
}

void SymPolarVector::Read(KRReadFile& file)
{
    ReadPair(file, r_, theta_);
}

void SymPolarVector::Write(KRWriteFile& file)
{
    WritePair(file, r_, theta_);
}

void SymPolarVector::ZeroIndexes()
{
    ZeroPair(r_, theta_);
}

// ---------------------------------------------------------------------------------------
// SymVector: construction, copies, factories

SymVector::SymVector(SymScalar x, SymScalar y, bool unit)
    : representation_(unit ? new SymUnitVector(x, y) : new SymCartesianVector(x, y))
{
}

SymVector::SymVector(SymBaseVector* representation) : representation_(NonNull(representation))
{
}

SymVector::SymVector(const SymVector& other)
    : SymGeometry(other), SymExpressionObject(other), representation_(other.representation_->Clone())
{
}

SymVector& SymVector::operator=(const SymVector& other)
{
    // Clone first: self-assignment stays safe and a failed clone changes nothing.
    SymBaseVector* copy = other.representation_->Clone();
    delete representation_;
    representation_ = copy;
    algorithms = other.algorithms;
    return *this;
}

SymVector::~SymVector()
{
    delete representation_;
}

SymExpressionObject* SymVector::MakeFromRepresentation(SymBaseVector* representation) const
{
    std::unique_ptr<SymBaseVector> owned(NonNull(representation));
    SymVector* made = new SymVector(owned.get());
    owned.release();
    return made;
}

SymExpressionObject* SymVector::MakeFromCoordinates(SymScalar x, SymScalar y) const
{
    return new SymVector(x, y);
}

void SymVector::SetCartesian(SymScalar x, SymScalar y)
{
    SymBaseVector* cartesian = new SymCartesianVector(x, y);
    delete representation_;
    representation_ = cartesian;
}

SymScalar SymVector::GetCoordinate(int index) const
{
    switch (index)
    {
    case 0:
        return GetX();
    case 1:
        return GetY();
    default:
        return SymScalar(0);
    }
}

SymVector SymVector::Perpendicular() const
{
    return representation_->Perpendicular();
}

SymVector SymVector::Negated() const
{
    return representation_->Negated();
}

SymVector SymVector::UnitNormal() const
{
    SymVector normal = Perpendicular();
    normal.Representation().Normalize();
    return normal;
}

void SymVector::Rotate(SymScalar phi)
{
    representation_->Rotate(phi);
}

SymScalar SymVector::MaxAbsCoordinate() const
{
    SymScalar largest = fabs(GetX());
    SymScalar y = fabs(GetY());
    if (y.CachedValue() > largest.CachedValue())
        largest = y;
    return largest;
}

s_point SymVector::GetNumeric() const
{
    return s_point(GetX().CachedValue(), GetY().CachedValue());
}

s_vector SymVector::ToNumeric() const
{
    return s_vector(GetX().CachedValue(), GetY().CachedValue());
}

SymVector& SymVector::operator+=(const SymVector& other)
{
    SetCartesian(GetX() + other.GetX(), GetY() + other.GetY());
    return *this;
}

SymVector& SymVector::operator-=(const SymVector& other)
{
    SetCartesian(GetX() - other.GetX(), GetY() - other.GetY());
    return *this;
}

SymVector operator+(const SymVector& u, const SymVector& v)
{
    return SymVector(u.GetX() + v.GetX(), u.GetY() + v.GetY());
}

SymVector operator-(const SymVector& u, const SymVector& v)
{
    return SymVector(u.GetX() - v.GetX(), u.GetY() - v.GetY());
}

SymVector operator*(const SymVector& v, const SymScalar& s)
{
    return SymVector(s * v.GetX(), s * v.GetY());
}

SymVector operator*(const SymScalar& s, const SymVector& v)
{
    return SymVector(s * v.GetX(), s * v.GetY());
}

SymVector operator/(const SymVector& v, const SymScalar& s)
{
    return SymVector(v.GetX() / s, v.GetY() / s);
}

namespace
{
bool BothPolar(const SymVector& u1, const SymVector& u2)
{
    return u1.Representation().Kind() == SymVectorKind::Polar && u2.Representation().Kind() == SymVectorKind::Polar;
}

// (r, theta) of a polar representation.
void PolarComponents(const SymVector& u, SymScalar& r, SymScalar& theta)
{
    int kind = 0;
    u.Representation().GetComponents(r, theta, kind);
}
} // namespace

SymScalar SymDotProduct(const SymVector& u1, const SymVector& u2)
{
    if (BothPolar(u1, u2))
    {
        SymScalar r1, theta1, r2, theta2;
        PolarComponents(u1, r1, theta1);
        PolarComponents(u2, r2, theta2);
        return r1 * r2 * cos(theta2 - theta1, false);
    }
    return u1.GetX() * u2.GetX() + u1.GetY() * u2.GetY();
}

SymScalar SymCrossProduct(const SymVector& u1, const SymVector& u2)
{
    if (BothPolar(u1, u2))
    {
        SymScalar r1, theta1, r2, theta2;
        PolarComponents(u1, r1, theta1);
        PolarComponents(u2, r2, theta2);
        return r1 * r2 * sin(theta2 - theta1, false);
    }
    return u1.GetX() * u2.GetY() - u1.GetY() * u2.GetX();
}

SymScalar SymDirectionAngle(const SymVector& u)
{
    SymScalar angle = u.Angle();
    if (angle.CachedValue() < KRReal(0))
        angle = angle + Pi() * SymScalar(2);
    return angle;
}

SymScalar SymAngleBetween(const SymVector& u1, const SymVector& u2)
{
    if (!BothPolar(u1, u2))
        return atan2(SymCrossProduct(u1, u2), SymDotProduct(u1, u2));
    SymScalar r1, theta1, r2, theta2;
    PolarComponents(u1, r1, theta1);
    PolarComponents(u2, r2, theta2);
    SymScalar angle = theta2 - theta1;
    if (angle.CachedValue() < KRReal(0))
        angle = angle + Pi() * SymScalar(2);
    if (angle.CachedValue() > KRReal(2.0 * kPiInSymVector))
        angle = angle - Pi() * SymScalar(2);
    return angle;
}

SymScalar SymDotProduct3D(const SymVector3D& a, const SymVector3D& b)
{
    return (a.GetCoordinate(0) * b.GetCoordinate(0) + a.GetCoordinate(1) * b.GetCoordinate(1)) +
           a.GetCoordinate(2) * b.GetCoordinate(2);
}

SymVector3D operator+(const SymVector3D& a, const SymVector3D& b)
{
    return SymVector3D(a.GetCoordinate(0) + b.GetCoordinate(0), a.GetCoordinate(1) + b.GetCoordinate(1),
                       a.GetCoordinate(2) + b.GetCoordinate(2));
}

SymVector3D SymCrossProduct3D(const SymVector3D& a, const SymVector3D& b)
{
    SymScalar ax = a.GetCoordinate(0), ay = a.GetCoordinate(1), az = a.GetCoordinate(2);
    SymScalar bx = b.GetCoordinate(0), by = b.GetCoordinate(1), bz = b.GetCoordinate(2);
    return SymVector3D(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
}

SymVector3D operator*(const SymScalar& s, const SymVector3D& v)
{
    return SymVector3D(s * v.GetCoordinate(0), s * v.GetCoordinate(1), s * v.GetCoordinate(2));
}

// ---------------------------------------------------------------------------------------
// Texts

std::wstring SymVector::ToMathematicaList(int format) const
{
    return ListText(*this, L"{", L"}", &RValue::AsMathematica, format);
}

std::wstring SymVector::ToMapleList(int format) const
{
    return ListText(*this, L"[", L"]", &RValue::AsMaple, format);
}

std::wstring SymVector::ToMuPADList(int format) const
{
    return ListText(*this, L"[", L"]", &RValue::AsMuPAD, format);
}

std::wstring SymVector::ToDeriveList(int format) const
{
    return ListText(*this, L"[", L"]", &RValue::AsDerive, format);
}

std::wstring SymVector::ToMaximaList(int format) const
{
    return ListText(*this, L"[", L"]", &RValue::AsMaxima, format);
}

std::wstring SymVector::ToNSpireList(int format) const
{
    return ListText(*this, L"[", L"]", &RValue::AsNSpire, format);
}

std::wstring SymVector::AsString(int numberFormat)
{
    SymScalar x = GetX();
    SymScalar y = GetY();
    return L"(" + x.AsString(numberFormat) + L"," + y.AsString(numberFormat) + L")";
}

std::wstring SymVector::AsMathMLContent(const MathMLOptions* options)
{
    return XmlElement(L"vector", CoordinateMathML(*this, options));
}

std::wstring SymVector::AsMathMLContentList(const std::wstring& text, const MathMLOptions* options)
{
    if (!HasIntermediateVariables())
        return text;
    // The definitions are those of a list node of both coordinates; the list class stands
    // above the kernel and is made through the node registry.
    SymExpression list = AppendToListExpression(MakeListExpression(SymExpression(GetX())), SymExpression(GetY()));
    SymScalar* listed = ScalarIn(list);
    if (!listed || !listed->Node() || listed->Node()->TypeCode() != RVType::List)
        Unfinished("the MathML content list of a vector's intermediate definitions (no list class registered)");
    return listed->AsMathMLContentList(text, options);
}

namespace
{
// The vector as a procedure with an empty name, as the computer-algebra exports write it.
std::wstring VectorFunctionText(Syntax target, const SymVector& vector)
{
    IndentWriter writer;
    MakeCodeGenerator(target)->WriteVectorFunction(std::wstring(), vector, writer);
    return writer.Text();
}
} // namespace

bool SymVector::HasIntermediateVariables() const
{
    // y is searched only when x has none.
    return GetX().ContainsType(RVType::IntermediateVariable) || GetY().ContainsType(RVType::IntermediateVariable);
}

std::wstring SymVector::AsMathematica()
{
    if (!HasIntermediateVariables())
        return ToMathematicaList(1);
    return VectorFunctionText(Syntax::Mathematica, *this);
}

std::wstring SymVector::AsMaple()
{
    if (!HasIntermediateVariables())
        return ToMapleList(1);
    return VectorFunctionText(Syntax::Maple, *this);
}

std::wstring SymVector::AsMuPAD()
{
    if (!HasIntermediateVariables())
        return ToMuPADList(1);
    return VectorFunctionText(Syntax::MuPAD, *this);
}

std::wstring SymVector::AsDerive()
{
    if (!HasIntermediateVariables())
        return ToDeriveList(1);
    return VectorFunctionText(Syntax::Derive, *this);
}

std::wstring SymVector::AsMaxima()
{
    if (!HasIntermediateVariables())
        return ToMaximaList(1);
    return VectorFunctionText(Syntax::Maxima, *this);
}

std::wstring SymVector::AsNSpire()
{
    if (!HasIntermediateVariables())
        return ToNSpireList(1);
    return VectorFunctionText(Syntax::NSpire, *this);
}

std::wstring SymVector::AsC(const std::wstring& functionName)
{
    return MakeCodeGenerator(Syntax::C)->ExportVectorFunction(functionName, *this);
}

std::wstring SymVector::AsC()
{
    return AsC(std::wstring());
}

std::wstring SymVector::AsJava(const std::wstring& functionName)
{
    return MakeCodeGenerator(Syntax::Java)->ExportVectorFunction(functionName, *this);
}

std::wstring SymVector::AsJava()
{
    return AsJava(std::wstring());
}

std::wstring SymVector::AsCSharp(const std::wstring& functionName)
{
    return MakeCodeGenerator(Syntax::CSharp)->ExportVectorFunction(functionName, *this);
}

std::wstring SymVector::AsLua(const std::wstring& functionName)
{
    return MakeCodeGenerator(Syntax::Lua)->ExportVectorFunction(functionName, *this);
}

std::wstring SymVector::AsVB(const std::wstring& functionName, int vba)
{
    return MakeCodeGenerator(vba == 1 ? Syntax::VBA : Syntax::VB)->ExportVectorFunction(functionName, *this);
}

std::wstring SymVector::AsJavaScript(const std::wstring& functionName)
{
    return MakeCodeGenerator(Syntax::JavaScript)->ExportVectorFunction(functionName, *this);
}

std::wstring SymVector::AsActionScript(const std::wstring& functionName)
{
    return MakeCodeGenerator(Syntax::ActionScript)->ExportVectorFunction(functionName, *this);
}

std::wstring SymVector::AsMatlab(const std::wstring& functionName)
{
    return MakeCodeGenerator(Syntax::Matlab)->ExportVectorFunction(functionName, *this);
}

std::wstring SymVector::AsCpp(const std::wstring& functionName)
{
    return MakeCodeGenerator(Syntax::Cpp)->ExportVectorFunction(functionName, *this);
}

// ---------------------------------------------------------------------------------------
// Layout

KRMUIObject SymVector::ToMUI(const ExpressionOutputOptions& options)
{
    // The definitions are shown once, below the whole value, never inside a coordinate.
    ExpressionOutputOptions coordinates = options;
    coordinates.withDefinitions = 0;
    SymScalar x = GetX();
    SymScalar y = GetY();
    KRMUIObject layout = ParenthesizedLayout(ArrangeCoordinates(x.ToMUI(coordinates), y.ToMUI(coordinates)));
    if (!options.withDefinitions)
        return layout;
    return AppendDefinitions(layout, options);
}

KRMUIObject SymVector::AppendDefinitions(const KRMUIObject& layout, const ExpressionOutputOptions& options)
{
    // Collecting into one list keeps a variable used by both coordinates to one line.
    SymScalarList definitions;
    GetX().IntermediateVarList(definitions);
    GetY().IntermediateVarList(definitions);
    if (definitions.IsEmpty())
        return layout;
    MUICellGrid lines(2, 1);
    lines.Set(0, 0, layout);
    lines.Set(1, 0, definitions.DefinitionsToMUI(options));
    return RequiredMUIFactory("the formula layout of definitions (no layout factory registered)").MakeArray(lines);
}

KRMUIObject SymVector::ArrangeCoordinates(const KRMUIObject& x, const KRMUIObject& y) const
{
    MUICellGrid column(2, 1);
    column.Set(0, 0, x);
    column.Set(1, 0, y);
    return RequiredMUIFactory("the formula layout of a vector (no layout factory registered)").MakeArray(column);
}

KRMUIObject SymPoint::ArrangeCoordinates(const KRMUIObject& x, const KRMUIObject& y) const
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a point (no layout factory registered)");
    return Concatenate(Concatenate(x, factory.MakeString(L",")), y);
}

// ---------------------------------------------------------------------------------------
// Conversions and copies

SymExpression SymVector::EvaluateAsExpression()
{
    std::unique_ptr<SymBaseVector> evaluated(representation_->Clone());
    evaluated->Evaluate();
    SymExpression result;
    result.Adopt(MakeFromRepresentation(evaluated.release()));
    return result;
}

void SymVector::VarList(OrderedSymScalarList& list)
{
    representation_->VarList(list);
}

SymExpression SymVector::SubstituteAsExpression(const SymScalar& variable, const SymScalar& replacement,
                                                IntermediateVariables intermediates)
{
    std::unique_ptr<SymBaseVector> substituted(representation_->Clone());
    substituted->Substitute(variable, replacement, intermediates);
    SymExpression result;
    result.Adopt(MakeFromRepresentation(substituted.release()));
    return result;
}

SymExpression SymVector::NumericValueAsExpression()
{
    SymVector numeric(SymScalar(GetX().CachedValue()), SymScalar(GetY().CachedValue()));
    return SymExpression(numeric);
}

// The holder's conversion (SymExpressionObject::AsVector) lives here, with the class it makes.
SymVector SymExpressionObject::AsVector()
{
    if (auto* vector = dynamic_cast<SymVector*>(this))
        return SymVector(*vector);
    return SymVector(SymScalar(0), SymScalar(0));
}

SymExpressionObject* SymVector::ToDegreesCopy()
{
    return MakeFromCoordinates(GetX().RadianTrigsToDegreeTrigs(), GetY().RadianTrigsToDegreeTrigs());
}

SymExpressionObject* SymVector::ToRadiansCopy()
{
    return MakeFromCoordinates(GetX().DegreeTrigsToRadianTrigs(), GetY().DegreeTrigsToRadianTrigs());
}

SymExpressionObject* SymVector::Simplify(const SimplifyOptions& options)
{
    SymScalar x = GetX();
    SymScalar y = GetY();
    std::unique_ptr<SymExpressionObject> simpleX(x.Simplify(options));
    std::unique_ptr<SymExpressionObject> simpleY(y.Simplify(options));
    return MakeFromCoordinates(simpleX->AsScalar(), simpleY->AsScalar());
}

void SymVector::ShareWith(const SymScalar& other)
{
    representation_->ShareVariablesWith(other);
}

SymExpressionObject* SymVector::Clone() const
{
    return new SymVector(*this);
}

void SymVector::MakeUnique()
{
    representation_->MakeUnique();
}

// ---------------------------------------------------------------------------------------
// Serialisation

void SymVector::Read(KRReadFile& file)
{
    std::int32_t kind = file.ReadInt32();
    if (file.Failed())
        return;
    std::unique_ptr<SymBaseVector> fresh(NewRepresentation(kind));
    if (!fresh)
        fresh.reset(representation_->Clone());
    fresh->Read(file);
    // Data from outside: a record that broke off leaves the vector as it was.
    if (file.Failed())
        return;
    delete representation_;
    representation_ = fresh.release();
}

void SymVector::Write(KRWriteFile& file)
{
    file.WriteInt32(representation_->Kind());
    representation_->Write(file);
}

void SymVector::ZeroIndexes()
{
    representation_->ZeroIndexes();
}

// ---------------------------------------------------------------------------------------
// SymPoint

SymPoint::SymPoint(SymScalar x, SymScalar y) : SymVector(x, y)
{
}

SymPoint::SymPoint(SymBaseVector* representation) : SymVector(representation)
{
}

SymPoint::SymPoint(const SymVector& other) : SymVector(other)
{
}

SymExpressionObject* SymPoint::MakeFromRepresentation(SymBaseVector* representation) const
{
    std::unique_ptr<SymBaseVector> owned(NonNull(representation));
    SymPoint* made = new SymPoint(owned.get());
    owned.release();
    return made;
}

SymExpressionObject* SymPoint::MakeFromCoordinates(SymScalar x, SymScalar y) const
{
    return new SymPoint(x, y);
}

std::wstring SymPoint::AsMathMLContent(const MathMLOptions* options)
{
    return XmlElement(L"matrix", XmlElement(L"matrixrow", CoordinateMathML(*this, options)));
}

SymExpressionObject* SymPoint::Clone() const
{
    return new SymPoint(*this);
}

// ---------------------------------------------------------------------------------------
// Holder arithmetic and registration

SymExpression MakeVectorExpression(const SymExpression& x, const SymExpression& y)
{
    SymScalar* first = ScalarIn(x);
    SymScalar* second = ScalarIn(y);
    if (!first || !second)
        return x;
    return SymExpression(SymVector(*first, *second));
}

void RegisterVectorMakers()
{
    RegisterExpressionObjectMaker(SymKind::Vector, [] { return static_cast<SymExpressionObject*>(new SymVector(SymScalar(), SymScalar())); });
    RegisterExpressionObjectMaker(SymKind::Point, [] { return static_cast<SymExpressionObject*>(new SymPoint(SymScalar(), SymScalar())); });
}
