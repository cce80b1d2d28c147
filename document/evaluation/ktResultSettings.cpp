#include "document/evaluation/ktResultSettings.h"

#include <wx/config.h>
#include <wx/thread.h>

#include <atomic>
#include <charconv>
#include <limits>
#include <mutex>
#include <string>

// The process-wide defaults: built with the compiled defaults, loaded from the configuration
// at most once.
struct ktResultSettingsDefaults
{
    std::mutex lock;
    ktResultSettings settings{ktResultSettings::CompiledDefaults{}};
    bool loaded = false;

    static ktResultSettingsDefaults& Get()
    {
        static ktResultSettingsDefaults defaults;
        return defaults;
    }
};

namespace
{
const wxString kGroup = "/Settings";
const wxString kSubIntermediate = "Result.SubIntermediate";
const wxString kUseAssumptions = "Result.UseAssumptions";
const wxString kUseApproximation = "Result.UseApproximation";
const wxString kApproximationOrder = "Result.ApproximationOrder";
const wxString kShowName = "Result.ShowName";
const wxString kShowIntermediate = "Result.ShowIntermediate";
const wxString kShowSystem = "Result.ShowSystem";
const wxString kShowIfTooBig = "Result.ShowInOutputWindowIfTooBig";

std::atomic<unsigned> maxDiagramWeightLevel{0};

// An entry is anything a user or another program wrote: only a whole decimal integer in
// range is read; anything else leaves the target as it was.
bool ReadInteger(wxConfigBase& config, const wxString& key, long& value)
{
    wxString text;
    if (!config.Read(key, &text))
        return false;
    text.Trim(true).Trim(false);
    const std::string ascii = text.ToStdString(wxConvUTF8);
    long parsed = 0;
    const char* end = ascii.data() + ascii.size();
    auto [at, error] = std::from_chars(ascii.data(), end, parsed);
    if (ascii.empty() || error != std::errc() || at != end)
        return false;
    value = parsed;
    return true;
}

void ReadFlag(wxConfigBase& config, const wxString& key, bool& flag)
{
    long value = 0;
    if (ReadInteger(config, key, value))
        flag = value != 0;
}

void ReadInt32(wxConfigBase& config, const wxString& key, std::int32_t& target)
{
    long value = 0;
    if (ReadInteger(config, key, value) && value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        target = static_cast<std::int32_t>(value);
}

// Selects the group for the lifetime of the object and restores the caller's path.
class GroupSelection
{
public:
    GroupSelection(wxConfigBase& config, const wxString& group) : config_(config), previous_(config.GetPath())
    {
        config_.SetPath(group);
    }
    ~GroupSelection() { config_.SetPath(previous_); }

private:
    wxConfigBase& config_;
    wxString previous_;
};
} // namespace

ktResultSettings::ktResultSettings()
{
    *this = GetDefaults();
    name = KRName();
    tooBig = false;
}

ktResultSettings ktResultSettings::GetDefaults()
{
    LoadDefaults();
    ktResultSettingsDefaults& defaults = ktResultSettingsDefaults::Get();
    std::lock_guard<std::mutex> hold(defaults.lock);
    return defaults.settings;
}

void ktResultSettings::SetDefaults(const ktResultSettings& settings)
{
    ktResultSettingsDefaults& defaults = ktResultSettingsDefaults::Get();
    {
        std::lock_guard<std::mutex> hold(defaults.lock);
        KRName keep = defaults.settings.name;
        defaults.settings = settings;
        defaults.settings.name = keep;
    }
    SaveDefaults();
}

void ktResultSettings::LoadDefaults()
{
    if (!wxThread::IsMain())
        return;
    ktResultSettingsDefaults& defaults = ktResultSettingsDefaults::Get();
    std::lock_guard<std::mutex> hold(defaults.lock);
    if (defaults.loaded)
        return;
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    GroupSelection group(*config, kGroup);
    ktResultSettings& s = defaults.settings;
    ReadFlag(*config, kSubIntermediate, s.substitute);
    ReadFlag(*config, kUseAssumptions, s.assumptions);
    ReadFlag(*config, kUseApproximation, s.approximation);
    ReadInt32(*config, kApproximationOrder, s.approximationOrder);
    ReadFlag(*config, kShowName, s.showName);
    ReadFlag(*config, kShowIntermediate, s.intermediate);
    ReadFlag(*config, kShowSystem, s.system);
    ReadFlag(*config, kShowIfTooBig, s.outputIfTooBig);
    s.outputIfTooBig = true;
    s.keepName = false;
    defaults.loaded = true;
}

void ktResultSettings::SaveDefaults()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    ktResultSettings s = [] {
        ktResultSettingsDefaults& defaults = ktResultSettingsDefaults::Get();
        std::lock_guard<std::mutex> hold(defaults.lock);
        return defaults.settings;
    }();
    GroupSelection group(*config, kGroup);
    config->Write(kSubIntermediate, s.substitute);
    config->Write(kUseAssumptions, s.assumptions);
    config->Write(kUseApproximation, s.approximation);
    config->Write(kApproximationOrder, static_cast<long>(s.approximationOrder));
    config->Write(kShowName, s.showName);
    config->Write(kShowIntermediate, s.intermediate);
    config->Write(kShowSystem, s.system);
    config->Write(kShowIfTooBig, s.outputIfTooBig);
}

void ktResultSettings::ForgetDefaults()
{
    ktResultSettingsDefaults& defaults = ktResultSettingsDefaults::Get();
    std::lock_guard<std::mutex> hold(defaults.lock);
    defaults.settings = ktResultSettings(CompiledDefaults{});
    defaults.loaded = false;
}

bool ktResultSettings::SetMaxDiagramWeightLevel(unsigned level)
{
    if (level > 6)
        return false;
    maxDiagramWeightLevel.store(level);
    return true;
}

unsigned ktResultSettings::GetMaxDiagramWeightLevel()
{
    return maxDiagramWeightLevel.load();
}

bool ktResultSettings::operator==(const ktResultSettings& other) const
{
    return diagram == other.diagram && output == other.output && outputIfTooBig == other.outputIfTooBig &&
           showName == other.showName && intermediate == other.intermediate && substitute == other.substitute &&
           assumptions == other.assumptions && approximation == other.approximation &&
           approximationOrder == other.approximationOrder && system == other.system && tooBig == other.tooBig &&
           keepName == other.keepName;
}

bool ktResultSettings::ComputationDiffers(const ktResultSettings& other) const
{
    return substitute != other.substitute || assumptions != other.assumptions;
}

void ktResultSettings::SetShowInOutput(bool show)
{
    if (tooBig)
    {
        outputIfTooBig = show;
        return;
    }
    if (show == output)
        return;
    output = show;
    if (show)
        outputIfTooBig = true;
}
