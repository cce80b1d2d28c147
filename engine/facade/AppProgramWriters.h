#pragma once

// The writers of generated app programs (Mathematica, Java applet, JavaScript page, Lua)
// stand above the engine; they register themselves here at start-up and the facade's four
// app-program operations hand them a part of an app model. While nothing is registered those
// operations stop as unfinished.

#include <string>

class AppletModel;
class JavaScriptAppSettings;

class AppProgramWriters
{
public:
    virtual ~AppProgramWriters() = default;

    virtual std::wstring WriteMathematica(const AppletModel& model) = 0;
    virtual std::wstring WriteJavaApplet(const AppletModel& model, const std::wstring& className) = 0;
    // The page text; the two further texts through the out-parameters.
    virtual std::wstring WriteJavaScript(const AppletModel& model, int appNumber, const std::wstring& title,
                                         bool flag, const JavaScriptAppSettings& settings, std::wstring& second,
                                         std::wstring& third) = 0;
    virtual std::wstring WriteLua(const AppletModel& model, int appNumber, const std::wstring& title) = 0;
};

// Null unregisters; the writers stay alive while registered.
void RegisterAppProgramWriters(AppProgramWriters* writers);
AppProgramWriters* RegisteredAppProgramWriters();
