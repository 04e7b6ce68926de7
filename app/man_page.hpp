#pragma once
// The manual page (section 6, roff) written from the command line's own options, so the
// installed `man tridrive` lists exactly what `tridrive --help` does. The build runs
// `tridrive --manpage` and installs its output.

#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace app {

/// The whole page: name, synopsis, every visible option of the app and of each subcommand (as
/// --help words them), then the data directory, environment and exit status.
std::string manPage(const CLI::App& app, std::string_view version);

/// Text made safe for roff: backslashes and minus signs escaped, no line taken for a request.
std::string roffEscape(std::string_view text);

}  // namespace app
