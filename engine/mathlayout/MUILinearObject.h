#pragma once

// A row: children side by side, their axes on one line.

#include "engine/mathlayout/KRMUIObjectList.h"

#include <string>

class MUILinearObject : public MUIObject
{
public:
    MUILinearObject() = default;
    explicit MUILinearObject(const KRMUIObject& child);
    MUILinearObject(const KRMUIObject& first, const KRMUIObject& second);

    const KRMUIObjectList& Children() const { return children_; }
    // Adds a child last; a null handle adds a new empty text.
    void Add(const KRMUIObject& child);

    int Kind() const override { return MUIKind::Row; }
    // A row without children keeps its sizes (zero when new).
    void Measure(int level) override;
    void Place(int level, int x, int y) override;
    void Draw(int level, int x, int y) override;

    // The children's texts in order, except that an integral followed by a text starting
    // with "d" is written with that text's rest as its variable and the text is not written
    // again ("integrate(f,x,a,b)").
    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;

private:
    KRMUIObjectList children_;
};
