// The members of ktModeGeneratorBodies that make the transformation tools' items and the
// equations of motion. The tools hand over what they picked; the records do not read the
// selection, which the tool cleared while it waited.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktItemCodes.h"
#include "document/model/ktDoc.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "ui/modes/ktModeGeneratorBodies.h"
#include "ui/view/ktDrawViewGenerators.h"

namespace file_ktTransformGeneratorBodies
{
// A fresh name of the kind holding the starting value, in the program's angle unit; empty
// without an engine or a name.
ktValue FreshValue(ktDoc& document, unsigned nameKind, double start)
{
    Corvane* engine = document.GetEngine();
    if (!engine)
        return ktValue();
    const KRName name = engine->NewVariableName(nameKind, true);
    if (name.AsString().empty())
        return ktValue();
    return ktValue(SymExpression(SymScalar(name, KRReal(start), false)), GetDefaultAngleMode() == 1 ? 1 : 0);
}
} // namespace file_ktTransformGeneratorBodies

bool ktModeGeneratorBodies::GenerateTransform(ktDrawView::ItemGenerator& generator, ktDoc& document,
                                              std::weak_ptr<ktItem>& made)
{
    namespace here = file_ktTransformGeneratorBodies;
    using V = ktDrawView;
    ktDrawView::ItemGenerator* record = &generator;
    // The derived records first: a dilation is a rotation's record, a translation a reflection's.
    if (auto* dilation = dynamic_cast<V::DilationGenerator*>(record))
    {
        made.reset();
        if (dilation->definer.expired())
            return true;
        const ktValue factor = here::FreshValue(document, DistanceNames, 1.0);
        if (factor.HasExpression())
            made = document.AddDilation(dilation->items, dilation->definer, factor);
        dilation->created = made;
        return true;
    }
    if (auto* rotation = dynamic_cast<V::RotationGenerator*>(record))
    {
        made.reset();
        if (rotation->definer.expired())
            return true;
        const ktValue angle = here::FreshValue(document, AngleNames, 0.0);
        if (angle.HasExpression())
            made = document.AddRotation(rotation->items, rotation->definer, angle);
        rotation->created = made;
        return true;
    }
    if (auto* translation = dynamic_cast<V::TranslationGenerator*>(record))
    {
        made = translation->definer.expired() ? std::weak_ptr<ktItem>()
                                              : document.AddTranslation(translation->items, translation->definer);
        return true;
    }
    if (auto* reflection = dynamic_cast<V::ReflectionGenerator*>(record))
    {
        made = reflection->definer.expired() ? std::weak_ptr<ktItem>()
                                             : document.AddReflection(reflection->items, reflection->definer);
        return true;
    }
    if (auto* equations = dynamic_cast<V::DifferentialEquationGenerator*>(record))
    {
        // The box computes its equations from the figure's mechanics at once.
        made = document.AddDifferentialEquation(s_point(equations->x, equations->y), ktValueMode::Symbolic, nullptr,
                                                nullptr, true);
        equations->created = made;
        return true;
    }
    return false;
}
