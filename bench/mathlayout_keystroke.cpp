// One keystroke in the in-place formula editor: a character typed into a formula of about 300
// layout nodes, then the formula measured and placed again, as the view does before it
// redraws (goal: under 2 ms). The display is the tests' recording display. The caret sits
// either deep inside the formula (the path to the root is rebuilt) or at the end of its top
// row (the long row itself is rebuilt).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "engine/testing/RecordingDisplay.h"

#include <string>

namespace
{
void Start()
{
    static const bool started = [] {
        StartEngine();
        return true;
    }();
    (void)started;
}

KRMUIObject Str(const std::wstring& text)
{
    return KRMUIObject(new MUIString(text));
}

// Nodes of a layout tree, counted by hand for the kinds the formula uses.
int CountNodes(const KRMUIObject& node)
{
    switch (node->Kind())
    {
    case MUIKind::Row:
    {
        int count = 1;
        KRMUIObjectListIterator walk(static_cast<const MUILinearObject&>(*node).Children());
        for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
            count += CountNodes(*child);
        return count;
    }
    case MUIKind::Divide:
    case MUIKind::Superscript:
    {
        const auto& binary = static_cast<const MUIBinaryObject&>(*node);
        return 1 + CountNodes(binary.First()) + CountNodes(binary.Second());
    }
    case MUIKind::Sqrt:
        return 1 + CountNodes(static_cast<const MUISqrt&>(*node).Child());
    default:
        return 1;
    }
}

// "+" x_k^2 / sqrt(y_k), seven nodes a term, 43 terms in one row: 302 nodes. The caret goes
// into the base of the middle term's power.
struct Formula
{
    Formula()
    {
        auto* row = new MUILinearObject();
        root = KRMUIObject(row);
        for (int k = 0; k < 43; ++k)
        {
            const KRMUIObject base = Str(L"x" + std::to_wstring(k));
            row->Add(Str(L"+"));
            row->Add(KRMUIObject(new MUIDivide(KRMUIObject(new MUISuperscript(base, Str(L"2"))),
                                               KRMUIObject(new MUISqrt(Str(L"y" + std::to_wstring(k)))))));
            if (k == 21)
                middle = base;
        }
    }

    KRMUIObject root;
    KRMUIObject middle;
};

void BM_Keystroke(benchmark::State& state)
{
    Start();
    recording_display::RecordingDisplay display;
    ScopedMathDisplay current(&display);
    const Formula formula;
    MUIEditor editor(formula.root);
    editor.Layout(0, 0);
    const bool deep = state.range(0) != 0;
    editor.SetCaret(deep ? MUIPosition(formula.middle, 1)
                         : MUIPosition(formula.root, formula.root->PositionCount() - 1));
    for (auto _ : state)
    {
        editor.InsertText(L"a");
        editor.Layout(0, 0);
        state.PauseTiming();
        // Back to the same formula for the next keystroke.
        editor.Delete(MUIDirection::Left);
        editor.Layout(0, 0);
        state.ResumeTiming();
    }
    state.counters["nodes"] = CountNodes(editor.Root());
}
BENCHMARK(BM_Keystroke)->ArgName("deep")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
} // namespace
