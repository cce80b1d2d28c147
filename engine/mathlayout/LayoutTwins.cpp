// The members of the layout classes that build their symbolic twins: each twin is made from
// the twins of the node's children, in the same order.

#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIComposites.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/mathlayout/SymMUIObject.h"

SymKRMUIObject MUIString::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUIString(text_));
}

SymKRMUIObject MUIUnaryObject::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUIUnaryObject(child_->MakeSymbolicTwin()));
}

SymKRMUIObject MUISqrt::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUISqrt(child_->MakeSymbolicTwin()));
}

SymKRMUIObject MUIParentheses::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUIParentheses(child_->MakeSymbolicTwin()));
}

SymKRMUIObject MUIAbs::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUIAbs(child_->MakeSymbolicTwin()));
}

SymKRMUIObject MUIPiecewise::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUIPiecewise(child_->MakeSymbolicTwin()));
}

SymKRMUIObject MUIBinaryObject::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUIBinaryObject(first_->MakeSymbolicTwin(), second_->MakeSymbolicTwin()));
}

SymKRMUIObject MUIDivide::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUIDivide(first_->MakeSymbolicTwin(), second_->MakeSymbolicTwin()));
}

SymKRMUIObject MUISuperscript::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUISuperscript(first_->MakeSymbolicTwin(), second_->MakeSymbolicTwin()));
}

SymKRMUIObject MUISubscript::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUISubscript(first_->MakeSymbolicTwin(), second_->MakeSymbolicTwin()));
}

SymKRMUIObject MUITernaryObject::MakeSymbolicTwin() const
{
    return SymKRMUIObject(new SymMUITernaryObject(first_->MakeSymbolicTwin(), second_->MakeSymbolicTwin(),
                                                  third_->MakeSymbolicTwin()));
}

SymKRMUIObject MUISummation::MakeSymbolicTwin() const
{
    return SymKRMUIObject(
        new SymMUISummation(first_->MakeSymbolicTwin(), second_->MakeSymbolicTwin(), third_->MakeSymbolicTwin()));
}

SymKRMUIObject MUIIntegration::MakeSymbolicTwin() const
{
    return SymKRMUIObject(
        new SymMUIIntegration(first_->MakeSymbolicTwin(), second_->MakeSymbolicTwin(), third_->MakeSymbolicTwin()));
}

SymKRMUIObject MUILinearObject::MakeSymbolicTwin() const
{
    auto* twin = new SymMUILinearObject();
    SymKRMUIObject handle(twin);
    KRMUIObjectListIterator walk(children_);
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        twin->Add((*child)->MakeSymbolicTwin());
    return handle;
}

SymKRMUIObject MUIArray::MakeSymbolicTwin() const
{
    auto* twin = new SymMUIArray(rows_, columns_);
    SymKRMUIObject handle(twin);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            twin->SetCell(r, c, cells_[Index(r, c)]->MakeSymbolicTwin());
    return handle;
}
