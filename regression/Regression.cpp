#include "regression/Regression.h"

#include "app/shell/ktTestCommands.h"
#include "regression/ktTestCPP.h"
#include "regression/ktTestSuite.h"

#include <wx/intl.h>

namespace file_Regression
{
class RegressionTestCommands : public ktTestCommands
{
public:
    // A test-case file that cannot be read contributes what came before its error, and the
    // run goes on: one broken case must not cost the program made from all the others.
    bool WriteCppTests(const wxArrayString& paths, const wxString& output, wxString& message) override
    {
        ktTestCPP writer;
        if (!writer.OpenOutput(output, false))
        {
            message = wxString::Format(wxGetTranslation("The file \"%s\" could not be opened for writing."), output);
            return false;
        }
        writer.WriteFileHeader();
        for (const wxString& path : paths)
            writer.ReadTestFile(path);
        writer.WriteMain();
        return writer.CloseOutput(message);
    }
    bool RunSuite(const wxString& path, wxString& message) override
    {
        ktTestSuite runner;
        if (!runner.Run(path))
        {
            message = wxString::Format(wxGetTranslation("There is no test suite file at \"%s\"."), path);
            return false;
        }
        message = runner.Problem();
        return message.empty();
    }
};
} // namespace file_Regression

void StartRegression()
{
    static file_Regression::RegressionTestCommands commands;
    RegisterTestCommands(&commands);
}
