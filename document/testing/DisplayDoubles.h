#pragma once

// Doubles for the seams of document/display: a display of a chosen depth and a notifier that
// records the message boxes instead of showing them. Each registers itself for its lifetime.

#include "document/display/ktDisplayInfo.h"
#include "document/display/ktUserNotifier.h"

#include <wx/defs.h>

#include <vector>

class FixedDisplayDepth : public ktDisplayInfo
{
public:
    explicit FixedDisplayDepth(int depth) : depth_(depth) { RegisterDisplayInfo(this); }
    FixedDisplayDepth(const FixedDisplayDepth&) = delete;
    FixedDisplayDepth& operator=(const FixedDisplayDepth&) = delete;
    ~FixedDisplayDepth() override { RegisterDisplayInfo(nullptr); }
    int Depth() const override { return depth_; }

private:
    int depth_;
};

class RecordingNotifier : public ktUserNotifier
{
public:
    struct Message
    {
        wxString message;
        wxString caption;
        long style;
    };

    RecordingNotifier() { RegisterUserNotifier(this); }
    RecordingNotifier(const RecordingNotifier&) = delete;
    RecordingNotifier& operator=(const RecordingNotifier&) = delete;
    ~RecordingNotifier() override { RegisterUserNotifier(nullptr); }

    int ShowMessage(const wxString& message, const wxString& caption, long style) override
    {
        messages.push_back({message, caption, style});
        return wxOK;
    }
    void BeginBusy() override
    {
        ++busyDepth;
        ++busySpells;
    }
    void EndBusy() override { --busyDepth; }

    std::vector<Message> messages;
    // The open busy spells, and how many began.
    int busyDepth = 0;
    int busySpells = 0;
};
