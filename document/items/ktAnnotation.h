#pragma once

// The annotation mix-in: an annotation shows a label with a free text and has no value of
// its own (no result, no engine object, value mode 0). The text is a formula layout whose
// linear text is the label; the mix-in itself holds none, and ktAnnotationOf joins it to a
// family's base with the text object and the annotation's own selection.

#include "document/items/ktItemRow.h"
#include "engine/core/FormulaLayout.h"

class ktAnnotation
{
public:
    virtual ~ktAnnotation() = default;

    // Nothing here.
    virtual void SetText(const KRMUIObject& text);
    // An empty handle here.
    virtual KRMUIObject GetText() const;

protected:
    ktAnnotation() = default;
    ktAnnotation(const ktAnnotation&) = default;
    ktAnnotation& operator=(const ktAnnotation&) = default;
};

template <class Base>
class ktAnnotationOf : public ktSelectedFlag<Base>, public ktAnnotation
{
public:
    using ktSelectedFlag<Base>::ktSelectedFlag;

    void SetText(const KRMUIObject& newText) override { text = newText; }
    KRMUIObject GetText() const override { return text; }

    // Shares the layout with whoever handed it over; empty until the user writes a label.
    KRMUIObject text;
};
