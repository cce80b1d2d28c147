#include "ui/testing/view/RecordingModeFactory.h"

#include <wx/cursor.h>

wxString RecordingMode::GetStatusText()
{
    Record("status");
    return wxString::Format("mode %d", kind_);
}

const wxCursor* RecordingMode::GetCursor()
{
    Record("cursor");
    return kind_ == 0 ? wxSTANDARD_CURSOR : wxCROSS_CURSOR;
}

void RecordingMode::OnEnter()
{
    Record("enter");
}

void RecordingMode::OnLeave()
{
    Record("leave");
    if (onLeave)
        onLeave();
}

void RecordingMode::OnDocumentChanged()
{
    Record("reset");
}

void RecordingMode::Record(const char* what)
{
    log_.push_back(std::string(what) + " " + std::to_string(kind_));
}

RecordingModeFactory::RecordingModeFactory(std::vector<std::string>& log) : log_(log)
{
    RegisterModeFactory(this);
}

RecordingModeFactory::~RecordingModeFactory()
{
    RegisterModeFactory(nullptr);
}

std::shared_ptr<ktDrawView::Mode> RecordingModeFactory::CreateSelectMode(ktDrawView&)
{
    ++selectModesMade;
    return Make(0);
}

std::shared_ptr<RecordingMode> RecordingModeFactory::Make(int kind)
{
    return std::make_shared<RecordingMode>(kind, log_);
}
