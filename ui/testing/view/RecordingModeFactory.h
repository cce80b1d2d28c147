#pragma once

// A mode factory for the drawing view's tests, registered while it lives: its modes report
// the kind they were made with and write what the view calls on them into a log
// ("leave 9", "status 9", "cursor 9", "enter 9"), the log a TestViewFrame keeps too. A mode
// may be given an action to run when it is left, as a drawing mode taking back its
// construction or an editing mode applying what was typed.

#include "ui/view/ktModeFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingMode : public ktDrawView::Mode
{
public:
    RecordingMode(int kind, std::vector<std::string>& log) : kind_(kind), log_(log) {}

    int GetKind() override { return kind_; }
    wxString GetStatusText() override;
    const wxCursor* GetCursor() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnDocumentChanged() override;

    std::function<void()> onLeave;

private:
    void Record(const char* what);

    int kind_;
    std::vector<std::string>& log_;
};

class RecordingModeFactory : public ktModeFactory
{
public:
    explicit RecordingModeFactory(std::vector<std::string>& log);
    RecordingModeFactory(const RecordingModeFactory&) = delete;
    RecordingModeFactory& operator=(const RecordingModeFactory&) = delete;
    ~RecordingModeFactory() override;

    std::shared_ptr<ktDrawView::Mode> CreateSelectMode(ktDrawView& view) override;
    // A mode of any kind, as a tool command makes it.
    std::shared_ptr<RecordingMode> Make(int kind);

    int selectModesMade = 0;

private:
    std::vector<std::string>& log_;
};
