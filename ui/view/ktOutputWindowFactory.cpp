#include "ui/view/ktOutputWindowFactory.h"


namespace
{
ktOutputWindowFactory* registeredOutputWindows = nullptr;

// Stands in while no maker is registered: a view shows no output pane, and its results stay
// on the drawing.
class NoOutputWindows : public ktOutputWindowFactory
{
public:
    wxWindow* CreateOutputWindow(wxWindow*, int, std::shared_ptr<ktDoc::ItemLookup>,
                                 std::shared_ptr<ktDrawView::OutputWindowHandler>) override
    {
        return nullptr;
    }
    void UpdateOnIdle(wxWindow&) override {}
    void RefreshEntry(wxWindow&, const std::weak_ptr<ktItem>&, int) override {}
    void RelabelItem(wxWindow&, const std::weak_ptr<ktItem>&) override {}
    void SelectResultPage(wxWindow&, const std::weak_ptr<ktItem>&, int) override {}
};
} // namespace

void RegisterOutputWindowFactory(ktOutputWindowFactory* factory)
{
    registeredOutputWindows = factory;
}

ktOutputWindowFactory& GetOutputWindowFactory()
{
    static NoOutputWindows none;
    if (!registeredOutputWindows)
        return none;
    return *registeredOutputWindows;
}

bool HasOutputWindowFactory()
{
    return registeredOutputWindows != nullptr;
}
