/*
 * Defines the command-line setting names, turns NAME=VALUE texts into checked assignments, then
 * turns those into a new Configuration. ReadAssignment checks each value's form against the name
 * table, and ConflictBetween checks the set as a whole. ApplyAssignments lays the values over the
 * proposal that ProposalOf makes from the current settings. It passes that proposal through
 * ApplySettings and adds the command line's own rules. SettingNamesHelp and SettingsReport print
 * the names in the table's order.
 */
#include "server/app/config/settings_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "server/app/config/feed_list.h"

namespace app {

namespace {

// Sets how a value is checked and shown in help: Number as N, Folder as DIR, Password as TEXT, the
// other three as their two words.
enum class ValueKind { Number, Folder, Password, YesNo, Viewer, Quality };

struct NameInfo {
    std::string_view text;
    SettingName name;
    ValueKind kind;
    std::string_view help;
};

// One entry per name, in the order help lists them; text is the name typed before '=' and help is
// its line in SettingNamesHelp.
constexpr std::array<NameInfo, 11> kNames{{
    {"port", SettingName::Port, ValueKind::Number, "TCP port to listen on, 1..65535; taken at the next start"},
    {"max-viewers", SettingName::MaxViewers, ValueKind::Number, "most viewers at once, 1..10"},
    {"history", SettingName::History, ValueKind::Folder, "the folder of the recorded stills, one folder a day"},
    {"feed-folder", SettingName::FeedFolder, ValueKind::Folder, "the folder of the camera feeds' *.all files"},
    {"password", SettingName::Password, ValueKind::Password, "require this HTTP password (see --password-stdin)"},
    {"require-password", SettingName::RequirePassword, ValueKind::YesNo, "ask viewers for the stored password"},
    {"viewer", SettingName::Viewer, ValueKind::Viewer, "the page \"/\" opens: javascript or java"},
    {"quality", SettingName::Quality, ValueKind::Quality, "image quality a new viewer starts at: high or low"},
    {"allow-high-quality", SettingName::AllowHighQuality, ValueKind::YesNo, "viewers may switch to high quality"},
    {"allow-info", SettingName::AllowInfo, ValueKind::YesNo, "viewers may open the information window"},
    {"allow-zoom", SettingName::AllowZoom, ValueKind::YesNo, "viewers may open the zoom window"},
}};

const NameInfo& InfoOf(SettingName name) {
    for (const NameInfo& info : kNames) {
        if (info.name == name) return info;
    }
    // A name missing from the table gives the first entry, "port", rather than failing.
    return kNames.front();
}

// The two words a choice takes; none for the texts.
std::optional<std::pair<std::string_view, std::string_view>> WordsOf(ValueKind kind) {
    // The first word is the one help shows first, as in "yes|no".
    switch (kind) {
        case ValueKind::YesNo: return {{"yes", "no"}};
        case ValueKind::Viewer: return {{"javascript", "java"}};
        case ValueKind::Quality: return {{"high", "low"}};
        default: return std::nullopt;
    }
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Empty when `value` suits `kind`, else why not.
std::string CheckValue(const NameInfo& info, std::string_view value) {
    // Each refusal reads like "'port' needs ..."; the line-break check below covers every kind.
    const auto needs = [&](std::string_view what) { return Quoted(info.text) + " needs " + std::string(what); };
    // pb.cfg holds one value a line: a line break in a text would shift every value after it.
    if (value.find_first_of("\r\n") != std::string_view::npos) return needs("a value without line breaks");
    if (const auto words = WordsOf(info.kind)) {
        // Matching is exact and case-sensitive: for allow-zoom, "Yes" gives "'allow-zoom' needs
        // yes or no".
        if (value == words->first || value == words->second) return {};
        return needs(std::string(words->first) + " or " + std::string(words->second));
    }
    if (info.kind == ValueKind::Password && value.empty()) return needs("a password (require-password=no asks none)");
    // A number is not parsed and a folder is not looked for here.
    return {};
}

std::string_view YesNo(bool yes) {
    return yes ? "yes" : "no";
}

void PutLine(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    // Pads the name to column 20, or adds one blank when it is longer: "require-password" (16
    // letters) gets 4 blanks.
    out.append(name.size() < 20 ? 20 - name.size() : 1, ' ');
    out += value;
    out += '\n';
}

}  // namespace

std::string SettingNamesHelp() {
    std::string out;
    for (const NameInfo& info : kNames) {
        std::string left = "  " + std::string(info.text) + "=";
        if (const auto words = WordsOf(info.kind)) {
            left += std::string(words->first) + "|" + std::string(words->second);
        } else {
            left += info.kind == ValueKind::Number ? "N" : info.kind == ValueKind::Folder ? "DIR" : "TEXT";
        }
        // Pads to 29 columns with at least one blank: "  port=N" (8 characters) gets 21 blanks
        // before its help.
        left.resize(std::max<std::size_t>(left.size() + 1, 29), ' ');
        out += left + std::string(info.help) + "\n";
    }
    return out;
}

std::optional<SettingAssignment> ReadAssignment(std::string_view text, std::string& error) {
    // Splits at the first '=', so the value may hold more: "password=a=b" sets the password "a=b".
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "'--set' needs NAME=VALUE, not " + Quoted(text);
        return std::nullopt;
    }
    const std::string_view name = text.substr(0, equals);
    const std::string_view value = text.substr(equals + 1);
    for (const NameInfo& info : kNames) {
        // Names match whole and case-sensitively; an empty name ends as unknown setting ''.
        if (info.text != name) continue;
        error = CheckValue(info, value);
        if (!error.empty()) return std::nullopt;
        return SettingAssignment{info.name, std::string(value)};
    }
    error = "unknown setting " + Quoted(name);
    return std::nullopt;
}

std::optional<SettingAssignment> ReadPasswordLine(std::string_view line, std::string& error) {
    // A file written on another system may end its lines with CR LF.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) {
        error = "standard input holds no password";
        return std::nullopt;
    }
    return SettingAssignment{SettingName::Password, std::string(line)};
}

