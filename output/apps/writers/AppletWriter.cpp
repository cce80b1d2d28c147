#include "output/apps/writers/AppletWriter.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/JavaClassName.h"
#include "engine/core/KRReal.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/AppletTexts.h"
#include "output/codegen/AlgebraGenerators.h"
#include "output/codegen/AppGenerators.h"

// ---------------------------------------------------------------------------------------
// AppletWriter

AppletWriter::AppletWriter(AppletModel* model, const std::wstring& name) : model(model), name(name) {}

bool AppletWriter::Prepare()
{
    model->CollectDefinitions(internalOutputs);
    model->CollectOutputExpressions(outputValues);

    SymScalarList computed = internalOutputs;
    computed.AppendNewNodes(outputValues);
    // The variable analysis looks through the intermediate values; those it meets are not kept.
    JavaAppletCodeGenerator generator;
    UseAppIdentifiers(generator);
    SymScalarList intermediates;
    generator.CollectVariables(computed, internalInputs, intermediates);

    // A value that is an app variable is an input already.
    SymScalarList shown;
    for (const SymScalar& value : outputValues)
        if (!internalInputs.Contains(value))
            shown.Append(value);
    outputValues = std::move(shown);
    internalOutputs.AppendNewNodes(outputValues);
    return true;
}

UIElementList& AppletWriter::GetInputs()
{
    return model->inputs;
}

UIElementList& AppletWriter::GetOutputs()
{
    return model->outputs;
}

void AppletWriter::NoteDeclaredVariables(const SymScalarList& list)
{
    model->objects.MarkStatic(list);
}

std::wstring AppletWriter::DeclaredName(const SymScalar& scalar)
{
    // A program constant is spelled as the program fixes it; the table renames a document's
    // variable of that name.
    if (constants_.ContainsNode(scalar))
        return SymScalar(scalar).AsString(15);
    return model->identifiers.ValueName(scalar);
}

std::wstring AppletWriter::DeclaredValue(const SymScalar& scalar) const
{
    const KRReal& value = scalar.CachedValue();
    // Declared once, read by every later frame: a value that is no number is started at 0.
    if (!value.IsFinite())
        return L"0";
    return AppNumberText(value, AppTarget::JavaScript);
}

void AppletWriter::WriteJSVariable(const SymScalar& scalar, IndentWriter& w, bool omitVar)
{
    w.AddLine((omitVar ? L"" : L"var ") + DeclaredName(scalar) + L" = " + DeclaredValue(scalar) + L";");
}

void AppletWriter::WriteLuaVariable(const SymScalar& scalar, IndentWriter& w)
{
    w.AddLine(DeclaredName(scalar) + L" = " + DeclaredValue(scalar));
}

void AppletWriter::WriteJavaVariable(const SymScalar& scalar, IndentWriter& w)
{
    w.AddLine(L"public double " + DeclaredName(scalar) + L" = " + DeclaredValue(scalar) + L";");
}

void AppletWriter::WriteJSVariables(const SymScalarList& list, IndentWriter& w, bool omitVar)
{
    for (const SymScalar& scalar : list)
        WriteJSVariable(scalar, w, omitVar);
}

void AppletWriter::WriteLuaVariables(const SymScalarList& list, IndentWriter& w)
{
    for (const SymScalar& scalar : list)
        WriteLuaVariable(scalar, w);
}

void AppletWriter::WriteJavaVariables(const SymScalarList& list, IndentWriter& w)
{
    for (const SymScalar& scalar : list)
        WriteJavaVariable(scalar, w);
}

SymScalar AppletWriter::ProgramConstant(const std::wstring& constantName, bool set)
{
    SymScalar constant(constantName, KRReal(set ? 1 : 0), false);
    constants_.Append(constant);
    return constant;
}

SymScalar AppletWriter::FixedBoundsConstant()
{
    return ProgramConstant(L"FIXED_BOUNDS", !model->automaticBounds);
}

void AppletWriter::UseAppIdentifiers(CodeGenerator& generator)
{
    generator.ShareIdentifiers(model->identifiers.code);
}

void AppletWriter::UseAppIdentifiers(AlgebraCodeGenerator& generator)
{
    generator.ShareIdentifiers(model->identifiers.code);
    generator.ShareNames(model->identifiers.mathematica);
}

void AppletWriter::AppendRecompute(CodeGenerator& generator, IndentWriter& w)
{
    UseAppIdentifiers(generator);
    GetInputs().WriteFunctionDefinitions(generator);
    IndentWriter recompute;
    generator.WriteOutputsProcedure(L"recalcGeometry", internalOutputs, recompute);
    w.AppendRaw(recompute.Text());
    w.AddLine(L" ");
}

void AppletWriter::WriteFixedBounds(IndentWriter& w, const std::wstring& call, const std::wstring& end)
{
    const s_region& bounds = model->firstBounds;
    const auto corner = [&](const KRReal& x, const KRReal& y) {
        w.AddLine(call + FormatAppReal(AppDouble(x)) + L", " + FormatAppReal(AppDouble(y)) + end);
    };
    corner(bounds.left, bounds.top);
    corner(bounds.right, bounds.bottom);
}

std::wstring AppletWriter::ClassName() const
{
    // The name becomes Java source: a name that is no identifier could end the class early.
    return JavaClassName(name);
}
