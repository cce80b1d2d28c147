#include "output/apps/model/AppletGeometryConic.h"

#include "engine/algebra/UserFunctions.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/AppletTexts.h"
#include "output/codegen/CFamilyGenerators.h"

void SymScalarAppletGeometryConic::CollectDefinitions(SymScalarList& definitions)
{
    AppendDefinition(definitions, L"A", coefficientA);
    AppendDefinition(definitions, L"B", coefficientB);
    AppendDefinition(definitions, L"C", coefficientC);
    AppendDefinition(definitions, L"D", coefficientD);
    AppendDefinition(definitions, L"E", coefficientE);
    AppendDefinition(definitions, L"F", coefficientF);
    if (hasVisibilityCondition)
        AppendDefinition(definitions, L"Vis", visibilityCondition);
}

void SymScalarAppletGeometryConic::WriteParametricFunctions(IndentWriter& w, CodeGenerator& generator)
{
    const SymScalar parameter(GetParameterName(), KRReal(0.0), false);
    if (!declareParametricForm)
        return;
    auto* conic = dynamic_cast<SymGCentralConic*>(GetSymEllipsePart(GetEngineObject()));
    auto* writer = dynamic_cast<CCodeGenerator*>(&generator);
    if (!conic || !writer)
        return;
    const SymPoint point = conic->PointAtParameter(parameter);
    const SymFunction x(new SymGenericFunction(KRName(GetXFunctionName()),
                                               SymFunction(new SymFunctionBody(point.GetX(), parameter)), 1));
    const SymFunction y(new SymGenericFunction(KRName(GetYFunctionName()),
                                               SymFunction(new SymFunctionBody(point.GetY(), parameter)), 1));
    writer->WriteUserFunction(x, 1);
    writer->WriteUserFunction(y, 1);
    w.AppendRaw(writer->auxiliaryWriter.Text());
}

void SymScalarAppletGeometryConic::WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator& generator)
{
    WriteParametricFunctions(w, generator);
}

void SymScalarAppletGeometryConic::WriteLuaDeclaration(IndentWriter& w, CodeGenerator& generator)
{
    WriteParametricFunctions(w, generator);
}

std::wstring SymScalarAppletGeometryConic::CoefficientNames() const
{
    return GetAName() + L", " + GetBName() + L", " + GetCName() + L", " + GetDName() + L", " + GetEName() + L", " +
           GetFName();
}

void SymScalarAppletGeometryConic::WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context)
{
    const std::wstring head = L"drawConic(wrld, TranMat, " + context + L", " + CoefficientNames();
    const std::wstring width = std::to_wstring(lineWidth);
    BeginJavaScriptCondition(w);
    if (HasFill())
        w.AddLine(head + L", true, " + FormatRgbaComponents(GetFillRed(), GetFillGreen(), GetFillBlue(), transparency) +
                  L", " + width + L");");
    w.AddLine(head + L", false, " + FormatRgbaComponents(GetLineRed(), GetLineGreen(), GetLineBlue(), 0) + L", " +
              width + L");");
    EndJavaScriptCondition(w);
}

void SymScalarAppletGeometryConic::WriteLuaDraw(IndentWriter& w, const std::wstring& context)
{
    BeginLuaCondition(w);
    w.AddLine(L"drawConic(wrld, TranMat, " + context + L", " + CoefficientNames() + L", " +
              FormatLuaColour(GetLineRed(), GetLineGreen(), GetLineBlue()) + L", " + std::to_wstring(lineWidth) + L", " +
              GetLineStyleText() + L")");
    EndLuaCondition(w);
}

SymScalarAppletGeometryConic* AppletModel::AddConic(gobject* engineConic, bool boundsExclusion)
{
    SymGBasicEllipse* symbolic = GetSymEllipsePart(engineConic);
    if (!symbolic)
        return nullptr;
    const SymEllipse conic = symbolic->GetEllipse();
    auto* object = new SymScalarAppletGeometryConic(conic.GetCoefficient1(), conic.GetCoefficient2(),
                                                    conic.GetCoefficient3(), conic.GetCoefficient4(),
                                                    conic.GetCoefficient5(), conic.GetCoefficient6());
    if (auto* visibility = dynamic_cast<ControlledVisibilityVertex*>(engineConic); visibility && visibility->HasCondition())
    {
        object->visibilityCondition = visibility->GetCondition();
        object->hasVisibilityCondition = true;
    }
    objects.Add(object);
    objects.SetEngineObject(*object, engineConic);
    object->boundsExclusion = boundsExclusion;
    return object;
}
