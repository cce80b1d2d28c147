#pragma once

// A global configuration of its own for one test: a file configuration on a new temporary
// file, installed with SetConfig (the program's one road to its settings) for the object's
// lifetime, with the result-settings defaults forgotten on both ends so that each test loads
// its own.

#include "document/evaluation/ktResultSettings.h"
#include "ui/toolkit/ConfigHelpers.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>

class TemporaryConfig
{
public:
    TemporaryConfig()
        : path_(wxFileName::CreateTempFileName("plimsy-config")),
          config_(std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, path_, wxEmptyString,
                                                 wxCONFIG_USE_LOCAL_FILE))
    {
        previous_ = SetConfig(config_.get());
        ktResultSettings::ForgetDefaults();
    }
    TemporaryConfig(const TemporaryConfig&) = delete;
    TemporaryConfig& operator=(const TemporaryConfig&) = delete;
    ~TemporaryConfig()
    {
        SetConfig(previous_);
        config_.reset();
        wxRemoveFile(path_);
        ktResultSettings::ForgetDefaults();
    }

    wxFileConfig& Config() { return *config_; }
    // The entry as stored, or "(absent)".
    wxString Entry(const wxString& key) const { return config_->Read(key, wxString("(absent)")); }

private:
    wxString path_;
    std::unique_ptr<wxFileConfig> config_;
    wxConfigBase* previous_ = nullptr;
};
