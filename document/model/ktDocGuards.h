#pragma once

// The scope guards every change to a document runs in, and the report a constraint edit
// leaves when the figure cannot be resolved after it.
//
// ktDocEditGuard brackets one named, undoable step (ktDoc::BeginEdit and ktDoc::EndEdit).
// Brackets nest and only the outermost one records: when it closes after a change (some
// owner set `unchanged` to 0), the document is snapshotted as one undo command named after
// it. ktDocResolveConstraints suspends resolution: the figure is resolved and the views refreshed
// once, when the outermost suspension ends. ktDocReadGuard is held while XML is parsed into
// the document; meanwhile nothing resolves and no result is refreshed.
//
// An edit builds its edit guard first and its update guard right after it, so the suspension
// ends first (the figure is resolved) and the bracket then snapshots the resolved document.
// Each guard works on the stack or held by std::shared_ptr by several owners (a mode that
// keeps one step open across many mouse events, a constraint edit and its report): it closes
// when the last owner lets it go. A guard on a null document does nothing.
//
// Closing never throws: what a snapshot writer or a resolution throws there (running out of
// memory on a large document) is reported to the log, and the step or the refresh is lost,
// never the document. A bracket that closes while its edit throws still records a step that
// a nested bracket completed (ktDoc::EndEdit), so that the document and its history agree.
//
// Main thread only.

#include <wx/string.h>

#include <cstdint>
#include <memory>

class ktDoc;
class ktItem;

class ktDocEditGuard
{
public:
    ktDocEditGuard(ktDoc* document, const wxString& name);
    ktDocEditGuard(const ktDocEditGuard&) = delete;
    ktDocEditGuard& operator=(const ktDocEditGuard&) = delete;
    ~ktDocEditGuard();

    // The outermost close restores the state before the bracket instead of recording a step;
    // the mark is the document's, so any bracket or owner may set it.
    void MarkRollback();
    ktDoc* GetDocument() const { return document_; }

    // 1 while the edit has not changed the document; the edit sets 0 once it has.
    std::int32_t unchanged = 1;

private:
    ktDoc* document_;
    // Exceptions in flight when the bracket opened: more at its close means the edit threw.
    int exceptionsAtOpen_;
};

class ktDocResolveConstraints
{
public:
    explicit ktDocResolveConstraints(ktDoc* document);
    ktDocResolveConstraints(const ktDocResolveConstraints&) = delete;
    ktDocResolveConstraints& operator=(const ktDocResolveConstraints&) = delete;
    ~ktDocResolveConstraints();

private:
    ktDoc* document_;
};

class ktDocReadGuard
{
public:
    explicit ktDocReadGuard(ktDoc* document);
    ktDocReadGuard(const ktDocReadGuard&) = delete;
    ktDocReadGuard& operator=(const ktDocReadGuard&) = delete;
    ~ktDocReadGuard();

private:
    ktDoc* document_;
};

// The constraint a constraint edit added, with the still open bracket of that edit. The
// document keeps it while the resolution after the edit runs; when the figure cannot be
// resolved it stays in the document's conflict slot, keeping the bracket open, until the
// draw view takes it to ask the user. Whoever drops the last hold closes the bracket: marked
// for roll-back, the edit is undone; otherwise it is recorded.
class ktDocConstraintAddedReport
{
public:
    ktDocConstraintAddedReport(std::weak_ptr<ktItem> item, std::shared_ptr<ktDocEditGuard> editBracket)
        : constraintItem(std::move(item)), bracket(std::move(editBracket))
    {
    }

    std::weak_ptr<ktItem> constraintItem;
    std::shared_ptr<ktDocEditGuard> bracket;
};

// The bracket of an edit that adds a constraint, an annotation or another item that may
// over-determine the figure. It suspends updates first, counts itself among the document's
// constraint edits and then opens its undo bracket on the heap, so that the bracket can
// outlive the guard: the outermost guard files its added item and the bracket as the pending
// report before its suspension ends, and when the resolution that follows finds a conflict
// the report keeps the bracket open in the conflict slot until the conflict dialog lets it
// go. A guard on a null document holds its members and does nothing.
class ktDocConstraintEditGuard
{
public:
    // The name is already translated by the caller.
    ktDocConstraintEditGuard(ktDoc* document, const wxString& name);
    ktDocConstraintEditGuard(const ktDocConstraintEditGuard&) = delete;
    ktDocConstraintEditGuard& operator=(const ktDocConstraintEditGuard&) = delete;
    ~ktDocConstraintEditGuard();

    // The edit made its item: the step records, and the symbolic results go stale.
    void SetAddedItem(const std::weak_ptr<ktItem>& item);
    const std::shared_ptr<ktDocEditGuard>& GetBracket() const { return bracket_; }

private:
    ktDoc* document_;
    std::weak_ptr<ktItem> addedItem_;
    std::shared_ptr<ktDocEditGuard> bracket_;
    std::unique_ptr<ktDocResolveConstraints> suspension_;
};
