/*
 * Parses replayhost's arguments into a CommandLine. Plain flags set fields, and options that take
 * a value go through a table of handlers. After all arguments, the settings are checked for
 * conflicts and the action is chosen. Any error returns at once as a line that holds only the
 * error. Also builds the help text and the error line, and decides whether the program runs
 * headless.
 */
#include "server/app/config/command_line.h"

namespace app {

namespace {

// One row of the table of options that need a value, matched by exact name or by "name=".
struct ValueOption {
    std::string_view name;
    std::string_view needs;  // what the error names when the value is missing
    // Takes the value into the command line; the reason when it cannot be used.
    std::string (*take)(CommandLine& line, std::string value);
};

// Rows are tried in order and the first match wins.
constexpr ValueOption kValueOptions[] = {
    {"--app-dir", "a folder",
     [](CommandLine& line, std::string value) {
         line.appDir = std::move(value);
         // An empty result means the value was accepted.
         return std::string();
     }},
    {"--access-log", "a file",
     [](CommandLine& line, std::string value) {
         line.accessLog = std::move(value);
         return std::string();
     }},
    {"--set", "NAME=VALUE",
     [](CommandLine& line, std::string value) {
         std::string error;
         // ReadAssignment fills error when it gives nothing. Accepted assignments keep the order
         // they were given in.
         if (auto assignment = ReadAssignment(value, error)) line.settings.push_back(std::move(*assignment));
         return error;
     }},
};

// Every field other than error keeps its default.
CommandLine Failed(std::string error) {
    CommandLine line;
    line.error = std::move(error);
    return line;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            line.headless = true;
            continue;
        }
        if (argument == "--help") {
            help = true;
            continue;
        }
        if (argument == "--version") {
            version = true;
            continue;
        }
        if (argument == "--password-stdin") {
            line.passwordStdin = true;
            continue;
        }
        if (argument == "--show-settings") {
            line.showSettings = true;
            continue;
        }
        const ValueOption* matched = nullptr;
        std::optional<std::string> value;
        for (const ValueOption& option : kValueOptions) {
            if (argument == option.name) {
                matched = &option;
                // Takes the next argument whatever it looks like: "--app-dir --headless" makes
                // "--headless" the folder. As the last argument the option gets no value and fails
                // below.
                if (i + 1 < arguments.size()) value = arguments[++i];
            } else if (argument.starts_with(std::string(option.name) + "=")) {
                matched = &option;
                // "--set=port=80" gives the value "port=80", because only the first "=" after the
                // name is removed.
                value = argument.substr(option.name.size() + 1);
            }
            if (matched) break;
        }
        if (!matched) {
            // "-x" is reported as an unknown option, "foo" as an unexpected argument.
            return Failed((argument.starts_with("-") ? "unknown option " : "unexpected argument ") + Quoted(argument));
        }
        // An empty value such as "--access-log=" is refused like a missing one.
        if (!value || value->empty()) {
            return Failed("option " + Quoted(matched->name) + " needs " + std::string(matched->needs));
        }
        if (std::string error = matched->take(line, std::move(*value)); !error.empty()) return Failed(std::move(error));
    }
    // Runs after all arguments are read, so a conflict is found whatever order the options came
    // in.
    if (std::string conflict = ConflictBetween(line.settings, line.passwordStdin); !conflict.empty()) {
        return Failed(std::move(conflict));
    }
    // Help wins over version, and both over settings. The other flags are still parsed and checked
    // before this. "--show-settings" alone chooses Settings.
    if (help) {
        line.action = CommandLine::Action::ShowHelp;
    } else if (version) {
        line.action = CommandLine::Action::ShowVersion;
    } else if (!line.settings.empty() || line.passwordStdin || line.showSettings) {
        line.action = CommandLine::Action::Settings;
    }
    return line;
}

std::string HelpText() {
    return "Usage: replayhost [OPTION]...\n"
           "Serve the stills of a recording history to web browsers over HTTP (port 4000 unless pb.cfg says\n"
           "otherwise), with a small status window or headless.\n"
           "\n"
           "  --app-dir DIR      the folder of pb.cfg and the site files; default: the program's folder in a\n"
           "                     build tree, for an installed program $STATE_DIRECTORY, else\n"
           "                     $XDG_STATE_HOME/replayhost (~/.local/state/replayhost)\n"
           "  --headless         show no window; messages go to standard error\n"
           "  --access-log FILE  append one line per answered request, in the combined log format, to FILE;\n"
           "                     \"-\" is standard output, the default when headless\n"
           "  --help             print this help and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "Settings, written to pb.cfg without starting the server (stop a running one first: it writes\n"
           "pb.cfg when it ends):\n"
           "  --set NAME=VALUE   change one setting; repeat for more. They are checked together, by the rules\n"
           "                     of the settings dialog: when one is refused, its message is printed and\n"
           "                     pb.cfg stays as it was\n"
           "  --password-stdin   require the password read from the first line of standard input\n"
           "  --show-settings    print the settings (a password only as set or not) and exit\n"
           "\n"
           "Names for --set:\n" +
           SettingNamesHelp() +
           "Port and max-viewers are read as the dialog reads them: the leading number, rounded.\n"
           "\n"
           "SIGTERM or SIGINT saves pb.cfg and ends the program with exit status 0.\n"
           "Exit status: 0 done; 1 a setting refused, pb.cfg unreadable or unwritable, or the server could\n"
           "not start; 2 a command line (or a password on standard input) that cannot be used.\n";
}

std::string CommandLineErrorLine(const CommandLine& line) {
    return "replayhost: " + line.error + " (see replayhost --help)";
}

}  // namespace app

namespace app {

// Headless when asked for, when Qt is set to a platform that shows nothing, or when no display of
// any kind is named.
bool RunsHeadless(bool requested, std::string_view display, std::string_view waylandDisplay,
                  std::string_view qtPlatform) {
    if (requested) return true;
    if (qtPlatform == "offscreen" || qtPlatform == "minimal") return true;
    // A platform name other than "offscreen" or "minimal" with no display set does not count as
    // headless.
    return display.empty() && waylandDisplay.empty() && qtPlatform.empty();
}

}  // namespace app
