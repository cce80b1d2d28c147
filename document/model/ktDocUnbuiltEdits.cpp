// The adding edits of ktDoc that the conversions call and the editing layer builds: each
// stops the program rather than pretend to have added an item.

#include "document/model/ktDoc.h"

#include "document/evaluation/ktValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Unfinished.h"

std::weak_ptr<ktItem> ktDoc::AddPinReactionMeasure(const std::weak_ptr<ktItem>&, const std::weak_ptr<ktItem>&,
                                                   ktValueMode, const SymExpression*, const ktResultSettings*, bool)
{
    Unfinished("ktDoc::AddPinReactionMeasure");
}

std::weak_ptr<ktItem> ktDoc::AddReactionForceMeasure(const std::weak_ptr<ktItem>&, ktValueMode, const SymExpression*,
                                                     const ktResultSettings*, bool)
{
    Unfinished("ktDoc::AddReactionForceMeasure");
}

std::weak_ptr<ktItem> ktDoc::AddResultantAcceleration(const std::weak_ptr<ktItem>&, ktValueMode,
                                                      const SymExpression*, const ktResultSettings*, bool, bool)
{
    Unfinished("ktDoc::AddResultantAcceleration");
}

std::weak_ptr<ktItem> ktDoc::AddVelocityAccelerationMeasure(const std::weak_ptr<ktItem>&, ktValueMode,
                                                            const SymExpression*, const SymExpression*,
                                                            const ktResultSettings*, const ktResultSettings*, bool)
{
    Unfinished("ktDoc::AddVelocityAccelerationMeasure");
}

SymScalar ktDoc::MakeGenericEquation(ktEquationTargetKind)
{
    Unfinished("ktDoc::MakeGenericEquation");
}
