#include "document/items/ktAnnotation.h"

void ktAnnotation::SetText(const KRMUIObject& text)
{
    (void)text;
}

KRMUIObject ktAnnotation::GetText() const
{
    return KRMUIObject();
}
