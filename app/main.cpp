#include "app/shell/ktApp.h"
#include "gallery/ui/FigureGallery.h"
#include "regression/Regression.h"

namespace file_main
{
// The program as shipped: the application shell with the layers above it started first, so
// that the frame finds their commands when it builds its menus.
class ktProgram : public ktApp
{
public:
    bool OnInit() override
    {
        StartRegression();
        StartFigureGallery();
        return ktApp::OnInit();
    }
};
} // namespace file_main

// The toolkit's entry point, as wxIMPLEMENT_APP makes it, for the program's own app class: the
// shell declares wxGetApp as answering its ktApp, which the program's app is. The toolkit
// checks its build options against ours before it creates the app.
wxIMPLEMENT_WX_THEME_SUPPORT
wxIMPLEMENT_WXWIN_MAIN
ktApp& wxGetApp()
{
    return *static_cast<ktApp*>(wxApp::GetInstance());
}
wxAppConsole* wxCreateApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "your program");
    return new file_main::ktProgram;
}
wxAppInitializer wxTheAppInitializer(static_cast<wxAppInitializerFunction>(wxCreateApp));
