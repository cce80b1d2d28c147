#pragma once

// A log target for tests that collects what the toolkit logs while it is the active target,
// and puts the previous target back when it goes.

#include <wx/log.h>

#include <vector>

class RecordingLog : public wxLog
{
public:
    RecordingLog() : previous_(wxLog::SetActiveTarget(this)) {}
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;
    ~RecordingLog() override { wxLog::SetActiveTarget(previous_); }

    std::vector<wxString> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        messages.push_back(message);
    }

private:
    wxLog* previous_;
};