std::string ConflictBetween(const std::vector<SettingAssignment>& assignments, bool passwordFromInput) {
    std::set<SettingName> seen;
    bool notRequired = false;
    for (const SettingAssignment& assignment : assignments) {
        // Refuses the first name seen twice, whatever its values.
        if (!seen.insert(assignment.name).second) {
            return Quoted(InfoOf(assignment.name).text) + " is given twice";
        }
        // Only require-password=no counts; a password with require-password=yes is no conflict.
        notRequired = notRequired || (assignment.name == SettingName::RequirePassword && assignment.value == "no");
    }
    const bool password = seen.contains(SettingName::Password);
    if (password && passwordFromInput) return "a password is given with --password-stdin";
    if ((password || passwordFromInput) && notRequired) return "a password is given with require-password=no";
    return {};
}

AppliedSettings ApplyAssignments(const Configuration& current, const std::vector<SettingAssignment>& assignments) {
    // The proposal holds the current settings in the dialog's form, where the allow flags mean
    // allowed, unlike the stored bits.
    ProposedSettings proposed = ProposalOf(current);
    std::optional<std::string> feedFolder;
    bool passwordGiven = false;
    bool highQualityByDefault = false;
    for (const SettingAssignment& assignment : assignments) {
        const std::string& value = assignment.value;
        switch (assignment.name) {
            case SettingName::Port: proposed.Port = value; break;
            case SettingName::MaxViewers: proposed.MaxConnections = value; break;
            case SettingName::History: proposed.HistoryDir = value; break;
            case SettingName::FeedFolder: feedFolder = value; break;
            case SettingName::Password:
                // A password given turns the requirement on by itself.
                proposed.NeedPass = true;
                proposed.Password = value;
                proposed.ConfirmPassword = value;
                passwordGiven = true;
                break;
            case SettingName::RequirePassword: proposed.NeedPass = value == "yes"; break;
            case SettingName::Viewer: proposed.JavaViewer = value == "java"; break;
            case SettingName::Quality:
                proposed.LQByDef = value == "low";
                // Remembers that quality=high was given, as against high quality merely kept from
                // the current settings.
                highQualityByDefault = !proposed.LQByDef;
                break;
            case SettingName::AllowHighQuality: proposed.HQAllow = value == "yes"; break;
            case SettingName::AllowInfo: proposed.InfoAllow = value == "yes"; break;
            case SettingName::AllowZoom: proposed.ZoomAllow = value == "yes"; break;
        }
    }
    // The dialog selects low quality when its high-quality box is cleared.
    if (!proposed.HQAllow && !highQualityByDefault) proposed.LQByDef = true;
    // ApplySettings makes the Configuration, or a refusal, from the proposal; its refusal comes
    // before the checks below.
    AppliedSettings applied = ApplySettings(current, proposed);
    if (!applied.Refusal.empty()) return applied;
    // When quality=high is given while high quality is not allowed, the change is refused and
    // current is returned unchanged; for example, quality=high alone on settings that already
    // forbid high quality.
    if (!proposed.HQAllow && highQualityByDefault) return {current, std::string(kHighQualityByDefaultMessage)};
    // A required empty password would let in anyone who sends an empty one.
    if (proposed.NeedPass && proposed.Password.empty()) return {current, std::string(kNoPasswordMessage)};
    // Unscrambling and scrambling again would change a stored form that no typed password gives.
    if (!passwordGiven) applied.Config.Password = current.Password;
    // The feed folder skips the proposal and is stored ending with "/", as FindFeeds expects:
    // "/srv/feeds" becomes "/srv/feeds/".
    if (feedFolder) applied.Config.FeedDir = WithTrailingSeparator(*feedFolder);
    return applied;
}

std::string SettingsReport(const Configuration& config) {
    // Numbers and the allow flags come from the proposal form, so they read as typed and in
    // positive sense.
    const ProposedSettings shown = ProposalOf(config);
    std::string out;
    PutLine(out, "port", shown.Port);
    PutLine(out, "max-viewers", shown.MaxConnections);
    PutLine(out, "history", config.HistoryDir);
    PutLine(out, "feed-folder", config.FeedDir);
    // The password, even scrambled, is never printed; the report only says whether one is stored.
    PutLine(out, "password", config.Password.empty() ? "not set" : "set (not shown)");
    PutLine(out, "require-password", YesNo(config.NeedPass));
    PutLine(out, "viewer", shown.JavaViewer ? "java" : "javascript");
    PutLine(out, "quality", shown.LQByDef ? "low" : "high");
    PutLine(out, "allow-high-quality", YesNo(shown.HQAllow));
    PutLine(out, "allow-info", YesNo(shown.InfoAllow));
    PutLine(out, "allow-zoom", YesNo(shown.ZoomAllow));
    return out;
}

std::string UnreadableFolderNote(std::string_view folder) {
    return "The folder " + std::string(folder) +
           " does not exist or cannot be read: viewers will find no stills until it can.";
}

bool FolderReadable(const std::string& folder) {
    // stat follows links; the folder must be a directory that the real user may list and enter,
    // since access checks the real user ID.
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(folder.c_str(), R_OK | X_OK) == 0;
}

}  // namespace app
