#pragma once

// A frame host that registers itself for its lifetime and records what the document asks of
// the frame's notebook; it has no menu bar.

#include "document/model/ktDocHost.h"

#include <utility>
#include <vector>

class RecordingDocHost : public ktDocHost
{
public:
    RecordingDocHost() { RegisterDocHost(this); }
    RecordingDocHost(const RecordingDocHost&) = delete;
    RecordingDocHost& operator=(const RecordingDocHost&) = delete;
    ~RecordingDocHost() override { RegisterDocHost(nullptr); }

    wxMenu* GetUndoMenu() override { return nullptr; }
    void SetNotebookPageImage(int page, int image) override { pageImages.emplace_back(page, image); }
    void SelectNotebookPage(int page) override { selectedPages.push_back(page); }

    // (page, image) in the order they were set.
    std::vector<std::pair<int, int>> pageImages;
    std::vector<int> selectedPages;
};
