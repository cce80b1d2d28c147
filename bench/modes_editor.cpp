// The in-place formula editor over a value of 300 formula nodes (a sum of 60 terms k·x^k) in a
// drawing view over a 1280 x 1024 canvas, with the real formula editor, label and renderer.
// Input is only queued between paints; each timed iteration queues its input and paints the
// canvas once, which applies the whole queue with two layouts of the formula. Goals: a paste
// of 200 characters together with 50 typed keys applied in one paint under 50 ms; one
// keystroke's paint under 16.7 ms (60 Hz).

#include "document/evaluation/ktValue.h"
#include "document/model/ktDoc.h"
#include "engine/core/SymExpression.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/modes/ktEditMode.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kTerms = 60;
constexpr int kPastedCharacters = 200;
constexpr int kTypedKeys = 50;

using Op = ktDrawView::EditMode::EditOperation;

SymExpression LongFormula()
{
    using namespace algebra_building;
    std::vector<SymScalar> terms;
    for (int k = 1; k <= kTerms; ++k)
        terms.push_back(Product({Int(k), Pow(Var(L"x"), Int(k))}));
    return SymExpression(Sum(terms));
}

// The editing base with the long formula as its content; it commits nothing.
class FormulaEditor : public ktDrawView::EditMode
{
public:
    FormulaEditor(ktDrawView* view, std::shared_ptr<ktEditRequest> request, const SymExpression& content)
        : EditMode(view, std::move(request), false)
    {
        initialContent = content;
        BeginBracket("Edit Value");
    }
    int GetKind() override { return ktDrawView::SymbolicEditKind; }
};

struct Scene : view_benchmark::ViewScene
{
    std::shared_ptr<ktItem> constraint;
    SymExpression formula = LongFormula();

    Scene()
    {
        if (!view)
            return;
        const auto a = document->AddPoint(s_point(-2.0, 0.0), KRReal(0.0));
        const auto b = document->AddPoint(s_point(1.0, 4.0), KRReal(0.0));
        constraint =
            document->AddDistanceConstraint(a, b, ktValue(SymExpression(algebra_building::Int(5)), 0)).lock();
        Paint();
    }

    // A fresh editor over the constraint's place, laid out and painted once (its content then
    // selected whole), with the selection ended and the caret at the end.
    std::shared_ptr<FormulaEditor> Open()
    {
        view->PopAllModes();
        const wxPoint centre = view->GetZoom()->WorldToScreenPixel(s_point(0.0, 2.0));
        auto request = MakeEditRequest<ktEditRequestSymbolic>(constraint, wxRect(centre.x - 20, centre.y - 8, 40, 16));
        auto editor = std::make_shared<FormulaEditor>(view, request, formula);
        view->PushMode(editor);
        Paint();
        // Left ends the selection, right brings the caret back to the end.
        editor->QueueOperation(Op(Op::CaretLeft));
        editor->QueueOperation(Op(Op::CaretRight));
        Paint();
        return editor;
    }
};

Scene& GetScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void PasteAndFiftyKeysInOnePaint(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.view || !scene.constraint)
    {
        state.SkipWithError("no view");
        return;
    }
    Op paste(Op::InsertText);
    paste.text = std::wstring(kPastedCharacters, L'7');
    std::size_t characters = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const auto editor = scene.Open();
        state.ResumeTiming();
        editor->QueueOperation(paste);
        for (int i = 0; i < kTypedKeys; ++i)
            editor->QueueOperation(Op(Op::InsertChar, '0' + i % 10));
        scene.Paint();
        benchmark::DoNotOptimize(editor->GetPendingOperations().size());
        state.PauseTiming();
        // What the box holds afterwards: the formula's text, the paste and the keys.
        if (MUIEditor* formula = editor->GetEditor())
            characters = formula->Root()->ToLinearText().size();
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(characters);
    scene.view->PopAllModes();
}
BENCHMARK(PasteAndFiftyKeysInOnePaint)->Unit(benchmark::kMillisecond);

void OneKeystrokesPaint(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.view || !scene.constraint)
    {
        state.SkipWithError("no view");
        return;
    }
    const auto editor = scene.Open();
    bool typed = false;
    for (auto _ : state)
    {
        // A digit, then Backspace: the formula keeps its size however long the run.
        editor->QueueOperation(typed ? Op(Op::DeleteBackward) : Op(Op::InsertChar, '1'));
        typed = !typed;
        scene.Paint();
    }
    scene.view->PopAllModes();
}
BENCHMARK(OneKeystrokesPaint)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
