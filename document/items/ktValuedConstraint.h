#pragma once

// The constraints that fix one quantity of the figure through one engine edge: a circle's
// radius, a distance, an angle. The item keeps its own copy of the value: taken from the edge
// whenever an edge is set, and replaced by an explicit value when the item is made from a
// document file or an edit, so that the value the user wrote survives the engine's
// rounding. Handles and values come from files and edits: a handle that is not an edge of the
// family's type is refused, with the edge and the value kept as they were, and the refusal is
// answered with false so that the document does not file the item under an object it does
// not own.

#include "document/evaluation/ktResult.h"
#include "document/items/ktItemRow.h"

#include <wx/string.h>

// True, with the edge's value in value, when the object is an engine edge of the type; false,
// with value as it was, for any other handle.
bool ReadEdgeValue(const KRGObject& object, int edgeType, ktValue& value);

template <class Base, int EdgeType>
class ktValuedConstraintOf : public Base
{
public:
    using Base::Base;

    bool SetEngineObject(const KRGObject& object) override
    {
        if (!ReadEdgeValue(object, EdgeType, value))
            return false;
        engineObject = object;
        return true;
    }
    KRGObject GetEngineObject() const override { return engineObject; }
    // Set: the constraint is shown unlocked.
    bool GetConstraintFlag() const override { return unlocked; }
    void SetConstraintFlag(bool on) override { unlocked = on; }
    void GetValue(ktResult& result) const override { result = ktResult(value, ktResultStatus::Complete); }

    // The shown value in radian form, in the output syntax of the labels; empty without one.
    wxString GetValueText() const
    {
        ktResult result;
        this->GetValue(result);
        const SymExpression expression = result.currentValue.GetExpression(0);
        return expression.IsEmpty() ? wxString() : wxString(expression.AsString(15));
    }

    ktValue value;
    KRGObject engineObject;
    bool unlocked = false;

protected:
    // The edge first, then a given value that holds an expression wins over the edge's.
    void Install(const KRGObject& edge, const ktValue& given)
    {
        SetEngineObject(edge);
        if (given.HasExpression())
            value = given;
    }
};
