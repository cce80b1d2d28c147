#pragma once

// A picture of the figure in an exported app: an image element of the HTML page drawn into the
// canvas over a world rectangle fixed at export, faded by the picture's transparency and
// turned by its angle. The image data is not the object's: the model's picture table maps the
// identifier ("tqImage_" + number, made by the model, never a document's text) to the data,
// and the page writer emits one hidden image element per entry. Only the HTML app draws
// pictures; in a Lua app a picture writes at most its condition's two lines, in the Java
// applet and Mathematica nothing.

#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>

class AppletGeometryPicture : public AppletGeometryObject
{
public:
    // Left is the smallest x, right the largest; top the largest y, bottom the smallest.
    AppletGeometryPicture(const std::wstring& identifier, double left, double top, double right, double bottom)
        : identifier(identifier), left(left), top(top), right(right), bottom(bottom)
    {
    }

    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteJavaScriptBounds(IndentWriter& w) override;
    // The condition's lines alone: nothing is drawn.
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;

    std::wstring identifier;
    // Degrees, set by the generation driver.
    int angle = 0;
    double left, top, right, bottom;
};

class SymScalarAppletGeometryPicture : public AppletGeometryPicture
{
public:
    using AppletGeometryPicture::AppletGeometryPicture;

    // The condition only: the rectangle is fixed.
    void CollectDefinitions(SymScalarList& definitions) override;
    bool HasVisibilityCondition() const override { return hasCondition; }

    SymScalar condition;
    bool hasCondition = false;
};
